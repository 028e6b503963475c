// settings/last_update_check.txt: exactly 8 bytes, the time of the last
// update check as a little-endian signed 64-bit date.
#pragma once

#include "common/text.h"

#include <cstdint>
#include <string_view>

text_t last_update_check_path();
// last_check (the record's last_check_updates_time) = now, then the stored
// time when the file holds all 8 bytes (a stored time in the future counts
// as now).
void load_last_update_check(int64_t& last_check);
// The time the file's bytes hold, or now when they hold less than 8 bytes
// (a stored time after now is now too).
int64_t last_update_check_of(std::string_view bytes, int64_t now);
// Stores the current time and puts it into last_check. Returns false when
// the file could not be written.
bool save_last_update_check(int64_t& last_check);
