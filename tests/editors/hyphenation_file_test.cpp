/*
 * Covers the hyphenation pattern file layer: probing a file's format and first line, the encoding
 * question asked before a load, loading into LF-ended text held as UTF-8, and saving back as UTF-8
 * with no byte-order mark and "UTF-8" forced onto the first line. The fixture tests write raw
 * bytes into their own temp folder and call probe_hyphenation_file, hyphenation_encoding_question,
 * load_hyphenation_file or save_hyphenation_file with a headless host. They then check the status,
 * the text, the byte length, the notices and what is left in the folder. Load and save results
 * carry a file_on_disk snapshot that is later compared with the disk. The free tests run
 * hyphenation_text_has_patterns and parse_hyphenation_text on text alone, with no file.
 */
#include "editors/hyphenation/hyphenation_file.h"

#include "common/file.h"
#include "common/long_job.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The three-byte UTF-8 byte-order mark, put in front of a case's bytes where the case needs a
// marked file.
const std::string kBom = "\xEF\xBB\xBF";

// Each test gets its own temp folder (write_bytes, read_bytes, tpath, folder_names) and a headless
// host that collects boxes as messages instead of showing them.
class HyphenationFileTest : public test_support::temp_folder_test {
 protected:
  HyphenationFileTest() : temp_folder_test("vx_hyph_test") {}
  // Shared by every load and save in a test; AFolderNotSyncedAfterTheSaveIsTold compares its whole
  // messages list.
  headless_long_job_host host_;
};

// Each case pairs the raw bytes with the UTF-8 text expected after the load and the format the
// probe reports. CR-LF and a lone CR both become LF. The length is the byte count of the file, not
// of the text: "UTF-8\ra1b\r" has 10 bytes, so the length is 10 while the text becomes
// "UTF-8\na1b\n".
TEST_F(HyphenationFileTest, LoadsEveryEncodingWithLfLineEnds) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
    // An 8-bit file declared ISO8859-1 reports FORMAT_ASCII, the one-byte-per-character format.
    // The UTF-16LE bytes are built with an explicit length of 14 (2 mark bytes plus 6 two-byte
    // units), because the embedded NULs would end a plain literal.
    int format;
  } cases[] = {
      {"bom crlf", kBom + "UTF-8\r\nLEFTHYPHENMIN 2\r\n\xC3\xA4" "1b\r\n", "UTF-8\nLEFTHYPHENMIN 2\n\xC3\xA4" "1b\n",
       FORMAT_UTF8},
      {"utf-8 without mark, lone cr", "UTF-8\ra1b\r", "UTF-8\na1b\n", FORMAT_UTF8},
      // Held as UTF-8, the text says so at once.
      {"latin-1", "ISO8859-1\n\xE4" "1b\n", "UTF-8\n\xC3\xA4" "1b\n", FORMAT_ASCII},
      {"utf-16le", std::string("\xFF\xFEU\0T\0F\0-\0" "8\0\n\0", 14), "UTF-8\n", FORMAT_UTF16LE},
  };
  for (const auto& c : cases) {
    // Every case writes to the same name, so write_bytes replaces h.dic and each probe and load
    // sees only that case's bytes.
    write_bytes("h.dic", c.bytes);
    // The probe classifies the file without loading it; it must find the file readable and report
    // the case's format before the full load is tried.
    const hyphenation_file_probe probe = probe_hyphenation_file(tpath("h.dic"));
    EXPECT_TRUE(probe.readable) << c.name;
    EXPECT_EQ(probe.format, c.format) << c.name;
    const hyphenation_file_result r = load_hyphenation_file(tpath("h.dic"), host_);
    ASSERT_EQ(r.status, hyphenation_file_status::ok) << c.name;
    EXPECT_EQ(to_utf8(r.text), c.text) << c.name;
    // The bom crlf case counts its three mark bytes and both CRs, none of which are left in the
    // text.
    EXPECT_EQ(r.length, static_cast<int64_t>(c.bytes.size())) << c.name;
    // Only the prefix of a success status is fixed, so it is checked with rfind(..., 0) == 0,
    // which holds only for a match at position 0.
    EXPECT_EQ(to_utf8(r.status_text).rfind("OK. (dic:", 0), 0u) << to_utf8(r.status_text);
  }
}

TEST_F(HyphenationFileTest, EncodingQuestion) {
  const struct {
    const char* name;
    std::string bytes;
    const char* question;  // "" none
  } cases[] = {
      {"utf-8 with mark", kBom + "UTF-8\na1b\n", ""},
      {"lower-case line passes", "utf-8\na1b\n", ""},
      {"latin-1 file", "ISO8859-1\n\xE4" "1b\n",
       "Hyphenation is not in \"UTF-8-BOM\" format:\nISO8859-1\n\nIt will be read as ISO8859-1."
       "\nIts first line will read \"UTF-8\", the encoding it is saved in."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"russian file", "KOI8-R\n\xC1" "1\xC2\n",
       "Hyphenation is not in \"UTF-8-BOM\" format:\nKOI8-R\n\nIt will be read as KOI8-R."
       "\nIts first line will read \"UTF-8\", the encoding it is saved in."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"other spelling of a name", "iso-8859-2\na1b\n",
       "Hyphenation is not in \"UTF-8-BOM\" format:\nISO-8859-2\n\nIt will be read as ISO8859-2."
       "\nIts first line will read \"UTF-8\", the encoding it is saved in."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"utf-8 under an 8-bit name", "ISO8859-2\n\xC5\xBA" "1b\n",
       "The first line declares the charset ISO8859-2, but the bytes of the file are valid UTF-8."
       "\nIt will be read as ISO8859-2.\nIts first line will read \"UTF-8\", the encoding it is saved in."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"utf-8 named, one byte per character", "utf-8\n\xE4" "1b\n",
       "The file mixes UTF-8 with other bytes: line 2 is not valid UTF-8.\nIt will be read as UTF-8."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"comment line first: nothing declared", "% patterns\n\xE4" "1b\n",
       "Hyphenation is not in \"UTF-8-BOM\" format:\n% PATTERNS\n\nIt will be read as one byte per character."
       "\nIts first line will read \"UTF-8\", the encoding it is saved in."
       "\n\nIt may lead to corrupt results.\nContinue?"},
      {"a charset that cannot be decoded: the load says so", "ISCII-DEVANAGARI\na1b\n", ""},
      {"mixed bytes, mostly UTF-8", "UTF-8\n\xC3\xA4" "1b\n\xC3\xB6" "1d\nx\n\xE4" "1c\n",
       "The file mixes UTF-8 with other bytes: line 5 is not valid UTF-8.\nIt will be read as UTF-8."
       "\n\nIt may lead to corrupt results.\nContinue?"},
  };
  for (const auto& c : cases) {
    write_bytes("h.dic", c.bytes);
    // The question is built from the probe alone; no load takes place.
    EXPECT_EQ(to_utf8(hyphenation_encoding_question(probe_hyphenation_file(tpath("h.dic")))), c.question)
        << c.name;
  }
}

// Uses the system's German pattern file, a real ISO8859-1 file, when it is readable, and is
// skipped otherwise, so that machines without the file do not fail.
TEST_F(HyphenationFileTest, RealGermanPatternsAreReadOneBytePerCharacter) {
  const std::string german = "/usr/share/hyphen/hyph_de_DE.dic";
  if (access(german.c_str(), R_OK) != 0) GTEST_SKIP() << "hyphen-de is not installed";
  const text_t path = from_utf8(german);
  const hyphenation_file_probe probe = probe_hyphenation_file(path);
  EXPECT_EQ(to_utf8(probe.first_line), "ISO8859-1");
  EXPECT_EQ(to_utf8(hyphenation_encoding_question(probe)).rfind("Hyphenation is not in \"UTF-8-BOM\" format:\n"
                                                                "ISO8859-1\n",
                                                                0),
            0u);
  const hyphenation_file_result r = load_hyphenation_file(path, host_);
  ASSERT_EQ(r.status, hyphenation_file_status::ok);
  // The encoding line is replaced, and the "##" lines that follow are kept as they were.
  EXPECT_TRUE(r.encoding_line_changed);
  EXPECT_EQ(r.text.rfind(u"UTF-8\n##", 0), 0u) << "the encoding line replaced, the rest kept";
  EXPECT_NE(r.text.find(u'\u00E4'), text_t::npos) << "ä read as one character";
  // U+FFFD is the Unicode replacement character; having none means every byte decoded to a real
  // character.
  EXPECT_EQ(r.text.find(u'\uFFFD'), text_t::npos);
}

// The first line names the charset the patterns are written in, as
// libhyphen reads them: each 8-bit family comes in with its own letters and
// is held as UTF-8 at once; a name that cannot be decoded stops the load.
TEST_F(HyphenationFileTest, FirstLineCharsetDecodesThePatterns) {
  // Each case gives the bytes in the charset its first line names and the exact UTF-16 text
  // expected. In the last case a byte-order mark decides UTF-8, so the "ISO8859-2" line is kept as
  // it stands rather than replaced.
  const struct {
    const char* name;
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"ISO8859-2", "ISO8859-2\n\xBC" "1d\xBC\n\xB3" "1o\n", u"UTF-8\n\u017A1d\u017A\n\u01421o\n"},
      {"ISO8859-7", "ISO8859-7\n\xE1" "1\xF7\n", u"UTF-8\n\u03B11\u03C7\n"},
      {"KOI8-R", "KOI8-R\n\xC1" "1\xC2\n", u"UTF-8\n\u04301\u0431\n"},
      {"ISO8859-13", "ISO8859-13\n\xE0" "1\xEB\n", u"UTF-8\n\u01051\u0117\n"},
      {"ISO8859-5", "ISO8859-5\n\xD0" "1\xDA\n", u"UTF-8\n\u04301\u043A\n"},
      {"a mark wins over the line", kBom + "ISO8859-2\n\xC5\xBA" "1a\n", u"ISO8859-2\n\u017A1a\n"},
  };
  for (const auto& c : cases) {
    write_bytes("h.dic", c.bytes);
    const hyphenation_file_result r = load_hyphenation_file(tpath("h.dic"), host_);
    ASSERT_EQ(r.status, hyphenation_file_status::ok) << c.name;
    EXPECT_EQ(r.text, c.text) << c.name;
  }
  write_bytes("h.dic", "ISCII-DEVANAGARI\n\xA4" "1\xB3\n");
  const hyphenation_file_result refused = load_hyphenation_file(tpath("h.dic"), host_);
  EXPECT_EQ(refused.status, hyphenation_file_status::unknown_charset);
  EXPECT_TRUE(refused.text.empty());
  EXPECT_NE(to_utf8(refused.message).find("Line 1 of this file declares the charset \"ISCII-DEVANAGARI\""),
            std::string::npos)
      << to_utf8(refused.message);
  EXPECT_EQ(refused.status_text, u"Aborted.");
}

// No byte-order mark: the hyphenation library would take it as part of the
// encoding's name and read the file one byte per character.
TEST_F(HyphenationFileTest, SavesTextByteForByteWithoutMark) {
  // The file starts with other content to show that the save replaces it; folder_names then shows
  // that no extra file is left next to it.
  write_bytes("h.dic", "old");
  // The input mixes CR-LF and a lone CR, and both are written as LF, with no newline added at the
  // end. The 14 bytes are "UTF-8\n" (6), the accented letter (2), "1b\n" (3) and "c1d" (3).
  const hyphenation_file_result r = save_hyphenation_file(tpath("h.dic"), u"UTF-8\r\n\u00E41b\rc1d", host_);
  ASSERT_EQ(r.status, hyphenation_file_status::ok);
  EXPECT_EQ(read_bytes("h.dic"), "UTF-8\n\xC3\xA4" "1b\nc1d");
  EXPECT_EQ(r.length, 14);
  // The first line already reads "UTF-8", so nothing is changed and no notice is given.
  EXPECT_FALSE(r.encoding_line_changed);
  EXPECT_EQ(to_utf8(r.notice), "");
  EXPECT_EQ(folder_names(), std::vector<std::string>{"h.dic"});
  // And back.
  EXPECT_EQ(to_utf8(load_hyphenation_file(tpath("h.dic"), host_).text), "UTF-8\n\xC3\xA4" "1b\nc1d");
}

// A load takes the file as it was before the read, a save as written.
TEST_F(HyphenationFileTest, LoadAndSaveGiveTheFileAsItStands) {
  write_bytes("h.dic", "UTF-8\na1b\n");
  const text_t file = tpath("h.dic");
  const hyphenation_file_result loaded = load_hyphenation_file(file, host_);
  ASSERT_EQ(loaded.status, hyphenation_file_status::ok);
  // changed_on_disk returns those of the given paths that differ from the snapshot; right after a
  // load it returns none.
  EXPECT_TRUE(loaded.file_on_disk.changed_on_disk({file}).empty());
  // Rewritten behind the loader's back, so the load's snapshot now differs.
  write_bytes("h.dic", "UTF-8\na1b\nc1d\n");
  EXPECT_EQ(loaded.file_on_disk.changed_on_disk({file}), std::vector<text_t>{file});
  const hyphenation_file_result saved = save_hyphenation_file(file, u"UTF-8\na1b\n", host_);
  ASSERT_EQ(saved.status, hyphenation_file_status::ok);
  EXPECT_TRUE(saved.file_on_disk.changed_on_disk({file}).empty());
  // A save refreshes only its own snapshot; the earlier load's snapshot still reports the file as
  // changed.
  EXPECT_EQ(loaded.file_on_disk.changed_on_disk({file}), std::vector<text_t>{file});
}

// A folder that cannot be synced after the rename: the save is done, yet a
// box says the new file may not survive a crash.
TEST_F(HyphenationFileTest, AFolderNotSyncedAfterTheSaveIsTold) {
  // A sync fault is injected for this save and cleared right after it, so no later file call in
  // the run meets it.
  file_inject_fault(file_fault::sync, 0, 1);
  const hyphenation_file_result r = save_hyphenation_file(tpath("h.dic"), u"UTF-8\na1b", host_);
  file_clear_faults();
  ASSERT_EQ(r.status, hyphenation_file_status::ok);
  EXPECT_EQ(read_bytes("h.dic"), "UTF-8\na1b");
  // The contents are written anyway; the only message is the folder-not-synced text naming the
  // saved path.
  EXPECT_EQ(host_.messages, std::vector<text_t>{folder_not_synced_text(tpath("h.dic"))});
}

// The file is written in UTF-8, so its first line, the encoding's name, says
// "UTF-8" whatever the text had there; a keyword or comment line is no
// encoding name and stays, with "UTF-8" in front. The user is told.
TEST_F(HyphenationFileTest, FirstLineIsWrittenAsUtf8) {
  // This sentence appears in both notice forms built below.
  const std::string why =
      "The file is written in UTF-8, and the hyphenation library reads its first line as the name of its encoding.";
  // A null notice means "the first line named an encoding" and was replaced: "UTF-8 extra" counts
  // as a name and is replaced whole, and "utf-8" is rewritten in upper case with a notice.
  // "inserted" means "UTF-8" was put in front, and "" means no notice. A lone "ISO8859-1" with no
  // line end is written as just "UTF-8".
  const struct {
    const char* text;
    const char* written;
    const char* notice;  // "" none
  } cases[] = {
      {"UTF-8\na1b\n", "UTF-8\na1b\n", ""},
      {"ISO8859-1\n\xC3\xA4" "1b\n", "UTF-8\n\xC3\xA4" "1b\n", nullptr},
      {"utf-8\r\na1b\r\n", "UTF-8\na1b\n", nullptr},
      {"UTF-8 extra\na1b\n", "UTF-8\na1b\n", nullptr},
      {"ISO8859-1", "UTF-8", nullptr},
      {"LEFTHYPHENMIN 2\na1b\n", "UTF-8\nLEFTHYPHENMIN 2\na1b\n", "inserted"},
      {"% patterns\na1b\n", "UTF-8\n% patterns\na1b\n", "inserted"},
  };
  for (const auto& c : cases) {
    const hyphenation_file_result r = save_hyphenation_file(tpath("h.dic"), from_utf8(c.text), host_);
    ASSERT_EQ(r.status, hyphenation_file_status::ok) << c.text;
    EXPECT_EQ(read_bytes("h.dic"), c.written) << c.text;
    EXPECT_EQ(to_utf8(r.text), c.written) << c.text;
    // The old first line runs up to the first CR or LF, or is the whole text when there is none,
    // since find_first_of then gives npos and substr takes everything. For "utf-8\r\na1b\r\n" it
    // is "utf-8".
    const std::string old_line = std::string(c.text).substr(0, std::string(c.text).find_first_of("\r\n"));
    std::string notice;
    if (c.notice == nullptr) {
      notice = "The first line named the encoding \"" + old_line + "\".\n" + why + "\n\nThe first line now reads \"UTF-8\".";
    } else if (*c.notice) {
      notice = "The first line did not name an encoding.\n" + why + "\n\n\"UTF-8\" was put in front as the first line.";
    }
    // encoding_line_changed must be set exactly when a notice is expected.
    EXPECT_EQ(r.encoding_line_changed, !notice.empty()) << c.text;
    EXPECT_EQ(to_utf8(r.notice), notice) << c.text;
  }
}

// Root can write into read-only folders, so as root a missing subfolder forces the failure
// instead. The read-only half still runs as root, but its checks apply only to other users.
TEST_F(HyphenationFileTest, FailedSaveKeepsTheOldFile) {
  if (geteuid() == 0) {
    // root writes into read-only folders: a missing folder fails for everyone.
    const hyphenation_file_result r = save_hyphenation_file(tpath("missing/h.dic"), u"UTF-8\na1b\n", host_);
    EXPECT_EQ(r.status, hyphenation_file_status::write_failed);
    EXPECT_EQ(to_utf8(r.status_text), "Aborted.");
    EXPECT_NE(to_utf8(r.message).find("missing/h.dic"), std::string::npos);
  }
  write_bytes("h.dic", "UTF-8\nold1pattern\n");
  // Mode 0500 lets the folder be read and entered but not written, so no new file can be made in
  // it. It is set back to 0700 before any check can fail, so the fixture can still remove the
  // folder.
  chmod(dir_.c_str(), 0500);
  const hyphenation_file_result r = save_hyphenation_file(tpath("h.dic"), u"UTF-8\na1b\n", host_);
  chmod(dir_.c_str(), 0700);
  if (geteuid() != 0) {
    EXPECT_EQ(r.status, hyphenation_file_status::write_failed);
    EXPECT_EQ(read_bytes("h.dic"), "UTF-8\nold1pattern\n");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"h.dic"});
  }
}

// The first line, the LEFTHYPHENMIN and RIGHTHYPHENMIN lines, % comments and blank lines never
// count as patterns, nor does a line of digits only ("12"). A line with letters ("a1b") or one led
// by a dot (".un1") does, CR-LF ends included.
TEST(HyphenationText, HasPatterns) {
  const struct {
    const char* text;
    bool has;
  } cases[] = {{"UTF-8\n", false},
               {"UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 3\n% note\n\n", false},
               {"UTF-8\n12\n", false},
               {"UTF-8\na1b\n", true},
               {"UTF-8\r\n.un1", true}};
  for (const auto& c : cases) EXPECT_EQ(hyphenation_text_has_patterns(from_utf8(c.text)), c.has) << c.text;
}

}  // namespace

namespace {

// The parse of a decoded pattern text: line ends made LF, and a text read in
// another format than UTF-8 held with "UTF-8" as its first line.
TEST(HyphenationText, ParsedAsTheLoadHoldsIt) {
  // With FORMAT_UTF8 or FORMAT_UTF16LE the first line is kept. With any other format an
  // encoding-name first line is replaced by "UTF-8", and a keyword line gets "UTF-8" put in front
  // of it. An empty text becomes "UTF-8" and is marked as changed. No line end is added at the end
  // of the text.
  const struct {
    const char16_t* decoded;
    int format;
    const char16_t* text;
    bool changed;
  } cases[] = {
      {u"UTF-8\r\na1b\r", FORMAT_UTF8, u"UTF-8\na1b\n", false},
      {u"ISO8859-1\r\n\u00E41b", FORMAT_ASCII, u"UTF-8\n\u00E41b", true},
      {u"LEFTHYPHENMIN 2\ra1b", FORMAT_ISO8859_2, u"UTF-8\nLEFTHYPHENMIN 2\na1b", true},
      {u"UTF-8\na1b", FORMAT_UTF16LE, u"UTF-8\na1b", false},
      {u"", FORMAT_ASCII, u"UTF-8", true},
  };
  for (const auto& c : cases) {
    const hyphenation_text_read r = parse_hyphenation_text(c.decoded, c.format);
    EXPECT_EQ(r.text, c.text) << to_utf8(c.decoded);
    EXPECT_EQ(r.encoding_line_changed, c.changed) << to_utf8(c.decoded);
  }
}

}  // namespace
