/*
 * Tests that reading the settings folder fills a workspace's tool options, exception lists,
 * AFF-aid languages and preferences. Each test writes bytes into the settings folder or the
 * custom_aff_aid folder, calls read_settings_files through the fixture and then checks the
 * workspace's fields. The fixture registers the workspace's settings files and resets them, so
 * every read starts from start values. Files that are damaged, out of range, framed with "40"
 * instead of "41", or larger than their limit are expected to leave those values in place. The
 * read returns 1 only when valid preferences were applied.
 */
#include "kit/settings_files.h"

#include "app/settings_file_registry.h"
#include "app/startup_settings.h"
#include "app/workspace.h"
#include "common/date_time.h"
#include "dictionary/derived_rows.h"
#include "kit/preferences.h"
#include "tests/test_support/settings_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// A fixture that gives each test a fresh workspace whose settings files are registered into its
// window, plus the list the reader fills with refused paths.
class settings_files_test : public settings_folder_test {
 protected:
  // The order matters. The base SetUp makes the folder first, then defaults go into the
  // preferences, each file is registered by moving its registration, and every option is reset.
  // applied_once is cleared last so a test can see whether the read set it.
  void SetUp() override {
    settings_folder_test::SetUp();
    set_default_preferences(ws_.prefs);
    for (settings_file_registration& file : workspace_settings_files(ws_))
      register_settings_file(ws_.window, std::move(file));
    reset_settings();
    ws_.prefs.applied_once = false;
  }
  // Every remembered option back to its start value, as start-up does.
  void reset_settings() {
    // The AFF-aid list is emptied as well, so entries from an earlier read in the same test are
    // not kept.
    ws_.aff_aid = aff_aid_languages{};
    reset_registered_settings(ws_.window);
  }
  // Runs the program's reader on this workspace's window, preferences and AFF-aid list. Paths of
  // refused files land in oversized_, and the returned count is what the tests compare with 0 or
  // 1.
  int read_settings_files() { return ::read_settings_files(ws_.window, ws_.prefs, ws_.aff_aid, oversized_); }
  // Puts the "41\n" header in front of a file's body, for example frame("77\n\n") gives
  // "41\n77\n\n". Cases that write "40\n" by hand expect the file to be ignored.
  static std::string frame(const std::string& rest) { return "41\n" + rest; }
  // Four bytes of v made by le, the form the binary option files store their numbers in.
  static std::string i32(int64_t v) { return le(v, 4); }
  // The tools' options and the preferences the files are read into.
  workspace ws_;
  // The files the last read refused for their size.
  std::vector<text_t> oversized_;
};

// The duplicates window's check boxes as 0 or 1 at indexes 1..4.
std::vector<int64_t> option_values(const duplicates_options& o) {
  // The bools become 0 or 1 in the braced list. With the start values the result is {0, 0, 0, 1,
  // 1}.
  return {0, o.ignore_tags, o.twofold, o.same_class, o.special_primary_only};
}

// Cuts the UTF-8 form of t at each '\n'. Empty lines in the middle are kept. A final newline adds
// no empty last line, and text after the last newline still becomes a line. For example, "a\n\nb"
// gives {"a", "", "b"} and "a\n" gives {"a"}.
std::vector<std::string> split_lines(const text_t& t) {
  std::vector<std::string> out;
  std::string s = to_utf8(t), line;
  for (char c : s) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// With no files at all the reader returns 0 and applies nothing. The built-in -ize/-ise exception
// text (137 lines, newline-terminated) and the start values of every tool stay in place.
TEST_F(settings_files_test, EmptySettingsFolderKeepsEveryDefault) {
  EXPECT_EQ(read_settings_files(), 0);
  EXPECT_FALSE(ws_.prefs.applied_once);
  EXPECT_TRUE(ws_.prefs.record == default_preferences());
  EXPECT_EQ(ws_.prefs.applied.number_of_lines, 13);
  EXPECT_EQ(ws_.statistics.remembered_count, u"");
  EXPECT_EQ(ws_.statistics.remembered_label, u"Last Remember:N/A");
  EXPECT_EQ(ws_.multiword_pos.category, 2);
  EXPECT_EQ(ws_.multiword_pos.entry, 0);
  EXPECT_EQ(ws_.derived_words.sort_mode, 1);
  EXPECT_EQ(option_values(ws_.dictionary_duplicates), (std::vector<int64_t>{0, 0, 0, 1, 1}));
  EXPECT_EQ(ws_.pos_rules.language, 2);
  EXPECT_EQ(ws_.pos_rules.language_count, 3);
  EXPECT_EQ(ws_.gbza.gb_specific_text, u"");
  EXPECT_EQ(ws_.gbza.exceptions.snapshot, u"");

  const text_t& exceptions = ws_.gbza.exceptions_text;
  const std::vector<std::string> lines = split_lines(exceptions);
  // An ASSERT, so the indexed checks below never read past the end when the count is wrong.
  ASSERT_EQ(lines.size(), 137u);
  EXPECT_EQ(lines.front(), "*-rais*");
  EXPECT_EQ(lines[14], "*çois*");
  EXPECT_EQ(lines.back(), "valise");
  EXPECT_EQ(exceptions.back(), u'\n');

  // The built-in AFF-aid language is offered even without valid preferences.
  ASSERT_EQ(ws_.aff_aid.entries.size(), 1u);
  EXPECT_EQ(ws_.aff_aid.entries[0], text_t(builtin_aff_aid_entry));
}

TEST_F(settings_files_test, ToolOptionFiles) {
  struct option_case {
    const char* what;
    const char* file;
    std::string bytes;
    std::function<bool()> holds;
  };
  // Each case writes one file and says what the workspace must hold afterwards. For the sort mode,
  // 4 is kept while 0, 6, a "40" header or a two-byte body leave 1. For the duplicate bytes, any
  // nonzero byte counts as 1, so FF 07 00 01 gives 1, 1, 0, 1, and three bytes keep the start
  // values. For the POS language, 1 is kept, 3 falls back to 2 and -1 gives 0.
  const option_case cases[] = {
      // Statistics remember file.
      {"stats", "dic_stats_remember.prefs", frame("123456\nLast Remember:2025-01-02 03:04:05\n"),
       [this] {
         // The statistics file holds a count line and then a label line. An empty label becomes
         // "Last Remember:N/A". A "40" header, a missing label line or a count with a non-digit
         // leaves the count empty.
         return ws_.statistics.remembered_count == u"123456" &&
                ws_.statistics.remembered_label == u"Last Remember:2025-01-02 03:04:05";
       }},
      {"stats empty label", "dic_stats_remember.prefs", frame("77\n\n"),
       [this] { return ws_.statistics.remembered_count == u"77" && ws_.statistics.remembered_label == u"Last Remember:N/A"; }},
      {"stats 40", "dic_stats_remember.prefs", "40\n77\nLast Remember:x\n",
       [this] { return ws_.statistics.remembered_count.empty(); }},
      {"stats ends early", "dic_stats_remember.prefs", frame("77\n"),
       [this] { return ws_.statistics.remembered_count.empty() && ws_.statistics.remembered_label == u"Last Remember:N/A"; }},
      {"stats count not digits", "dic_stats_remember.prefs", frame("7a7\nLast Remember:x\n"),
       [this] { return ws_.statistics.remembered_count.empty(); }},
      // Bulk Import.
      {"multiwords", "multiwords.prefs", frame(i32(1) + i32(5) + "NPMS000\n"),
       [this] {
         // Two numbers, then a custom line. Out-of-range numbers (9 and -4) go back to 2 and 0
         // while the custom text is still taken. A body that ends inside the second number keeps
         // both start values.
         return ws_.multiword_pos.category == 1 && ws_.multiword_pos.entry == 5 &&
                ws_.multiword_pos.custom == u"NPMS000";
       }},
      {"multiwords out of range", "multiwords.prefs", frame(i32(9) + i32(-4) + "x\n"),
       [this] { return ws_.multiword_pos.category == 2 && ws_.multiword_pos.entry == 0 && ws_.multiword_pos.custom == u"x"; }},
      {"multiwords ends early", "multiwords.prefs", frame(i32(1) + "\x05"),
       [this] { return ws_.multiword_pos.category == 2 && ws_.multiword_pos.entry == 0; }},
      // Derived-words sort.
      {"sort mode", "derivates_sort.prefs", frame(i32(4)), [this] { return ws_.derived_words.sort_mode == 4; }},
      {"sort mode out of range", "derivates_sort.prefs", frame(i32(6)),
       [this] { return ws_.derived_words.sort_mode == 1; }},
      {"sort mode zero", "derivates_sort.prefs", frame(i32(0)), [this] { return ws_.derived_words.sort_mode == 1; }},
      {"sort mode 40", "derivates_sort.prefs", "40\n" + i32(3), [this] { return ws_.derived_words.sort_mode == 1; }},
      {"sort mode short", "derivates_sort.prefs", frame("\x03\0"), [this] { return ws_.derived_words.sort_mode == 1; }},
      // Duplicates window check boxes.
      {"duplicates", "show_merge_del_dupes.prefs", frame(std::string("\x01\x01\x00\x00", 4)),
       [this] { return option_values(ws_.dictionary_duplicates) == std::vector<int64_t>{0, 1, 1, 0, 0}; }},
      {"duplicates damaged bytes", "show_merge_del_dupes.prefs", frame(std::string("\xFF\x07\x00\x01", 4)),
       [this] { return option_values(ws_.dictionary_duplicates) == std::vector<int64_t>{0, 1, 1, 0, 1}; }},
      {"duplicates short", "show_merge_del_dupes.prefs", frame("\x01\x01\x01"),
       [this] { return option_values(ws_.dictionary_duplicates) == std::vector<int64_t>{0, 0, 0, 1, 1}; }},
      // POS language of the extraction.
      {"pos language", "extract_pos_settings.prefs", frame(i32(1)), [this] { return ws_.pos_rules.language == 1; }},
      {"pos language out of range", "extract_pos_settings.prefs", frame(i32(3)),
       [this] { return ws_.pos_rules.language == 2; }},
      {"pos language negative", "extract_pos_settings.prefs", frame(i32(-1)),
       [this] { return ws_.pos_rules.language == 0; }},
  };
  // The folder is rebuilt empty before each case, so one case's file cannot affect the next. A
  // failing EXPECT names its case through what.
  for (const option_case& c : cases) {
    reset_settings();
    std::filesystem::remove_all(root() + "/settings");
    std::filesystem::create_directory(root() + "/settings");
    write_bytes(settings(c.file), c.bytes);
    read_settings_files();
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

TEST_F(settings_files_test, PosRuleLists) {
  // A preset in the third language's first rule row, to show whether a shorter file replaces it.
  ws_.pos_rules.table[2][1] = u"preset\nP\nkept unless replaced";
  ws_.pos_rules.counts[2] = 1;
  ws_.pos_rules.languages = {u"Other", u"Portuguese", u"English"};

  // Two languages replace the first two; the third keeps its preset.
  std::string file = frame("2\nAlpha\n2\nsrc1\tT1\tone\nsrc2\tT2\ttwo\nBeta\n0\n");
  write_bytes(settings("extract_pos_lists.prefs"), file);
  // The saved choice 2 points past the two languages the file defines, so it is clamped to the
  // last one, 1.
  write_bytes(settings("extract_pos_settings.prefs"), frame(i32(2)));
  read_settings_files();
  EXPECT_EQ(ws_.pos_rules.language_count, 2);
  EXPECT_EQ(ws_.pos_rules.languages[0], u"Alpha");
  EXPECT_EQ(ws_.pos_rules.languages[1], u"Beta");
  EXPECT_EQ(ws_.pos_rules.counts[0], 2);
  EXPECT_EQ(ws_.pos_rules.table[0][1], u"src1\nT1\none");
  EXPECT_EQ(ws_.pos_rules.table[0][2], u"src2\nT2\ntwo");
  EXPECT_EQ(ws_.pos_rules.counts[1], 0);
  // Language 2 no longer exists: the choice falls to the last language.
  EXPECT_EQ(ws_.pos_rules.language, 1);

  // More languages and rules than the table holds are clamped to it.
  reset_settings();
  // Four languages, with 305 rules in the second. The table keeps three languages and 300 rules.
  // Row 300 holds s299 because the rows start at 1.
  std::string big = "4\n";
  for (int lang = 0; lang < 4; ++lang) {
    big += "L" + std::to_string(lang) + "\n";
    const int rules = lang == 1 ? 305 : 1;
    big += std::to_string(rules) + "\n";
    for (int r = 0; r < rules; ++r) big += "s" + std::to_string(r) + "\tt\tc\n";
  }
  write_bytes(settings("extract_pos_lists.prefs"), frame(big));
  read_settings_files();
  EXPECT_EQ(ws_.pos_rules.language_count, 3);
  EXPECT_EQ(ws_.pos_rules.counts[1], 300);
  EXPECT_EQ(ws_.pos_rules.table[1][300], u"s299\nt\nc");
  EXPECT_EQ(ws_.pos_rules.languages[2], u"L2");
  EXPECT_EQ(ws_.pos_rules.table[2][1], u"s0\nt\nc");

  // Damaged files keep the presets: ends early, a huge declared count, a
  // count that is not a number, no languages.
  const std::string damaged[] = {
      frame("3\nA\n2\nr1\n"),
      frame("1\nA\n2147483647\nr1\nr2\n"),
      frame("1\nA\nmany\nr1\n"),
      frame("0\n"),
      frame("-1\n"),
      "40\n1\nA\n1\nr\n",
  };
  // Before each damaged body the presets are set again to known values, so any partial overwrite
  // by the reader shows up. The bodies cover a file that ends early, a count of 2147483647, a
  // non-number count, zero or negative languages, and a "40" header.
  for (const std::string& bytes : damaged) {
    reset_settings();
    ws_.pos_rules.languages = {u"Other", u"Portuguese", u"English"};
    ws_.pos_rules.table[2][1] = u"preset";
    ws_.pos_rules.counts[2] = 1;
    write_bytes(settings("extract_pos_lists.prefs"), bytes);
    read_settings_files();
    EXPECT_EQ(ws_.pos_rules.language_count, 3) << bytes;
    EXPECT_EQ(ws_.pos_rules.languages[0], u"Other") << bytes;
    EXPECT_EQ(ws_.pos_rules.table[2][1], u"preset") << bytes;
    EXPECT_EQ(ws_.pos_rules.counts[2], 1) << bytes;
  }
}

TEST_F(settings_files_test, ExceptionLists) {
  // The leading UTF-8 byte-order mark is dropped while "\r\n" inside the text is kept as written.
  write_bytes(settings("-ize-ise_exceptions.txt"), "\xEF\xBB\xBF*abc*\r\nbêtise\n");
  write_bytes(settings("gb_specific.txt"), "\xEF\xBB\xBF" "colour\nharbour\n");
  read_settings_files();
  EXPECT_EQ(ws_.gbza.exceptions_text, u"*abc*\r\nbêtise\n");  // taken as it is
  EXPECT_EQ(ws_.gbza.gb_specific_text, u"colour\nharbour\n");

  // Empty files: the built-in exceptions, no GB-specific words.
  reset_settings();
  // A stale snapshot, which the empty file below is expected to clear.
  ws_.gbza.exceptions.snapshot = u"old";
  // An empty exceptions file brings back the built-in list, while an empty GB-specific file gives
  // empty text.
  write_bytes(settings("-ize-ise_exceptions.txt"), "");
  write_bytes(settings("gb_specific.txt"), "");
  read_settings_files();
  EXPECT_EQ(ws_.gbza.exceptions_text, builtin_ise_ize_exceptions());
  EXPECT_EQ(ws_.gbza.exceptions.snapshot, u"");
  EXPECT_EQ(ws_.gbza.gb_specific_text, u"");

  // A folder of that name counts as missing.
  std::filesystem::remove(settings("-ize-ise_exceptions.txt"));
  // A directory in the file's place is read as no file, so the built-in exceptions apply.
  std::filesystem::create_directory(settings("-ize-ise_exceptions.txt"));
  read_settings_files();
  EXPECT_EQ(ws_.gbza.exceptions_text, builtin_ise_ize_exceptions());
}

TEST_F(settings_files_test, AffAidLanguages) {
  const std::string folder = root() + "/custom_aff_aid/";
  std::filesystem::create_directory(folder);
  // "\r\n" and a lone "\r" are both expected to become "\n" in the stored text.
  write_bytes(folder + "zulu.txt", "Zulu language\r\nline two\rline three\n");
  write_bytes(folder + "alpha.txt", "alpha language\nrules\n");
  write_bytes(folder + "zulu.png", "not really a png");
  write_bytes(folder + "empty.txt", "");
  write_bytes(folder + "notes.md", "ignored\n");
  // The expected three entries leave out the PNG, the empty .txt, the .md file and this directory
  // named like a .txt.
  std::filesystem::create_directory(folder + "dir.txt");

  read_settings_files();
  // Two language files plus the built-in entry.
  ASSERT_EQ(ws_.aff_aid.entries.size(), 3u);
  ASSERT_EQ(ws_.aff_aid.texts.size(), 3u);
  // Sorted by their first lines ignoring case, the built-in one among them.
  EXPECT_EQ(string_nth_field(ws_.aff_aid.entries[0], 1, u"\n"), u"alpha language");
  EXPECT_EQ(ws_.aff_aid.entries[1], text_t(builtin_aff_aid_entry));
  EXPECT_EQ(string_nth_field(ws_.aff_aid.entries[2], 1, u"\n"), u"Zulu language");

  // Image numbers follow the listing order; the text is found through them.
  for (int i : {0, 2}) {
    // Entry fields are newline-separated: field 1 is the first line, 2 the image number, 3 the
    // file name. The images are 20001 and 20002, and the text is at index image minus 20000.
    const int64_t image = string_to_int(string_nth_field(ws_.aff_aid.entries[i], 2, u"\n"));
    ASSERT_GE(image, 20001);
    ASSERT_LE(image, 20002);
    const text_t& text = ws_.aff_aid.texts[image - 20000];
    const text_t name = string_nth_field(ws_.aff_aid.entries[i], 3, u"\n");
    if (name == u"zulu.txt") {
      EXPECT_EQ(text, u"Zulu language\nline two\nline three\n");
      ASSERT_EQ(ws_.aff_aid.icons.size(), 1u);  // only zulu has an icon
      EXPECT_EQ(ws_.aff_aid.icons[0].image, image);
      EXPECT_EQ(ws_.aff_aid.icons[0].path, from_utf8(folder + "zulu.png"));
    } else {
      EXPECT_EQ(name, u"alpha.txt");
      EXPECT_EQ(text, u"alpha language\nrules\n");
    }
  }
}

TEST_F(settings_files_test, ValidPreferencesAreAppliedWithTheLastCheckTime) {
  preferences_kwx4 p = default_preferences();
  p.number_of_lines = 25;
  p.number_separator_chr = u"";
  p.check_for_updates = u"daily";
  ASSERT_TRUE(write_prefs_file(prefs_file_path(), p));
  // Eight bytes from le hold this time in last_update_check.txt, and the time is expected in both
  // the record and the applied preferences.
  const int64_t checked = date_make(2025, 3, 1, 12, 0, 0);
  write_bytes(settings("last_update_check.txt"), le(checked, 8));

  // The empty separator and the "daily" check setting written above are expected to come through
  // unchanged.
  EXPECT_EQ(read_settings_files(), 1);
  EXPECT_TRUE(ws_.prefs.applied_once);
  EXPECT_EQ(ws_.prefs.record.number_of_lines, 25);
  EXPECT_EQ(ws_.prefs.applied.number_of_lines, 25);
  EXPECT_EQ(ws_.prefs.applied.number_separator_chr, u"");
  EXPECT_EQ(ws_.prefs.applied.check_for_updates, u"daily");
  EXPECT_EQ(ws_.prefs.record.last_check_updates_time, checked);
  EXPECT_EQ(ws_.prefs.applied.last_check_updates_time, checked);
}

TEST_F(settings_files_test, ForeignPreferencesAreIgnoredEntirely) {
  preferences_kwx4 p = default_preferences();
  p.number_of_lines = 25;
  p.font_for_language = u"Courier";
  ASSERT_TRUE(write_prefs_file(prefs_file_path(), p));
  // Rewriting the second byte turns the "41" header into "40". The whole file is then refused, so
  // neither the 25 lines nor Courier is applied.
  std::string bytes = read_bytes(settings("kwx4.prefs"));
  bytes[1] = '0';  // "40"
  write_bytes(settings("kwx4.prefs"), bytes);

  EXPECT_EQ(read_settings_files(), 0);
  EXPECT_FALSE(ws_.prefs.applied_once);
  EXPECT_TRUE(ws_.prefs.record == default_preferences());
  EXPECT_EQ(ws_.prefs.applied.font_for_language, u"Arial");
  EXPECT_EQ(ws_.prefs.applied.number_of_lines, 13);
}

// A file far larger than its format can need costs nothing to refuse: it is
// not read (the files here are sparse, gigabytes long), its defaults apply
// and the start-up message names it. Each file is the same bytes as a good
// one, then more.
TEST_F(settings_files_test, FilesLargerThanTheirFormatAreRefusedUnread) {
  // Each file starts with bytes a reader accepts, then is grown to size. Only the size can explain
  // a refusal.
  struct Case {
    const char* name;
    std::string good_start;
    int64_t size;
  } cases[] = {
      {"kwx4.prefs", "41\n1280\xC3\x97" "600\n", int64_t{2} << 30},
      {"-ize-ise_exceptions.txt", "*mine*\n", 52 << 20},
      {"gb_specific.txt", "colour\n", 52 << 20},
      {"dic_stats_remember.prefs", frame("12\nlabel\n"), 1 << 20},
      {"multiwords.prefs", frame(i32(1) + i32(3) + "custom\n"), 1 << 20},
      {"extract_pos_settings.prefs", frame(i32(0)), 1 << 20},
      {"extract_pos_lists.prefs", frame("1\nlang\n1\na\tb\tc\n"), 20 << 20},
      {"derivates_sort.prefs", frame(i32(3)), 1 << 20},
      {"show_merge_del_dupes.prefs", frame(std::string(4, '\1')), 1 << 20},
      {"kwx4_recent_files.log", "/d/a.dic\n", 20 << 20},
  };
  std::vector<text_t> expected;
  for (const Case& c : cases) {
    write_bytes(settings(c.name), c.good_start);
    // truncate grows the file without writing data, so a gigabyte-sized file costs no disk space.
    ASSERT_EQ(truncate(settings(c.name).c_str(), c.size), 0) << c.name;
    expected.push_back(from_utf8(settings(c.name)));
  }
  // 0, since kwx4.prefs itself is among the refused files.
  EXPECT_EQ(read_settings_files(), 0);
  EXPECT_FALSE(ws_.prefs.applied_once);
  EXPECT_TRUE(ws_.prefs.record == default_preferences());
  EXPECT_EQ(ws_.gbza.exceptions_text, builtin_ise_ize_exceptions());
  EXPECT_EQ(ws_.gbza.gb_specific_text, u"");
  EXPECT_EQ(ws_.statistics.remembered_count, u"");
  EXPECT_EQ(ws_.multiword_pos.category, 2);
  EXPECT_EQ(ws_.multiword_pos.custom, u"");
  EXPECT_EQ(ws_.pos_rules.language, 2);
  EXPECT_EQ(ws_.pos_rules.language_count, 3);
  EXPECT_EQ(ws_.derived_words.sort_mode, 1);
  EXPECT_EQ(option_values(ws_.dictionary_duplicates), (std::vector<int64_t>{0, 0, 0, 1, 1}));
  // The order of refused paths is not fixed, so both lists are sorted before they are compared.
  std::vector<text_t> refused = oversized_;
  std::sort(refused.begin(), refused.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(refused, expected);
  const text_t message = oversized_settings_message(oversized_);
  // The start-up message must name each refused path after "File:".
  for (const text_t& path : expected) EXPECT_NE(message.find(u"File:" + path), text_t::npos) << to_utf8(path);
}

// The limits leave room for every file the program writes: a file exactly
// at its limit is read.
TEST_F(settings_files_test, AFileAtItsLimitIsStillRead) {
  // Writing exactly limit bytes of 'w' shows that the limit itself is allowed. The whole text is
  // read and nothing is reported as oversized.
  const int64_t limit = settings_file_size_limit(u"gb_specific.txt");
  ASSERT_GE(limit, 1 << 20);
  write_bytes(settings("gb_specific.txt"), std::string(static_cast<size_t>(limit), 'w'));
  read_settings_files();
  EXPECT_EQ(ws_.gbza.gb_specific_text.size(), static_cast<size_t>(limit));
  EXPECT_TRUE(oversized_.empty());
  // Seventy paths of the longest length a path can have fit the log.
  EXPECT_GE(settings_file_size_limit(u"kwx4_recent_files.log"), 70 * 4097);
}

}  // namespace
