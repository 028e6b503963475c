#include "app/last_update_check.h"

#include "common/date_time.h"
#include "common/file.h"
#include "common/settings_file.h"
#include "kit/settings_files.h"

text_t last_update_check_path() { return settings_file_path(u"last_update_check.txt"); }

int64_t last_update_check_of(std::string_view bytes, int64_t now) {
  settings_reader in(bytes);
  // A file shorter than its 8 bytes is damaged: the time stays "now".
  const int64_t stored = in.int64();
  if (!in.ok()) return now;
  // A time ahead of the clock would postpone every automatic check.
  return stored > now ? now : stored;
}

void load_last_update_check(int64_t& last_check) {
  std::string bytes;
  read_settings_bytes(last_update_check_path(), bytes);
  last_check = last_update_check_of(bytes, date_now());
}

bool save_last_update_check(int64_t& last_check) {
  const int64_t now = date_now();
  last_check = now;
  std::string bytes;
  append_little_endian(bytes, now, 8);
  return write_file_atomically(last_update_check_path(), bytes);
}
