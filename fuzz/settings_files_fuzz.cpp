// Start-up's reading of the settings folder, each file's bytes parsed as its
// reader parses them (fuzz/startup_fuzz.h for what the windows then make of
// the records). Input: a byte that picks the file, then its bytes. Bytes 0
// to 11 pick one file of the settings folder (beside a kwx4.prefs of the
// defaults); 12 the AFF-aid languages, the rest cut at U+001E into
// custom_aff_aid/a.txt, b.txt, ...; any other byte the whole folder, the
// rest cut at U+001E into every file in the order below. A file the input
// does not give reads as missing.
#include "app/last_update_check.h"
#include "common/date_time.h"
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

// A text settings file as read_settings_text reads it: after a UTF-8 mark, as UTF-8.
text_t settings_text(std::string_view bytes) {
  if (bytes.starts_with(UTF8_BOM)) bytes.remove_prefix(UTF8_BOM.size());
  return from_utf8(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::array<std::string_view, kFiles.size()> given{};
  std::vector<aff_aid_file> aff_aid;
  const auto add_aff_aid = [&aff_aid](size_t i, std::string_view bytes) {
    if (!bytes.empty()) aff_aid.push_back({from_utf8(std::string(1, static_cast<char>('a' + i)) + ".txt"), settings_text(bytes)});
  };
  if (pick < kFiles.size()) {
    given[pick] = rest;
  } else if (pick == kAffAidLanguages) {
    const auto parts = fuzz::split_parts(rest, kAffAidFiles);
    for (size_t i = 0; i < parts.size(); ++i) add_aff_aid(i, parts[i]);
  } else {
    const auto parts = fuzz::split_parts(rest, kFiles.size());
    for (size_t i = 0; i < parts.size(); ++i) given[i] = parts[i];
  }
  if (!given[11].empty()) add_aff_aid(0, given[11]);

  workspace ws;
  std::vector<settings_file_registration> files = workspace_settings_files(ws);
  for (settings_file_registration& file : files)
    if (file.reset) file.reset();
  // What a missing file reads as.
  for (settings_file_registration& file : files)
    if (file.read) file.read(u"");
  parse_statistics_remember(given[3], ws.statistics);
  parse_multiwords_prefs(given[4], ws.multiword_pos);
  parse_derivates_sort_prefs(given[5], ws.derived_words);
  parse_duplicates_options_prefs(given[6], ws.dictionary_duplicates);
  parse_pos_lists(given[7], ws.pos_rules);
  parse_pos_settings(given[8], ws.pos_rules);
  if (!given[9].empty()) ws.gbza.exceptions_text = settings_text(given[9]);
  if (!given[10].empty()) ws.gbza.gb_specific_text = settings_text(given[10]);
  parse_aff_aid_languages(aff_aid, ws.aff_aid);
  parse_recent_files_log(given[1], ws.recent_files);

  preferences_kwx4 record = default_preferences();
  const bool prefs_read = given[0].empty() || parse_prefs_bytes(given[0], record) != 0;
  if (prefs_read) {
    ws.prefs.record = record;
    ws.prefs.record.last_check_updates_time = last_update_check_of(given[2], date_now());
    apply_prefs_values(ws.prefs);
  }
  fuzz::use_settings_records(ws, prefs_read);
  return 0;
}
