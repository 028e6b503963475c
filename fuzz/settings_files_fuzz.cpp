// Start-up's reading of the settings folder (fuzz/startup_fuzz.h). Input:
// a byte that picks the file, then its bytes. Bytes 0 to 11 pick one file
// of the settings folder (beside a kwx4.prefs of the defaults, so that the
// last update check is read too); 12 the AFF-aid languages, the rest cut at
// U+001E into custom_aff_aid/a.txt, b.txt, ...; any other byte the whole
// folder, the rest cut at U+001E into every file in the order below.
#include "fuzz/startup_fuzz.h"

#include <array>

namespace {

// Every file start-up reads, by the names its readers use.
const std::array<std::string, 12> kFiles = {
    "kwx4.prefs",
    "kwx4_recent_files.log",
    "last_update_check.txt",
    to_utf8(statistics_remember_file),
    to_utf8(multiwords_prefs_file),
    to_utf8(derivates_sort_prefs_file),
    to_utf8(duplicates_prefs_file),
    to_utf8(pos_lists_prefs_file),
    to_utf8(pos_settings_prefs_file),
    to_utf8(ise_ize_exceptions_file),
    to_utf8(gb_specific_file),
    "custom_aff_aid/a.txt",
};
constexpr unsigned kAffAidLanguages = 12;
constexpr size_t kAffAidFiles = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::fresh_program_folder();
  write_prefs_file(prefs_file_path(), default_preferences());
  const auto write = [](const std::string& name, std::string_view bytes) {
    fuzz::write_file("program/" + (name.find('/') == std::string::npos ? "settings/" + name : name), bytes);
  };
  if (pick < kFiles.size()) {
    write(kFiles[pick], rest);
  } else if (pick == kAffAidLanguages) {
    const auto parts = fuzz::split_parts(rest, kAffAidFiles);
    for (size_t i = 0; i < parts.size(); ++i)
      if (!parts[i].empty()) write("custom_aff_aid/" + std::string(1, static_cast<char>('a' + i)) + ".txt", parts[i]);
  } else {
    const auto parts = fuzz::split_parts(rest, kFiles.size());
    for (size_t i = 0; i < parts.size(); ++i)
      if (!parts[i].empty()) write(kFiles[i], parts[i]);
  }
  fuzz::read_settings_as_startup();
  return 0;
}
