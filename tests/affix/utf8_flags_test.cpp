// "FLAG UTF-8" flags in a pair read in an 8-bit charset: Hunspell reads the
// flags as UTF-8 whatever SET says or lacks, so the loaded pair derives
// Hunspell's words and its saved copy keeps every flag.
#include "affix/aff_cache.h"
#include "affix/affix_expansion.h"
#include "affix/expansion_output.h"
#include "affix/utf8_flags.h"
#include "common/file.h"
#include "common/long_job.h"
#include "dictionary/dic_file.h"
#include "tests/test_support/field_readers.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Ö, ü and Ü as their UTF-8 bytes read one byte per character.
const text_t kOe = u"\u00C3\u0096", kUe = u"\u00C3\u00BC", kUpperUe = u"\u00C3\u009C";

TEST(Utf8Flags, OnlyFlagFieldsAreReadAsUtf8) {
  struct Case {
    const char* name;
    text_t given, read;
  } cases[] = {
      {"set header", u"SFX " + kOe + u" Y 1", u"SFX \u00D6 Y 1"},
      {"rule: flag and continuation, not the affix or the condition",
       u"SFX A \u00E9 s\u00E9/" + kOe + kUe + kUpperUe + u" [^\u00E9]\tpo:" + kOe,
       u"SFX A \u00E9 s\u00E9/\u00D6\u00FC\u00DC [^\u00E9]\tpo:" + kOe},
      {"prefix with blanks kept", u"PFX  " + kUpperUe + u"\t0 un .", u"PFX  \u00DC\t0 un ."},
      {"alias", u"AF " + kOe + u"A # 1", u"AF \u00D6A # 1"},
      {"special flag", u"KEEPCASE " + kUe, u"KEEPCASE \u00FC"},
      {"compound rule", u"COMPOUNDRULE " + kOe + u"*" + kUe, u"COMPOUNDRULE \u00D6*\u00FC"},
      {"a word list keyword stays", u"TRY " + kOe, u"TRY " + kOe},
      {"Latin-1 flag that is no UTF-8 stays", u"SFX \u00E9 Y 1", u"SFX \u00E9 Y 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(aff_text_with_utf8_flags(c.given, FORMAT_ASCII), c.read) << c.name;
  EXPECT_EQ(aff_text_with_utf8_flags(u"FLAG UTF-8\nSFX " + kOe + u" Y 1\n", FORMAT_ASCII),
            u"FLAG UTF-8\nSFX \u00D6 Y 1\n");
  // A .dic line: the flags only, the word and the description kept.
  EXPECT_EQ(dic_line_with_utf8_flags(u"caf\u00E9/A" + kOe + u"\tpo:" + kOe, FORMAT_ASCII),
            u"caf\u00E9/A\u00D6\tpo:" + kOe);
  // In a table charset the units go back to their bytes through the table:
  // C3 96 read as ISO8859-2 is "Ă" and U+0096.
  EXPECT_EQ(flags_read_as_utf8(u"\u0102\u0096", FORMAT_ISO8859_2), u"\u00D6");
  EXPECT_TRUE(aff_declares_utf8_flags(u"# x\n  FLAG\tUTF-8\n"));
  EXPECT_FALSE(aff_declares_utf8_flags(u"# FLAG UTF-8\nFLAG long\nFLAGS UTF-8\n"));
  // Line ends on either side of the search's eight- and 32-unit steps.
  EXPECT_TRUE(aff_declares_utf8_flags(u"#######\nFLAG UTF-8"));
  EXPECT_TRUE(aff_declares_utf8_flags(u"################################\nFLAG UTF-8\n"));
  EXPECT_FALSE(aff_declares_utf8_flags(u"# FLAG\nUTF-8"));
}

class Utf8FlagsPair : public test_support::temp_folder_test {
 protected:
  Utf8FlagsPair() : temp_folder_test("vx_utf8_flags") {}
  headless_long_job_host host_;
};

std::vector<std::string> derived_words(const list_document& doc, text_view aff) {
  aff_decode_cache cache;
  rebuild_aff_decode_cache(cache, aff);
  std::vector<text_t> words;
  word_array_sink sink(words, 0, u"", u"");
  for (const text_view entry : doc.entries()) expand_entry(cache, entry, sink);
  std::vector<std::string> out;
  for (int64_t i = 0; i < sink.stored; ++i) out.push_back(to_utf8(words[static_cast<size_t>(i)]));
  std::sort(out.begin(), out.end());
  return out;
}

// Hunspell's own test of this shape: no SET line (ISO8859-1), flags Ö, ü and
// Ü written in UTF-8, a rule whose continuation names all three; a word in
// ISO8859-1 beside them.
TEST_F(Utf8FlagsPair, PairWithoutSetDerivesHunspellsWordsAndSavesEveryFlag) {
  write_bytes("orig.aff",
              "# caf\xE9: flags in UTF-8, words in ISO8859-1\nFLAG UTF-8\n\n"
              "SFX A Y 1\nSFX A 0 s/\xC3\x96\xC3\xBC\xC3\x9C .\n\n"
              "SFX \xC3\x96 Y 1\nSFX \xC3\x96 0 bar .\n\n"
              "SFX \xC3\xBC Y 1\nSFX \xC3\xBC 0 baz .\n\n"
              "PFX \xC3\x9C Y 1\nPFX \xC3\x9C 0 un .\n");
  write_bytes("orig.dic", "2\nfoo/A\xC3\x96\ncaf\xE9/\xC3\x9C\n");
  list_document doc;
  text_t aff;
  ASSERT_EQ(load_dictionary_pair(tpath("orig.dic"), host_, doc, aff).status, dic_file_status::ok);
  EXPECT_TRUE(host_.messages.empty()) << "bytes that are not all UTF-8: nothing to ask";
  EXPECT_EQ(to_utf8(doc.entries()[1]), "caf\xC3\xA9/\xC3\x9C");

  // The words of the same pair with ASCII flags B, C and D for Ö, ü and Ü.
  // (Hunspell also takes unfoosbar and unfoosbaz, a prefix of a continuation
  // before a second suffix, which the expansion leaves out whatever the flags.)
  const std::vector<std::string> want = {
      "caf\xC3\xA9", "foo", "foobar", "foos", "foosbar", "foosbaz", "uncaf\xC3\xA9", "unfoos"};
  EXPECT_EQ(derived_words(doc, aff), want);
  write_bytes("ascii.aff",
              "# caf\xE9\nFLAG UTF-8\nSFX A Y 1\nSFX A 0 s/BCD .\nSFX B Y 1\nSFX B 0 bar .\n"
              "SFX C Y 1\nSFX C 0 baz .\nPFX D Y 1\nPFX D 0 un .\n");
  write_bytes("ascii.dic", "2\nfoo/AB\ncaf\xE9/D\n");
  list_document ascii;
  text_t ascii_aff;
  ASSERT_EQ(load_dictionary_pair(tpath("ascii.dic"), host_, ascii, ascii_aff).status, dic_file_status::ok);
  EXPECT_EQ(derived_words(ascii, ascii_aff), want);

  ASSERT_EQ(save_dictionary_pair(tpath("copy.dic"), doc, aff, host_).status, dic_file_status::ok);
  EXPECT_NE(read_bytes("copy.aff").find("SFX A 0 s/\xC3\x96\xC3\xBC\xC3\x9C ."), std::string::npos)
      << "each flag written once in UTF-8";
  EXPECT_NE(read_bytes("copy.dic").find("foo/A\xC3\x96\n"), std::string::npos);

  if (!test_support::have_hunspell()) GTEST_SKIP() << "hunspell is not installed";
  std::string words;
  for (const std::string& w : want) words += w + "\n";
  const std::string wrong = "unfoo\nfoobaz\nuncaf\xC3\xA9s\n";
  EXPECT_EQ(test_support::hunspell_rejects(path("orig"), words, dir_), "") << "Hunspell derives them too";
  EXPECT_EQ(test_support::hunspell_rejects(path("copy"), words, dir_), "") << "and from the saved copy";
  EXPECT_EQ(test_support::hunspell_rejects(path("orig"), wrong, dir_), wrong);
  EXPECT_EQ(test_support::hunspell_rejects(path("copy"), wrong, dir_), wrong);
  if (!test_support::have_nuspell()) GTEST_SKIP() << "nuspell is not installed";
  EXPECT_EQ(test_support::nuspell_rejects(path("orig"), words + wrong, dir_), wrong) << "Nuspell reads both alike";
  EXPECT_EQ(test_support::nuspell_rejects(path("copy"), words + wrong, dir_), wrong);
}

}  // namespace
