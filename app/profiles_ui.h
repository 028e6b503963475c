// The File menu's profile commands: Export Profile and Import Profile.
#pragma once

void export_profile();
void import_profile();
