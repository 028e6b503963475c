// The program's folder of a fuzz input and start-up's reading of its
// settings: every registered tool file, kwx4.prefs and the last update
// check, the AFF-aid languages and the recent-files log, then what the
// windows make of them.
#pragma once

#include "app/settings_file_registry.h"
#include "app/startup_settings.h"
#include "app/workspace.h"
#include "dictionary/aff_aid.h"
#include "fuzz/fuzz_support.h"
#include "kit/base_folder.h"
#include "kit/desktop.h"
#include "kit/preferences.h"
#include "kit/recent_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// <work folder>/program/ with an empty settings/ and custom_aff_aid/, set as
// the program's folder; returns its path (ending in "/").
inline std::string fresh_program_folder() {
  const std::string program = work_folder() + "/program/";
  std::error_code ec;
  std::filesystem::remove_all(program, ec);
  std::filesystem::create_directories(program + "settings", ec);
  std::filesystem::create_directories(program + "custom_aff_aid", ec);
  set_base_folder(from_utf8(program));
  return program;
}

// A file the program writes reads back as what it wrote: the record's bytes
// are parsed into a fresh record (the reader's defaults), whose bytes must
// be the same.
template <class Record, class Bytes, class Parse>
void check_bytes_read_back(const Record& record, const Record& fresh, Bytes bytes_of, Parse parse) {
  const std::string first = bytes_of(record);
  Record again = fresh;
  parse(first, again);
  if (bytes_of(again) != first) std::abort();
}

inline void use_settings_records(workspace& ws, bool prefs_read);

// Start-up over the program's folder, as start_program reads it before any
// window exists, and what the windows then read of the records.
inline void read_settings_as_startup() {
  workspace ws;
  for (settings_file_registration& file : workspace_settings_files(ws)) register_settings_file(ws.window, std::move(file));
  reset_registered_settings(ws.window);
  std::vector<text_t> oversized;
  const int prefs_read = read_settings_files(ws.window, ws.prefs, ws.aff_aid, oversized);
  oversized_settings_message(oversized);
  update_recent_files_for_tab(ws.recent_files, u"", -1);
  use_settings_records(ws, prefs_read != 0);
}

// What the windows read of the settings records, and what they write back
// of each (OK, Remember), which must read back as written.
inline void use_settings_records(workspace& ws, bool prefs_read) {
  for (int64_t list = 0; list < RECENT_LIST_COUNT; ++list)
    for (int64_t n = 1; n <= RECENT_LIST_LENGTH; ++n) recent_file_entry(ws.recent_files, list, n);
  const preferences_kwx4& p = ws.prefs.record;
  int64_t width = 0, height = 0;
  parse_resolution(p.window_resolution, width, height);
  resolution_is_usable(p.window_resolution);
  update_check_due(p.check_for_updates, 0, p.last_check_updates_time);
  if (prefs_read) check_bytes_read_back(p, default_preferences(), prefs_file_bytes, parse_prefs_bytes);
  check_bytes_read_back(ws.pos_rules, pos_rule_tables(), pos_lists_bytes, parse_pos_lists);
  check_bytes_read_back(ws.pos_rules, pos_rule_tables(), pos_settings_bytes, parse_pos_settings);
  check_bytes_read_back(ws.multiword_pos, multiword_pos_options(), multiwords_prefs_bytes, parse_multiwords_prefs);
  check_bytes_read_back(
      ws.statistics, statistics_options(),
      [](const statistics_options& o) { return statistics_remember_bytes(o.remembered_count, o.remembered_label); },
      parse_statistics_remember);
  check_bytes_read_back(
      ws.derived_words, derived_words_options(),
      [](const derived_words_options& o) { return derivates_sort_prefs_bytes(o.sort_mode); },
      parse_derivates_sort_prefs);

  const aff_aid_choice choice = find_aff_aid_language(ws.aff_aid.entries, ws.prefs.applied.aff_aid_language);
  aff_aid_label_text(choice);
  aff_aid_combo_items(choice, ws.aff_aid.texts);
  // Each language as the chosen one (its key is its entry's last line).
  for (const text_t& entry : ws.aff_aid.entries) {
    const text_t key = entry.substr(entry.rfind(u'\n') + 1);
    aff_aid_combo_items(find_aff_aid_language(ws.aff_aid.entries, key), ws.aff_aid.texts);
  }

  for (int64_t language = 0; language < ws.pos_rules.language_count; ++language)
    for (const text_t& rule : pos_language_rules(ws.pos_rules, language)) split_pos_rule(rule);
  std::vector<text_t> log;
  convert_pattern_list(ws.gbza.exceptions_text, ws.gbza.exceptions, ise_ize_exception_texts, log);
  convert_pattern_list(ws.gbza.gb_specific_text, ws.gbza.gb_specific, gb_specific_texts, log);
  for (const char16_t* word : {u"organization", u"realise", u"surprise", u"Louisiana", u""})
    match_ise_ize_exception(ws.gbza.exceptions, word);
}

}  // namespace fuzz
