/*
 * Edits, encodes and parses the POS rule tables. A rule is held as one string, source LF target LF
 * comment, which is split and joined here. Each language's rules sit at indexes 1..count of its
 * table row, and pos_language_rules and set_pos_language_rules convert that row to and from a
 * plain list. The lists file stores each rule with its LFs as TABs, and parse_pos_lists turns them
 * back. pos_rule_settings_files registers the lists file before the settings file, because
 * parse_pos_settings clamps the language to language_count.
 */
#include "tools/pos_rules.h"

#include "common/file.h"
#include "common/settings_file.h"
#include "tools/pos_rule_presets.h"

#include <algorithm>

namespace {

bool valid_language(const pos_rule_tables& tables, int64_t language) {
  // A language is usable only if it is below POS_RULE_LANGUAGES_MAX and both table and counts have
  // a row for it. An out-of-range index gives no rules instead of an out-of-bounds read.
  return language >= 0 && language < POS_RULE_LANGUAGES_MAX && static_cast<size_t>(language) < tables.table.size() &&
         static_cast<size_t>(language) < tables.counts.size();
}

}  // namespace


pos_rule_parts split_pos_rule(text_view rule) {
  pos_rule_parts p;
  // Only the first two LFs split the rule, and any later LF stays in the comment. For example,
  // "a\nb" gives source a, target b and an empty comment.
  const size_t first = rule.find(u'\n');
  if (first == text_view::npos) {
    p.source = rule;
    return p;
  }
  p.source = rule.substr(0, first);
  const size_t second = rule.find(u'\n', first + 1);
  if (second == text_view::npos) {
    p.target = rule.substr(first + 1);
    return p;
  }
  p.target = rule.substr(first + 1, second - first - 1);
  p.comment = rule.substr(second + 1);
  return p;
}

text_t join_pos_rule(const pos_rule_parts& parts) {
  // Both LFs are always written, so an empty target or comment still gives three parts when split.
  return parts.source + u"\n" + parts.target + u"\n" + parts.comment;
}

text_t clean_pos_rule_field(text_view field) {
  text_t out;
  out.reserve(field.size());
  for (char16_t c : field) {
    if (c != u'\t' && c != u'\n' && c != u'\r') out += c;
  }
  return out;
}

bool pos_rule_has_empty_field(const pos_rule_parts& parts) {
  return string_trim_spaces(parts.source).empty() || string_trim_spaces(parts.target).empty() ||
         string_trim_spaces(parts.comment).empty();
}

std::vector<text_t> pos_language_rules(const pos_rule_tables& tables, int64_t language) {
  if (!valid_language(tables, language)) return {};
  const std::vector<text_t>& row = tables.table[static_cast<size_t>(language)];
  // The count is clamped to 0..row size − 1 because index 0 holds no rule. For example, a count of
  // 5 on a row of 301 gives the rules at 1..5.
  const int64_t count = std::clamp<int64_t>(tables.counts[static_cast<size_t>(language)], 0,
                                            static_cast<int64_t>(row.size()) - 1);
  return std::vector<text_t>(row.begin() + 1, row.begin() + 1 + count);
}

void set_pos_language_rules(pos_rule_tables& tables, int64_t language, const std::vector<text_t>& rules) {
  if (!valid_language(tables, language)) return;
  std::vector<text_t>& row = tables.table[static_cast<size_t>(language)];
  // The row is reset to POS_RULE_MAX + 1 empty strings, so no old rule survives past the new
  // count. Rules beyond POS_RULE_MAX are dropped.
  row.assign(POS_RULE_MAX + 1, text_t());
  const size_t kept = std::min(rules.size(), static_cast<size_t>(POS_RULE_MAX));
  for (size_t r = 0; r < kept; ++r) row[r + 1] = rules[r];
  tables.counts[static_cast<size_t>(language)] = static_cast<int64_t>(kept);
}

text_t pos_rules_found_label(int64_t count) { return u"Found:" + string_from_int(count); }

text_t pos_rules_selected_label(int64_t checked, int64_t count) {
  // A zero count or nothing checked reads None, and checked at or above count reads All.
  if (count <= 0 || checked <= 0) return u"Selected:None";
  if (checked >= count) return u"Selected:All";
  return u"Selected:" + string_from_int(checked) + u"/" + string_from_int(count);
}

std::string pos_settings_bytes(const pos_rule_tables& tables) {
  std::string bytes;
  append_utf8_line(bytes, settings_format_id);
  // The chosen language follows the format line as a 4-byte little-endian number.
  append_little_endian(bytes, tables.language, 4);
  return bytes;
}

bool write_pos_settings_file(text_view path, const pos_rule_tables& tables) {
  return write_file_atomically(path, pos_settings_bytes(tables));
}

std::string pos_lists_bytes(const pos_rule_tables& tables) {
  std::string bytes;
  // The count is clamped so the writer never reads past the table rows.
  const int64_t count = std::clamp<int64_t>(tables.language_count, 0, POS_RULE_LANGUAGES_MAX);
  append_utf8_line(bytes, settings_format_id);
  append_utf8_line(bytes, string_from_int(count));
  for (int64_t i = 0; i < count; ++i) {
    const text_t name = static_cast<size_t>(i) < tables.languages.size()
                            ? clean_pos_rule_field(tables.languages[static_cast<size_t>(i)])
                            : text_t();
    const std::vector<text_t> rules = pos_language_rules(tables, i);
    append_utf8_line(bytes, name);
    // The count written is the number of rules actually listed, so the reader's count matches the
    // lines that follow.
    append_utf8_line(bytes, string_from_int(static_cast<int64_t>(rules.size())));
    for (const text_t& rule : rules) {
      const pos_rule_parts p = split_pos_rule(rule);
      // Each field is cleaned before the TABs join them, so a stray TAB or LF cannot shift the
      // fields.
      append_utf8_line(bytes, clean_pos_rule_field(p.source) + u"\t" + clean_pos_rule_field(p.target) + u"\t" +
                                  clean_pos_rule_field(p.comment));
    }
  }
  return bytes;
}

bool write_pos_lists_file(text_view path, const pos_rule_tables& tables) {
  return write_file_atomically(path, pos_lists_bytes(tables));
}

void parse_pos_lists(std::string_view bytes, pos_rule_tables& tables) {
  settings_reader in(bytes);
  // The file is parsed into locals first. The tables change only if the whole file reads, so a
  // truncated file leaves them as they were.
  if (!in.framed()) return;
  int64_t count = in.decimal_line();
  if (!in.ok() || count < 1) return;
  // Languages beyond POS_RULE_LANGUAGES_MAX are still read to keep the reader in step, but they
  // are not kept; the same applies to rules beyond POS_RULE_MAX.
  const int64_t kept = std::min(count, POS_RULE_LANGUAGES_MAX);
  std::vector<text_t> names(kept);
  std::vector<std::vector<text_t>> rules(kept);
  for (int64_t i = 0; i < count && in.ok(); ++i) {
    text_t name = in.line();
    int64_t rule_count = in.decimal_line();
    // The declared count is only trusted as far as the file has lines.
    for (int64_t r = 0; r < rule_count && in.ok(); ++r) {
      text_t rule = in.line();
      // TABs go back to LFs, restoring the in-memory rule form.
      if (i < kept && r < POS_RULE_MAX) rules[i].push_back(string_replace(rule, u"\t", u"\n"));
    }
    if (i < kept) names[i] = name;
  }
  if (!in.ok()) return;
  tables.language_count = kept;
  for (int64_t i = 0; i < kept; ++i) {
    tables.languages[i] = names[i];
    tables.counts[i] = static_cast<int64_t>(rules[i].size());
    std::vector<text_t>& row = tables.table[i];
    // The whole row is blanked first, so rules from an earlier, longer list do not remain above
    // the new count.
    std::fill(row.begin(), row.end(), text_t());
    for (size_t r = 0; r < rules[i].size(); ++r) row[r + 1] = rules[i][r];
  }
}

void read_pos_lists_file(text_view path, pos_rule_tables& tables) {
  std::string bytes;
  read_settings_bytes(path, bytes);
  parse_pos_lists(bytes, tables);
}

void parse_pos_settings(std::string_view bytes, pos_rule_tables& tables) {
  settings_reader in(bytes);
  bool read = in.framed();
  // A missing frame leaves language at 0 with read false, so that value is never used.
  const int64_t language = read ? in.int32() : 0;
  // After a good read, the language is clamped into 0..language_count − 1. Otherwise the current
  // choice is only capped at the last language; with 3 languages, a choice of 7 becomes 2.
  read = read && in.ok();
  // The choice must name a language the table holds.
  if (read) tables.language = std::clamp<int64_t>(language, 0, tables.language_count - 1);
  else tables.language = std::min(tables.language, tables.language_count - 1);
}

void read_pos_settings_file(text_view path, pos_rule_tables& tables) {
  std::string bytes;
  read_settings_bytes(path, bytes);
  parse_pos_settings(bytes, tables);
}

std::vector<settings_file_registration> pos_rule_settings_files(pos_rule_tables& tables) {
  return {{pos_lists_prefs_file,
           [&tables] {
             tables = pos_rule_tables();
             fill_pos_rule_presets(tables);
           },
           [&tables](const text_t& path) { read_pos_lists_file(path, tables); }},
          {pos_settings_prefs_file, nullptr, [&tables](const text_t& path) { read_pos_settings_file(path, tables); }}};
}
