// Every reader of the program's files (a dictionary pair, a thesaurus, a word
// list, a pattern file, an autocorrect block list) meets a byte-order mark
// that its bytes contradict the same way: the load names the line and asks,
// and nothing turns into U+FFFD or an extra letter unasked. A name taken from
// a file reaches a message cut to a readable length.
#include "common/long_job.h"
#include "common/text_file_open.h"
#include "dictionary/dic_file.h"
#include "editors/autocorrect/block_list_file.h"
#include "editors/hyphenation/hyphenation_file.h"
#include "editors/thesaurus/thesaurus_file.h"
#include "tools/wordlist_tools.h"

#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kPolish = "za\xBF\xF3\xB3\xE6";  // "zażółć" in ISO8859-2
const std::string kBlockHeader = to_utf8(block_list_header_line()) + "\n";

enum class reader { dictionary, thesaurus, word_list, patterns, block_list };

struct loaded {
  bool ok = false;
  std::string text;  // what the load gives the user, as UTF-8
};

class ReadersMarks : public test_support::temp_folder_test {
 protected:
  ReadersMarks() : temp_folder_test("vx_marks") {}

  // Writes the files and loads them as the reader's command does.
  loaded load(reader kind, const std::string& bytes, const std::string& aff = "SET ISO8859-2\nSFX A Y 1\nSFX A 0 y .\n") {
    loaded r;
    switch (kind) {
      case reader::dictionary: {
        write_bytes("d.aff", aff);
        write_bytes("d.dic", bytes);
        list_document doc;
        text_t aff_text;
        r.ok = load_dictionary_pair(tpath("d.dic"), host_, doc, aff_text).status == dic_file_status::ok;
        if (r.ok) r.text = to_utf8(doc.entries()[0]) + "\n" + to_utf8(aff_text);
        break;
      }
      case reader::thesaurus: {
        write_bytes("t.dat", bytes);
        list_document doc;
        text_t encoding;
        r.ok = load_thesaurus_pair(tpath("t.dat"), host_, doc, encoding).status == thesaurus_file_status::ok;
        if (r.ok) r.text = to_utf8(doc.entries()[0]);
        break;
      }
      case reader::word_list: {
        write_bytes("w.txt", bytes);
        text_t text;
        r.ok = read_word_list_file(tpath("w.txt"), host_, text) == word_list_read_status::ok;
        r.text = to_utf8(text);
        break;
      }
      case reader::patterns: {
        // The tab asks the probe's question before it loads.
        write_bytes("h.dic", bytes);
        const text_t question = hyphenation_encoding_question(probe_hyphenation_file(tpath("h.dic")));
        if (!question.empty() &&
            host_.message_box(u"Warning!", question, BOX_WARNING | BOX_YES_NO) != BOX_ANSWER_YES) {
          break;
        }
        const hyphenation_file_result h = load_hyphenation_file(tpath("h.dic"), host_);
        r.ok = h.status == hyphenation_file_status::ok;
        r.text = to_utf8(h.text);
        break;
      }
      case reader::block_list: {
        write_bytes("b.xml", bytes);
        list_document doc;
        auto ask = [this](text_view title, text_view text, int flags) { return host_.message_box(title, text, flags); };
        r.ok = load_autocorrect_list_file(tpath("b.xml"), host_, doc, ask).status == block_list_status::ok;
        if (r.ok) r.text = to_utf8(doc.entries()[0]);
        break;
      }
    }
    return r;
  }

  headless_long_job_host host_;
};

std::string block_list_of(const std::string& abbreviation) {
  return kBlockHeader + "<block-list:block block-list:abbreviated-name=\"" + abbreviation +
         "\" block-list:name=\"x\"/>\n</block-list:block-list>\n";
}

TEST_F(ReadersMarks, MarkOverBytesNotInItsEncodingAsksNamingTheLine) {
  const std::string utf16_odd("\xFF\xFE" "a\0\n\0b", 7);
  const std::string utf16be_odd("\xFE\xFF" "\0a\0\n\0b\0", 9);
  struct Case {
    const char* name;
    reader kind;
    std::string bytes;
    int answer;
    int64_t line;       // named by the question; 0: no question at all
    bool ok;
    std::string shown;  // held by what was loaded
    std::string aff = "SET ISO8859-2\nSFX A Y 1\nSFX A 0 y .\n";
  } cases[] = {
      // Yes reads by the declaration.
      {"dictionary, marked .dic", reader::dictionary, kMark + "1\n" + kPolish + "/A\n", BOX_ANSWER_YES, 2, true,
       "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87/A"},
      {"dictionary, marked .aff", reader::dictionary, "1\nx/A\n", BOX_ANSWER_YES, 3, true,
       "# za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", kMark + "SET ISO8859-2\nSFX A Y 1\n# " + kPolish + "\nSFX A 0 y .\n"},
      {"thesaurus", reader::thesaurus, kMark + "ISO8859-2\n" + kPolish + "|1\n(noun)|x\n", BOX_ANSWER_YES, 2, true,
       "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87|1\n(noun)|x"},
      {"pattern file", reader::patterns, kMark + "ISO8859-2\n.za\xBF" "1\n", BOX_ANSWER_YES, 2, true,
       "UTF-8\n.za\xC5\xBC" "1\n"},
      // Without a declaration Yes reads one byte per character.
      {"word list", reader::word_list, kMark + kPolish + "\n", BOX_ANSWER_YES, 1, true,
       "za\xC2\xBF\xC3\xB3\xC2\xB3\xC3\xA6\n"},
      {"block list", reader::block_list, kMark + block_list_of(kPolish), BOX_ANSWER_YES, 2, true,
       "za\xC2\xBF\xC3\xB3\xC2\xB3\xC3\xA6\nx"},
      // No reads by the mark: the cut last unit is U+FFFD, not a letter "b".
      {"word list, odd UTF-16LE, No", reader::word_list, utf16_odd, BOX_ANSWER_NO, 2, true, "a\n\xEF\xBF\xBD"},
      {"word list, odd UTF-16BE, Cancel", reader::word_list, utf16be_odd, BOX_ANSWER_CANCEL, 2, false, ""},
      {"thesaurus, Cancel", reader::thesaurus, kMark + "ISO8859-2\n" + kPolish + "|1\n(noun)|x\n",
       BOX_ANSWER_CANCEL, 2, false, ""},
      {"block list, Cancel", reader::block_list, kMark + block_list_of(kPolish), BOX_ANSWER_CANCEL, 2, false, ""},
      // A mark that tells the truth asks nothing.
      {"dictionary, valid", reader::dictionary, kMark + "1\nza\xC5\xBC/A\n", BOX_ANSWER_YES, 0, true,
       "za\xC5\xBC/A"},
      {"thesaurus, valid", reader::thesaurus, kMark + "UTF-8\nza\xC5\xBC|1\n(noun)|x\n", BOX_ANSWER_YES, 0, true,
       "za\xC5\xBC|1\n(noun)|x"},
      {"word list, valid", reader::word_list, kMark + "za\xC5\xBC\n", BOX_ANSWER_YES, 0, true, "za\xC5\xBC\n"},
      {"pattern file, valid", reader::patterns, kMark + "UTF-8\n.za\xC5\xBC" "1\n", BOX_ANSWER_YES, 0, true,
       ".za\xC5\xBC" "1"},
      {"block list, valid", reader::block_list, kMark + block_list_of("za\xC5\xBC"), BOX_ANSWER_YES, 0, true,
       "za\xC5\xBC\nx"},
      {"word list, valid UTF-16LE", reader::word_list, std::string("\xFF\xFE" "a\0\n\0", 6), BOX_ANSWER_YES, 0,
       true, "a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.messages.clear();
    host_.abort_answer = c.answer;
    const loaded r = load(c.kind, c.bytes, c.aff);
    if (c.line == 0) {
      EXPECT_TRUE(host_.messages.empty()) << (host_.messages.empty() ? "" : to_utf8(host_.messages[0]));
    } else {
      ASSERT_EQ(host_.messages.size(), 1u);
      const std::string asked = to_utf8(host_.messages[0]);
      EXPECT_NE(asked.find("Line " + std::to_string(c.line) + " "), std::string::npos) << asked;
      EXPECT_NE(asked.find("byte-order mark"), std::string::npos) << asked;
    }
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_NE(r.text.find(c.shown), std::string::npos) << r.text;
    if (c.answer == BOX_ANSWER_YES) {
      EXPECT_EQ(r.text.find("\xEF\xBF\xBD"), std::string::npos) << r.text;
    }
  }
}

// A charset name of megabytes (a SET line, the first line of a pattern file
// or of a thesaurus) stops the load with a message of a few hundred letters.
TEST_F(ReadersMarks, HugeCharsetNameGivesAShortMessage) {
  const std::string name = "X" + std::string(10 << 20, 'Y');
  struct Case {
    const char* name;
    reader kind;
    std::string bytes;
    std::string aff;
  } cases[] = {
      {"SET line", reader::dictionary, "1\nword\n", "SET " + name + "\n"},
      {"pattern file", reader::patterns, name + "\n.a1\n", ""},
      {"thesaurus", reader::thesaurus, name + "\nword|1\n(noun)|x\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text_t message;
    switch (c.kind) {
      case reader::dictionary: {
        write_bytes("d.aff", c.aff);
        write_bytes("d.dic", c.bytes);
        list_document doc;
        text_t aff_text;
        message = load_dictionary_pair(tpath("d.dic"), host_, doc, aff_text).message;
        break;
      }
      case reader::patterns: {
        write_bytes("h.dic", c.bytes);
        EXPECT_EQ(hyphenation_encoding_question(probe_hyphenation_file(tpath("h.dic"))), u"");
        message = load_hyphenation_file(tpath("h.dic"), host_).message;
        break;
      }
      default: {
        write_bytes("t.dat", c.bytes);
        list_document doc;
        text_t encoding;
        message = load_thesaurus_pair(tpath("t.dat"), host_, doc, encoding).message;
        break;
      }
    }
    EXPECT_NE(message.find(u"declares the charset \"XYYY"), text_t::npos) << to_utf8(message.substr(0, 300));
    EXPECT_NE(message.find(u"YYY...\""), text_t::npos);
    EXPECT_LT(message.size(), 1000u);
  }
}

}  // namespace
