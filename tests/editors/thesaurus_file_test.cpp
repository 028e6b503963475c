/*
 * Checks the thesaurus pair reader and writer. load_thesaurus_pair fills a list_document and its
 * encoding line from a .dat, making an empty .idx beside it when there is none.
 * save_thesaurus_pair writes the .dat with a mark and "UTF-8", plus an .idx of byte offsets sorted
 * by head word. The header helpers and thesaurus_idx_path are checked on their own first. Most
 * file tests start from previous() and check that a refused, stopped or failed load or save leaves
 * the document as it was. The last tests inject rename faults or kill the save at commit points,
 * reopen the pair, and expect two whole files and nothing else.
 */
#include "editors/thesaurus/thesaurus_file.h"

#include "common/file.h"
#include "common/long_job.h"
#include "dictionary/dic_file.h"  // invalid_utf8_question
#include "editors/thesaurus/thesaurus_entry.h"
#include "tests/test_support/killed_save.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The UTF-8 byte order mark the saver writes in front of the .dat; the loader reads files with or
// without it, as the cases without it show.
const std::string kBom = "\xEF\xBB\xBF";

// The entries and the encoding line the loader and saver fill.
struct thesaurus_state {
  // One string per entry: the header line, then its meaning lines joined by LF.
  list_document list;
  // The .dat's first line; a save sets it to "UTF-8".
  text_t encoding;
};

class ThesaurusFileTest : public test_support::temp_folder_test {
 protected:
  ThesaurusFileTest() : temp_folder_test("vx_thesaurus_test") {}
  // A document that already holds something, to see that failures keep it.
  static thesaurus_state previous() {
    thesaurus_state doc;
    doc.list.replace_all({T("old|1\n-|x")}, T("/elsewhere/old.dat"));
    doc.encoding = T("PREVIOUS");
    // save_undo gives the document a history and mark_changed sets its flag, so expect_previous
    // can tell that a refused load neither cleared them nor replaced them as a successful load
    // does.
    doc.list.save_undo();
    doc.list.mark_changed();
    return doc;
  }
  // Checks all five things previous() set.
  static void expect_previous(const thesaurus_state& doc) {
    EXPECT_EQ(doc.list.entries(), std::vector<text_t>{T("old|1\n-|x")});
    EXPECT_EQ(doc.list.path(), T("/elsewhere/old.dat"));
    EXPECT_TRUE(doc.list.changed());
    EXPECT_TRUE(doc.list.can_undo());
    EXPECT_EQ(doc.encoding, T("PREVIOUS"));
  }
  // Takes the place of the user: tests read its status, messages, running and starts, and steer it
  // with escape_at_poll and abort_answer.
  headless_long_job_host host_;
};

// Turns the entries into UTF-8 bytes so the expectations can be written as byte literals.
std::vector<std::string> utf8_entries(const list_document& doc) {
  std::vector<std::string> out;
  for (const text_view e : doc.entries()) out.push_back(to_utf8(e));
  return out;
}

TEST(ThesaurusEntryTest, HeaderParts) {
  struct header_case {
    const char* header;
    const char* head;
    const char* index_word;
    int64_t count;
  };
  // The head word is what comes before the first bar, and the index word adds that bar, so a
  // header with no bar has neither. The count is read after the bar, takes a leading space and a
  // minus, ignores anything from a second bar on, and is 0 when no digits follow ("a b|x").
  const header_case cases[] = {
      {"ship|3", "ship", "ship|", 3},    {"ship|3|x", "ship", "ship|", 3}, {"ship", "", "", 0},
      {"ship| 7", "ship", "ship|", 7},   {"ship|-2", "ship", "ship|", -2}, {"ship|", "ship", "ship|", 0},
      {"a b|x", "a b", "a b|", 0},       {"|4", "", "|", 4},               {"", "", "", 0},
  };
  for (const header_case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(thesaurus_head_word(T(c.header)), T(c.head));
    EXPECT_EQ(thesaurus_index_word(T(c.header)), T(c.index_word));
    EXPECT_EQ(thesaurus_meaning_count(T(c.header)), c.count);
  }
  // One empty line stands for the missing ones, lines beyond the count are
  // not meanings; a count the entry cannot hold makes no huge list.
  EXPECT_EQ(thesaurus_meanings(T("s|3\na\nb")), (std::vector<text_view>{u"a", u"b", u""}));
  // Count 5 with one line present: the line, then one empty line for all four missing ones.
  EXPECT_EQ(thesaurus_meanings(T("s|5\na")), (std::vector<text_view>{u"a", u""}));
  EXPECT_EQ(thesaurus_meanings(T("s|99999999999999\na")), (std::vector<text_view>{u"a", u""}));
  // The second argument caps the result below the header's count: 9 declared, two present, one
  // returned.
  EXPECT_EQ(thesaurus_meanings(T("s|9\na\nb"), 1), (std::vector<text_view>{u"a"}));
  EXPECT_EQ(thesaurus_meanings(T("s|1\na\nb")), (std::vector<text_view>{u"a"}));
  // A zero count yields no meanings even when a line follows.
  EXPECT_TRUE(thesaurus_meanings(T("s|0\na")).empty());
  EXPECT_EQ(thesaurus_header(T("s|1\na")), T("s|1"));
}

// The index lies beside its .dat, whatever the .dat's name.
TEST(ThesaurusEntryTest, IndexPathStaysBesideTheDat) {
  // A final .dat in either letter case becomes .idx; otherwise .idx is appended. So ".dat" inside
  // a folder name, ".dat" followed by more text, and a bare "dat" with no dot all keep their whole
  // name.
  const struct {
    const char* dat;
    const char* idx;
  } cases[] = {
      {"/t/th_en.dat", "/t/th_en.idx"}, {"/t/words.DAT", "/t/words.idx"}, {"ab", "ab.idx"},
      {"data/th/v2", "data/th/v2.idx"}, {"x.dat.bak", "x.dat.bak.idx"}, {"th.dat/v2", "th.dat/v2.idx"},
      {"/t/.dat", "/t/.idx"},           {"dat", "dat.idx"},
  };
  for (const auto& c : cases) EXPECT_EQ(thesaurus_idx_path(T(c.dat)), T(c.idx)) << c.dat;
}

struct load_case {
  const char* name;
  // The raw bytes written to t.dat; entries holds the expected UTF-8.
  std::string file;
  const char* encoding;
  std::vector<std::string> entries;
};

TEST_F(ThesaurusFileTest, LoadTable) {
  // Worked cases: a file with only the encoding line loads as one empty entry. A trailing empty
  // line adds an empty entry. An entry cut short by the end of the file keeps its last LF. A
  // header with no bar, or a count of zero or below, stands alone. CR LF and a lone CR both become
  // LF. One-byte E9 is read as UTF-8 C3 A9 under ISO8859-1.
  const load_case cases[] = {
      {"mark and encoding only", kBom + "UTF-8\n", "UTF-8", {""}},
      {"empty line at the end", kBom + "UTF-8\nship|1\n-|boat\n\n", "UTF-8", {"ship|1\n-|boat", ""}},
      {"file ends inside an entry", kBom + "UTF-8\nship|3\na\nb\n", "UTF-8", {"ship|3\na\nb\n"}},
      {"no bar, zero and negative counts", kBom + "UTF-8\nword\nship|0\nboat|-2\nnext|1\nx\n", "UTF-8",
       {"word", "ship|0", "boat|-2", "next|1\nx"}},
      {"cr lf and lone cr", "UTF-8\r\nship|1\r\nx\rnext|1\r\ny", "UTF-8", {"ship|1\nx", "next|1\ny"}},
      {"header kept as read", kBom + "UTF-8\nship|2|extra \n(noun)|boat|vessel\n(verb)|ride\n", "UTF-8",
       {"ship|2|extra \n(noun)|boat|vessel\n(verb)|ride"}},
      {"one byte per character", "ISO8859-1\ncaf\xe9|1\n-|th\xe9\n", "ISO8859-1",
       {"caf\xc3\xa9|1\n-|th\xc3\xa9"}},
  };
  for (const load_case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes("t.dat", c.file);
    // Each case starts from previous(), so the checks below show a load replacing the path and
    // clearing the changed flag, the history and the selection.
    thesaurus_state doc = previous();
    thesaurus_file_result r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
    ASSERT_EQ(r.status, thesaurus_file_status::ok);
    EXPECT_EQ(utf8_entries(doc.list), c.entries);
    EXPECT_EQ(to_utf8(doc.encoding), c.encoding);
    EXPECT_EQ(doc.list.path(), tpath("t.dat"));
    EXPECT_FALSE(doc.list.changed());
    EXPECT_FALSE(doc.list.can_undo());
    EXPECT_EQ(doc.list.selected(), -1);
    // Empty entries count too.
    EXPECT_EQ(r.entries, static_cast<int64_t>(c.entries.size()));
  }
}

TEST_F(ThesaurusFileTest, LoadCreatesAMissingIndexAndReportsSizes) {
  write_bytes("t.dat", kBom + "UTF-8\nship|1\n-|boat\n");
  thesaurus_state doc;
  thesaurus_file_result r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  ASSERT_EQ(r.status, thesaurus_file_status::ok);
  // The load makes the missing .idx, and leaves it empty.
  EXPECT_EQ(read_bytes("t.idx"), "");
  EXPECT_EQ(r.meanings, 1);
  // A prefix check, since the text after it is not fixed. 23 bytes is 3 for the mark, 6 for
  // "UTF-8\n", and 7 each for the two entry lines.
  EXPECT_EQ(to_utf8(r.status_text).rfind("OK. (idx:0 bytes)+(dat:23 bytes) \xe2\x8c\x9a", 0), 0u) << to_utf8(r.status_text);
  EXPECT_EQ(host_.status, r.status_text);
  EXPECT_FALSE(host_.running);
}

// The pair as loaded (an .idx the load made included) and as saved: a file
// another program changed since is named, and only it.
TEST_F(ThesaurusFileTest, DocumentKnowsItsPairAsLoadedAndSaved) {
  write_bytes("t.dat", "UTF-8\nship|1\n-|boat\n");
  const text_t dat = tpath("t.dat"), idx = tpath("t.idx");
  thesaurus_state doc;
  ASSERT_EQ(load_thesaurus_pair(dat, host_, doc.list, doc.encoding).status, thesaurus_file_status::ok);
  // Right after the load, neither file counts as changed, not even the .idx the load itself made.
  EXPECT_TRUE(doc.list.files_on_disk().changed_on_disk({dat, idx}).empty());
  write_bytes("t.idx", "UTF-8\n1\nship|6\n");
  EXPECT_EQ(doc.list.files_on_disk().changed_on_disk({dat, idx}), std::vector<text_t>{idx});
  // The save records the new pair, so the .idx written behind its back no longer counts.
  ASSERT_EQ(save_thesaurus_pair(dat, doc.list, doc.encoding, host_).status, thesaurus_file_status::ok);
  EXPECT_TRUE(doc.list.files_on_disk().changed_on_disk({dat, idx}).empty());
  ASSERT_EQ(::unlink(path("t.dat").c_str()), 0);
  // A file gone from disk is named as changed.
  EXPECT_EQ(doc.list.files_on_disk().changed_on_disk({dat, idx}), std::vector<text_t>{dat});
}

std::string entry_with_meanings(const std::string& head, int n) {
  // Each entry ends with LF, so several can be joined into one .dat.
  std::string e = head + "|" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) e += "-|m" + std::to_string(i) + "\n";
  return e;
}

// A load that ends early keeps the document, its path, changed flag and
// history as they were.
TEST_F(ThesaurusFileTest, LoadStoppedByTheLimitOrEscapeKeepsThePreviousDocument) {
  // 100 meanings pass and the 101 of "over" stop the load.
  write_bytes("t.dat", kBom + "UTF-8\n" + entry_with_meanings("full", 100) + entry_with_meanings("over", 101));
  thesaurus_state doc = previous();
  thesaurus_file_result r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  EXPECT_EQ(r.status, thesaurus_file_status::too_many_meanings);
  EXPECT_EQ(r.title, T("Warning!"));
  EXPECT_EQ(r.message, T("Found synonym with more than 100 meanings."));
  EXPECT_EQ(r.status_text, T("Aborted."));
  expect_previous(doc);
  EXPECT_FALSE(host_.running);

  write_bytes("t.dat", kBom + "UTF-8\n" + entry_with_meanings("full", 100) + "a|1\nx\nb|1\ny\n");
  // Escape is reported at the host's poll number 2, before the load completes.
  host_.escape_at_poll = 2;
  r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  EXPECT_EQ(r.status, thesaurus_file_status::aborted);
  EXPECT_EQ(host_.status, T("Aborted."));
  expect_previous(doc);

  // Exactly 100 meanings is allowed.
  host_.escape_at_poll = -1;
  r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  ASSERT_EQ(r.status, thesaurus_file_status::ok);
  EXPECT_EQ(doc.list.count(), 3);
  EXPECT_EQ(thesaurus_meanings(doc.list.entry(0)).size(), 100u);
}

// UTF-8 with a stray byte: the question names its line; No keeps the open
// thesaurus, Yes reads the file as UTF-8 with U+FFFD for the bad byte.
TEST_F(ThesaurusFileTest, PartlyValidUtf8AsksWithTheLineAndNoKeepsTheThesaurus) {
  write_bytes("t.dat", "UTF-8\ncaf\xc3\xa9|1\n-|th\xE9\nna\xc3\xafve|1\n-|x\n");
  thesaurus_state doc = previous();
  // With answer 7 the load is aborted (the No path); with 6, below, it reads on (the Yes path).
  host_.abort_answer = 7;
  thesaurus_file_result r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  EXPECT_EQ(r.status, thesaurus_file_status::aborted);
  EXPECT_EQ(r.status_text, T("Aborted."));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], invalid_utf8_question(tpath("t.dat"), 3, FORMAT_UTF8));
  expect_previous(doc);
  // The question comes before any job start is recorded on the host.
  EXPECT_EQ(host_.starts, 0);

  host_.abort_answer = 6;
  ASSERT_EQ(load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding).status, thesaurus_file_status::ok);
  EXPECT_EQ(utf8_entries(doc.list),
            (std::vector<std::string>{"caf\xc3\xa9|1\n-|th\xef\xbf\xbd", "na\xc3\xafve|1\n-|x"}));
}

TEST_F(ThesaurusFileTest, LoadRefusals) {
  thesaurus_state doc = previous();
  write_bytes("empty.dat", "");
  // An empty file is refused like a missing one.
  for (const char* name : {"missing.dat", "empty.dat"}) {
    thesaurus_file_result r = load_thesaurus_pair(tpath(name), host_, doc.list, doc.encoding);
    EXPECT_EQ(r.status, thesaurus_file_status::not_found);
    EXPECT_EQ(r.message, T("File not found."));
    EXPECT_EQ(r.status_text, T("File not found."));
  }
  // Its index is the file itself (a link at the index's name): saving would
  // write the index over it.
  write_bytes("t.dat", "UTF-8\nship|1\n-|boat\n");
  // t.idx becomes a symbolic link to t.dat, so both names reach the same file.
  ASSERT_EQ(symlink(path("t.dat").c_str(), path("t.idx").c_str()), 0);
  thesaurus_file_result r = load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding);
  EXPECT_EQ(r.status, thesaurus_file_status::same_file);
  EXPECT_EQ(r.title, T("Error!"));
  expect_previous(doc);
  EXPECT_EQ(host_.starts, 0);
}

// The .dat with a mark and "UTF-8"; the .idx without a mark, its lines in
// byte order of the head words, offsets counting the mark.
TEST_F(ThesaurusFileTest, SaveWritesTheDatAndASortedIndex) {
  thesaurus_state doc;
  // The document is out of order, has a duplicate head word, a count higher than its lines, a
  // count lower than its lines, and an entry with no bar.
  doc.list.replace_all({T("ship|3\n(noun)|boat\n(noun)|vessel\n(verb)|ride"), T("\xc3\x84pfel|1\n-|apples"),
                        T("apple pie|1\n-|pie"), T("apple|2\n-|fruit"), T("zebra|1\n-|z\n-|dropped"), T("plain"),
                        T("ship|1\n-|twin")},
                       T(""));
  doc.encoding = T("ISO8859-1");
  doc.list.mark_changed();
  thesaurus_file_result r = save_thesaurus_pair(tpath("out.dat"), doc.list, doc.encoding, host_);
  ASSERT_EQ(r.status, thesaurus_file_status::ok);
  // Offsets: 3 for the mark and 6 for "UTF-8\n" put ship at 9, and its 45 bytes put Äpfel at 54.
  // apple, declared with 2 meanings but holding one, gets an empty line (17 bytes, so zebra is at
  // 107). zebra's meaning beyond its count of 1 is not written.
  const std::string dat = kBom +
                          "UTF-8\n"
                          "ship|3\n(noun)|boat\n(noun)|vessel\n(verb)|ride\n"  // at 9
                          "\xc3\x84pfel|1\n-|apples\n"                         // 54
                          "apple pie|1\n-|pie\n"                               // 72
                          "apple|2\n-|fruit\n\n"                               // 90
                          "zebra|1\n-|z\n"                                     // 107
                          "plain\n"                                            // 119
                          "ship|1\n-|twin\n";                                  // 125
  EXPECT_EQ(read_bytes("out.dat"), dat);
  // Encoding, entry count 7, then lines sorted by head word bytes. "apple" comes before "apple
  // pie" although "|" sorts after a space. Both ship entries are kept, the earlier first. Ä (C3)
  // sorts after z.
  EXPECT_EQ(read_bytes("out.idx"),
            "UTF-8\n7\n"
            "119\n"  // no "|": no head word, first
            "apple|90\napple pie|72\nship|9\nship|125\nzebra|107\n\xc3\x84pfel|54\n");
  EXPECT_EQ(doc.list.path(), tpath("out.dat"));
  EXPECT_FALSE(doc.list.changed());
  // The saved encoding replaces the ISO8859-1 one.
  EXPECT_EQ(doc.encoding, T("UTF-8"));
  EXPECT_EQ(r.dat_size, static_cast<int64_t>(dat.size()));
  EXPECT_EQ(to_utf8(r.status_text).rfind("OK. (idx:", 0), 0u);
  // Saving changes no entry.
  EXPECT_EQ(doc.list.entry(4), T("zebra|1\n-|z\n-|dropped"));
  // No temporary file is left beside the pair.
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"out.dat", "out.idx"}));
}

TEST_F(ThesaurusFileTest, SaveRefusesAnEmptyThesaurus) {
  thesaurus_state doc;
  thesaurus_file_result r = save_thesaurus_pair(tpath("out.dat"), doc.list, doc.encoding, host_);
  EXPECT_EQ(r.status, thesaurus_file_status::no_entries);
  EXPECT_EQ(r.title, T("Warning!"));
  EXPECT_EQ(r.message, T("No synonyms found."));
  // Nothing is written at all.
  EXPECT_TRUE(folder_names().empty());
}

TEST_F(ThesaurusFileTest, EscapeDuringSaveKeepsTheOldPairAndTheChangedFlag) {
  write_bytes("t.dat", "OLD DAT");
  write_bytes("t.idx", "OLD IDX");
  thesaurus_state doc = previous();
  doc.list.append(T("new|1\n-|y"));
  // Escape at the first poll stops the save before it replaces either file.
  host_.escape_at_poll = 1;
  thesaurus_file_result r = save_thesaurus_pair(tpath("t.dat"), doc.list, doc.encoding, host_);
  EXPECT_EQ(r.status, thesaurus_file_status::aborted);
  EXPECT_EQ(read_bytes("t.dat"), "OLD DAT");
  EXPECT_EQ(read_bytes("t.idx"), "OLD IDX");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"t.dat", "t.idx"}));
  EXPECT_TRUE(doc.list.changed());
  EXPECT_EQ(doc.list.path(), T("/elsewhere/old.dat"));
  EXPECT_EQ(host_.status, T("Aborted."));
  EXPECT_FALSE(host_.running);
}

TEST_F(ThesaurusFileTest, FailedSaveNamesTheFileAndKeepsTheOldPair) {
  write_bytes("t.dat", "OLD DAT");
  write_bytes("t.idx", "OLD IDX");
  // A read-only folder makes the save's writes fail.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  const text_t target = tpath("t.dat");
  // The checks are gathered into the one bool the lambda returns, which run_without_write_access
  // hands back.
  const bool held = test_support::run_without_write_access([&] {
    thesaurus_state doc = previous();
    headless_long_job_host host;
    thesaurus_file_result r = save_thesaurus_pair(target, doc.list, doc.encoding, host);
    return r.status == thesaurus_file_status::write_failed && r.title == T("Error!") && !r.failed_path.empty() &&
           r.message.find(r.failed_path) != text_t::npos && doc.list.changed() &&
           doc.list.path() == T("/elsewhere/old.dat") && host.status == T("Aborted.") && !host.running;
  });
  EXPECT_TRUE(held);
  EXPECT_EQ(read_bytes("t.dat"), "OLD DAT");
  EXPECT_EQ(read_bytes("t.idx"), "OLD IDX");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"t.dat", "t.idx"}));
}

// The .dat cannot replace its old file after the new .idx has, and the old
// .idx cannot be put back: the message says what each name holds.
TEST_F(ThesaurusFileTest, DoubleFaultSaysWhatEachFileHolds) {
  const std::string kOldDat = "UTF-8\nold|0\n";
  write_bytes("t.dat", kOldDat);
  write_bytes("t.idx", "OLD IDX");
  thesaurus_state doc = previous();
  // Renames 1 and 2 fail: the .dat's, after the new .idx is in place, and the one that would put
  // the old .idx back.
  file_inject_fault(file_fault::rename, 1, 2);  // the .dat's rename and the put-back
  thesaurus_file_result r = save_thesaurus_pair(tpath("t.dat"), doc.list, doc.encoding, host_);
  file_clear_faults();
  EXPECT_EQ(r.status, thesaurus_file_status::write_failed);
  EXPECT_TRUE(doc.list.changed());
  EXPECT_EQ(read_bytes("t.dat"), kOldDat);
  // The new .idx: old|9 points past the 3-byte mark and "UTF-8\n" of the .dat that was never put
  // in place.
  EXPECT_EQ(read_bytes("t.idx"), "UTF-8\n1\nold|9\n");
  EXPECT_EQ(read_bytes("t.idx.old"), "OLD IDX");
  std::vector<std::string> names = folder_names();
  ASSERT_EQ(names.size(), 4u);
  // The journal keeps a name starting ".t.dat.saving", 21 bytes long, for the next load to find.
  EXPECT_TRUE(names[0].starts_with(".t.dat.saving") && names[0].size() == 21) << names[0];  // the journal stays
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
            (std::vector<std::string>{"t.dat", "t.idx", "t.idx.old"}));
  EXPECT_EQ(r.message, T("Can't write the file:\n") + tpath("t.dat") +
                           T("\n\nThe thesaurus was not saved. The .dat file is unchanged, but the .idx file "
                             "beside it is the new one:\n") +
                           tpath("t.idx") + T("\n\nThe old .idx file is kept as:\n") + tpath("t.idx.old") +
                           T("\n\nThe next time the thesaurus is opened, the old pair is put back."));
  // The next load puts the old .idx back and says so.
  thesaurus_state reopened;
  headless_long_job_host host;
  ASSERT_EQ(load_thesaurus_pair(tpath("t.dat"), host, reopened.list, reopened.encoding).status,
            thesaurus_file_status::ok);
  // The reopening load puts the old .idx back from t.idx.old and removes the journal.
  EXPECT_EQ(read_bytes("t.idx"), "OLD IDX");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"t.dat", "t.idx"}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(to_utf8(host.messages[0]).find("The save is undone: the .dat and .idx files on disk are the pair as it "
                                           "was before that save."),
            std::string::npos);

  // One fault only: the old .idx goes back and the message says so.
  file_inject_fault(file_fault::rename, 1, 1);
  r = save_thesaurus_pair(tpath("t.dat"), doc.list, doc.encoding, host_);
  file_clear_faults();
  EXPECT_EQ(r.status, thesaurus_file_status::write_failed);
  EXPECT_EQ(r.failed_path, tpath("t.dat"));
  EXPECT_NE(to_utf8(r.message).find("the old files are kept"), std::string::npos);
  EXPECT_EQ(read_bytes("t.idx"), "OLD IDX");
  EXPECT_EQ(read_bytes("t.dat"), kOldDat);
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"t.dat", "t.idx"}));
}

// A thesaurus read one byte per character comes back as UTF-8 and says so.
TEST_F(ThesaurusFileTest, LatinOneThesaurusIsSavedAsUtf8) {
  write_bytes("l.dat", "ISO8859-1\nna\xefve|1\n(adj)|innocent\n");
  thesaurus_state doc;
  ASSERT_EQ(load_thesaurus_pair(tpath("l.dat"), host_, doc.list, doc.encoding).status, thesaurus_file_status::ok);
  ASSERT_EQ(save_thesaurus_pair(tpath("u.dat"), doc.list, doc.encoding, host_).status, thesaurus_file_status::ok);
  EXPECT_EQ(read_bytes("u.dat"), kBom + "UTF-8\nna\xc3\xafve|1\n(adj)|innocent\n");
  // The ï, one byte E9 in the Latin-1 file, is two bytes in UTF-8, and the only entry sits at
  // offset 9.
  EXPECT_EQ(read_bytes("u.idx"), "UTF-8\n1\nna\xc3\xafve|9\n");
}

}  // namespace

namespace {

// A save killed anywhere leaves, once the thesaurus is opened again, its two
// files and nothing else: the .idx always the one of the .dat beside it.
TEST_F(ThesaurusFileTest, KilledSaveLeavesAWholePairAndNothingElse) {
  std::string old_dat = "UTF-8\n";
  // Twenty entries and no mark; the load below makes the .idx that old_idx then holds.
  for (int i = 0; i < 20; ++i) old_dat += "word" + std::to_string(i) + "|1\n-|synonym\n";
  // new_pair tells whether reopening should find the saved pair (21 entries) or the old one (20).
  // From the first rename on, the reopening load completes the new pair and reports it in one
  // message; before that, the old files stand and nothing is said.
  const struct {
    const char* name;
    test_support::kill_point where;
    bool new_pair;
  } points[] = {
      {"while the .dat is written", {commit_point::temporaries_complete, 5}, false},
      {"both files written, nothing replaced", {commit_point::temporaries_complete}, false},
      {"between the two renames", {commit_point::first_replaced}, true},
      {"after both renames", {commit_point::second_replaced}, true},
  };
  for (const auto& p : points) {
    // Each kill point is run both with and without named temporaries.
    for (const bool named : {false, true}) {
      const std::string name = std::string(p.name) + (named ? ", named temporaries" : "");
      write_bytes("t.dat", old_dat);
      // Removing the .idx lets each round's load make it afresh.
      std::remove(path("t.idx").c_str());
      thesaurus_state doc;
      ASSERT_EQ(load_thesaurus_pair(tpath("t.dat"), host_, doc.list, doc.encoding).status, thesaurus_file_status::ok);
      const std::string old_idx = read_bytes("t.idx");
      doc.list.append(T("added|1\n-|new"));
      // run_killed_at returns an empty string when the run went as planned.
      ASSERT_EQ(test_support::run_killed_at(p.where, named,
                                            [&] { save_thesaurus_pair(tpath("t.dat"), doc.list, doc.encoding, host_); }),
                "")
          << name;
      thesaurus_state reopened;
      headless_long_job_host host;
      ASSERT_EQ(load_thesaurus_pair(tpath("t.dat"), host, reopened.list, reopened.encoding).status,
                thesaurus_file_status::ok)
          << name;
      EXPECT_EQ(reopened.list.count(), p.new_pair ? 21 : 20) << name;
      EXPECT_EQ(host.messages.size(), p.new_pair ? 1u : 0u) << name;
      if (p.new_pair) {
        EXPECT_NE(read_bytes("t.idx").find("added|"), std::string::npos) << name;
      } else {
        EXPECT_EQ(read_bytes("t.idx"), old_idx) << name;
      }
      // Whatever the kill point, reopening leaves no journal or temporary behind.
      EXPECT_EQ(folder_names(), (std::vector<std::string>{"t.dat", "t.idx"})) << name;
    }
  }
}

}  // namespace
