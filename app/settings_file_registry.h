// The settings files of the tools, as each registers its own with its
// commands (settings_file_registration, common/settings_file.h) in the main
// window's context (main_window_context::settings_files). Start-up resets
// and reads them through that list, never calling a tool.
#pragma once

#include "common/settings_file.h"
#include "common/text.h"
#include "kit/main_window_context.h"

#include <vector>

// Adds a file to the list; a file of the same name (when it has one) is
// replaced, so that a new registration of the program takes over.
void register_settings_file(main_window_context& window, settings_file_registration file);
// Puts every registered record back to its defaults.
void reset_registered_settings(const main_window_context& window);
// Reads each registered file in its order; a file larger than its name
// allows is added to oversized (once) and read as missing.
void read_registered_settings(const main_window_context& window, std::vector<text_t>& oversized);
