/*
 * Checks the thesaurus editing tools on small in-memory documents whose entries are a header line
 * such as "ship|2" followed by meaning lines. The pure text helpers are driven by tables of input
 * and expected output. The document-level tools run on a list_document with a
 * headless_long_job_host; the host's status and running flag let a test read progress, and
 * abort_answer and escape_at_poll let it script an abort. The duplicates tool needs two calls in
 * order: scan_thesaurus_duplicates builds the rows and merge_thesaurus_duplicates consumes them.
 * Many tests also check that an aborted or refused run leaves the entries exactly as given.
 */
#include "editors/thesaurus/thesaurus_tools.h"

#include "common/format.h"
#include "common/long_job.h"
#include "editors/thesaurus/thesaurus_entry.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds a list_document whose entries are exactly the given ones, in the given order, so each
// test starts from a known list.
list_document doc_of(std::vector<text_t> entries) {
  list_document d;
  d.replace_all(std::move(entries), u"");
  return d;
}

// Returns a sorted copy so two entry lists compare as multisets; duplicates are kept, so a lost or
// doubled entry still makes the comparison fail.
std::vector<text_t> sorted(std::vector<text_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// ---- Spaces ---------------------------------------------------------------------------

TEST(ThesaurusSpaces, TidiesUntilNoInvalidSpaceIsLeft) {
  struct row {
    text_t in, out;
  };
  // Each row pairs an entry with its tidied form. Spaces around each bar, at line ends and at the
  // start of meaning lines are removed, so " boat | vessel " becomes "boat|vessel". A leading
  // space on the header line is not removed.
  const std::vector<row> rows = {
      {u"ship|2\n boat | vessel \n-|  craft", u"ship|2\nboat|vessel\n-|craft"},
      {u" ship|1\nboat   ", u" ship|1\nboat"},  // a leading space stays
      {u"a|1\nb    |   c", u"a|1\nb|c"},
      {u"a|1\nb", u"a|1\nb"},
  };
  // A failing row is reported with its input, converted by to_utf8.
  for (const row& r : rows) EXPECT_EQ(tidy_thesaurus_spaces(r.in), r.out) << to_utf8(r.in);
}

TEST(ThesaurusSpaces, FixesChangedEntriesOnceAndCanBeUndone) {
  // Only the first entry has spaces to tidy, so count is 1 and the status reads Fixed words:1,
  // while "big|1\nlarge" is left alone.
  list_document d = doc_of({u"ship|2\n boat | vessel \n-|  craft", u"big|1\nlarge"});
  headless_long_job_host host;
  const thesaurus_tool_result r = fix_thesaurus_entry_spaces(d, u",", host);
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(d.entries()[0], u"ship|2\nboat|vessel\n-|craft");
  EXPECT_EQ(host.status, u"Fixed words:1");
  // running is false once the tool returns, so the job has been ended on the host.
  EXPECT_FALSE(host.running);
  // A single undo restores the untidied entry, so the whole fix is one undoable step.
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.entries()[0], u"ship|2\n boat | vessel \n-|  craft");
}

TEST(ThesaurusSpaces, StopsAtAnEmptyWordOrMeaningWithNoChange) {
  struct row {
    std::vector<text_t> entries;
    text_t status;
  };
  // Status numbers are 1-based. A meaning that tidies to nothing, a meaning line missing under the
  // header's count (c|2 with one line), an empty word after the "-|" marker, and a blank header
  // word (reported as Synonym) each abort the tool.
  const std::vector<row> rows = {
      {{u"a|1\n b ", u"c|2\nd\n  "}, u"Null word at Line:2 Meaning:2 Aborted."},
      {{u"a|1\n b ", u"c|2\nd"}, u"Null word at Line:2 Meaning:2 Aborted."},  // a missing line
      {{u"a|1\n-|"}, u"Null word at Line:1 Meaning:1 Aborted."},
      {{u" |1\nb"}, u"Null word at Line:1 Synonym Aborted."},
  };
  for (const row& r : rows) {
    list_document d = doc_of(r.entries);
    headless_long_job_host host;
    EXPECT_TRUE(fix_thesaurus_entry_spaces(d, u",", host).aborted);
    EXPECT_EQ(host.status, r.status);
    // The abort happens before any change is made. Even the first entry, whose " b " would have
    // been tidied, stays as given.
    EXPECT_EQ(d.entries(), r.entries);
  }
}

TEST(ThesaurusSpaces, NothingToFixAndEmptyThesaurusAreReported) {
  list_document d = doc_of({u"a|1\nb"});
  headless_long_job_host host;
  // The same host serves both calls: a document with nothing to tidy and an empty document get
  // different messages.
  EXPECT_EQ(fix_thesaurus_entry_spaces(d, u",", host).message, u"No spaces to fix found!");
  list_document empty;
  EXPECT_EQ(fix_thesaurus_entry_spaces(empty, u",", host).message, u"No synonyms found.");
}

// ---- Sort and Deduplicate ---------------------------------------------------------------

TEST(ThesaurusMeanings, RebuildsSortedOrDeduplicated) {
  struct row {
    text_t in;
    bool sort, unduplicate;
    text_t out;
  };
  // Deduplication keeps the last copy of each meaning and compares with case. So a, b, a, c, a
  // becomes b, c, a, while a and A both stay. The header is rewritten as word and the number of
  // meaning lines written: "ship" becomes "ship|0", a third field is dropped, and blank meaning
  // lines are skipped.
  const std::vector<row> rows = {
      {u"w|5\na\nb\na\nc\na", false, true, u"w|3\nb\nc\na"},
      {u"w|2\na\nA", false, true, u"w|2\na\nA"},
      {u"w|3\na\nA\na", false, true, u"w|2\nA\na"},  // repeats split by another case still found
      {u"w|3\nb\nA\nc", true, false, u"w|3\nA\nb\nc"},
      {u"ship|3|x\nb\na", true, false, u"ship|2\na\nb"},  // extra fields dropped, count follows the lines
      {u"ship", true, false, u"ship|0"},
      {u"w|4\na\n\n\nb", false, true, u"w|2\na\nb"},  // empty meanings are not written nor counted
  };
  for (const row& r : rows) EXPECT_EQ(rebuild_thesaurus_meanings(r.in, r.sort, r.unduplicate), r.out) << to_utf8(r.in);
}

TEST(ThesaurusMeanings, DeduplicateCountsChangedEntriesAndSortAsksFirst) {
  // Only entry w repeats a meaning, so the status counts one changed entry, and the repeated a
  // keeps its last place.
  list_document d = doc_of({u"w|3\na\nb\na", u"v|1\nx"});
  headless_long_job_host host;
  thesaurus_tool_result r = sort_or_unduplicate_thesaurus_meanings(d, false, true, host);
  EXPECT_EQ(host.status, u"Unduplicated synonyms meanings:1");
  EXPECT_EQ(d.entries()[0], u"w|2\nb\na");

  list_document s = doc_of({u"w|2\nb\na"});
  headless_long_job_host no;
  // Sorting asks the host first, unlike deduplication. With abort_answer set to 7 the run ends
  // aborted, the entry keeps its unsorted order and the status reads Aborted.
  no.abort_answer = 7;
  r = sort_or_unduplicate_thesaurus_meanings(s, true, false, no);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(s.entries()[0], u"w|2\nb\na");
  EXPECT_EQ(no.status, u"Aborted.");
}

// ---- Clean up symbols -----------------------------------------------------------------

TEST(ThesaurusCleanSymbols, ChangesMeaningLinesByTheOptions) {
  struct row {
    text_t in;
    clean_symbols_options options;
    text_t out;
    // worked defaults to true, so only the unbalanced-bracket row expects the call to report
    // failure.
    bool worked = true;
  };
  // With only the third flag set, parenthesised groups are removed and the spaces and bars around
  // them stay, so "(a) b (c)d" gives " b d".
  const clean_symbols_options brackets{false, false, true};
  // The last two rows show the other flags. The second flag turns bars into spaces, and with the
  // first flag also set the leading "-" marker is dropped as well.
  const std::vector<row> rows = {
      {u"(noun)|ship (vessel)|boat", brackets, u"|ship |boat"},
      {u"(a)(b|c", brackets, u"(a)(b|c", false},  // unbalanced: unchanged
      {u"a)b(", brackets, u"a)b("},        // balanced but closed first: ends
      {u"x)(y)(z", brackets, u"x)(y)(z"},
      {u"(a) b (c)d", brackets, u" b d"},
      {u"-|boat|vessel", {true, true, false}, u"boat vessel"},
      {u"-|boat|vessel", {false, true, false}, u"- boat vessel"},
  };
  for (const row& r : rows) {
    // worked is preset to false, so a row that expects true proves the call sets it.
    bool worked = false;
    EXPECT_EQ(clean_thesaurus_meaning(r.in, r.options, worked), r.out) << to_utf8(r.in);
    EXPECT_EQ(worked, r.worked) << to_utf8(r.in);
  }
}

TEST(ThesaurusCleanSymbols, AnEmptiedMeaningStopsWithNoChangeAndSelectsTheEntry) {
  // The second entry's second meaning "(noun)" is emptied by bracket removal. The tool then
  // aborts, names Line:2 Meaning:2, selects that entry (index 1) and leaves both entries
  // unchanged, including the first one it could have cleaned.
  const std::vector<text_t> entries = {u"a|1\n(noun)|b", u"c|2\n(noun)|d\n(noun)"};
  list_document d = doc_of(entries);
  headless_long_job_host host;
  EXPECT_TRUE(clean_thesaurus_entry_symbols(d, {false, false, true}, u",", host).aborted);
  EXPECT_EQ(host.status, u"Null meaning at Line:2 Meaning:2! Aborted.");
  EXPECT_EQ(d.selected(), 1);
  EXPECT_EQ(d.entries(), entries);

  // With options passed as {}, the counted meaning loses its bracket group and its bars become
  // spaces. The "extra" line beyond the header's count of 1 is not kept.
  list_document ok = doc_of({u"a|1\n(noun)|b|c\nextra"});
  EXPECT_TRUE(clean_thesaurus_entry_symbols(ok, {}, u",", host).changed);
  EXPECT_EQ(ok.entries()[0], u"a|1\n b c");
}

// ---- Sort on numbers --------------------------------------------------------------------

TEST(ThesaurusSortOnNumbers, OrdersByCountThenFoldedWord) {
  // z claims 10 meanings over a single line. The order goes by the header's count field, not the
  // lines: z|10 comes after a|9, and for equal counts the folded word decides, so "b" comes before
  // "Été" (folded "ete").
  list_document d = doc_of({u"z|10\n" + std::u16string(9, u'x'), u"\u00c9t\u00e9|2\na\nb", u"b|2\na\nb", u"a|9\nq",
                            u"ete|1\nx"});
  d.set_checked(0, true);
  headless_long_job_host host;
  sort_thesaurus_on_meaning_count(d, u",", host);
  ASSERT_EQ(d.count(), 5);
  EXPECT_EQ(thesaurus_header(d.entries()[0]), u"ete|1");
  EXPECT_EQ(thesaurus_header(d.entries()[1]), u"b|2");
  EXPECT_EQ(thesaurus_header(d.entries()[2]), u"\u00c9t\u00e9|2");
  EXPECT_EQ(thesaurus_header(d.entries()[3]), u"a|9");
  EXPECT_EQ(thesaurus_header(d.entries()[4]), u"z|10");
  // The sort clears every check mark, including the one set on entry 0.
  EXPECT_EQ(d.checked_count(), 0);
  EXPECT_FALSE(host.running);
}

// Lists of every kind of tie sort as their made keys do (the count field
// padded to ten units, then the folded word; equal keys by the whole entry,
// equal entries in their order), and Undo and Redo give back both orders.
TEST(ThesaurusSortOnNumbers, EveryKindOfTieSortsAsTheMadeKeysAndUndoesExactly) {
  // Three lists of ties. The first has identical and case-variant entries, the second count fields
  // of every shape (empty, missing, leading zeros, signed, non-digit, over ten digits), and the
  // third non-Latin words, a supplementary-plane character and prefixes of one another.
  const std::vector<std::vector<text_t>> cases = {
      {u"b|2\nx\ny", u"a|2\nx\ny", u"b|2\nx\ny", u"B|2\nz\ny", u"b|2\nx\nw", u"\u00e1|2\nq\nr", u"a|2\nx\ny"},
      {u"w|10", u"w|9", u"w|100", u"w|09", u"w|", u"w", u"w|1|2", u"w|x", u"w|-1", u"w|12345678901", u"w|02345678901"},
      {u"\u03b1\u03bd\u03b1\u03c0\u03b1\u03c1\u03b1|1\nx", u"\u0391\u039d\u0391\u03a0\u0391|1\nx",
       u"\u03b1\u03bd\u03b1|1\nx", u"\u4e2d\u6587\u5b57|1\nx", u"\u4e2d\u6587|1\nx", u"\U0001F600|1\nx", u"\uffff|1\nx",
       u"|1\nx", u"abc|1\nx",
       u"abd|1\nx", u"ab|1\nx", u"abcdefgh|1\nx", u"abcdefgi|1\nx"},
  };
  for (const std::vector<text_t>& entries : cases) {
    SCOPED_TRACE(to_utf8(entries[0]));
    std::vector<text_t> expected = entries;
    // Rebuilds the expected key. The count field is the text between the first and second bar,
    // left-padded with zeros and cut to its last ten units. So "w|9" gives "0000000009w", "w|-1"
    // gives "00000000-1w" (first, as '-' is below '0'), and both "w|12345678901" and
    // "w|02345678901" give "2345678901w". A header with no bar has an empty field and its whole
    // text as word.
    const auto key = [](const text_t& e) {
      const text_view header = thesaurus_header(e);
      const size_t bar = header.find(u'|');
      text_view field = bar == text_view::npos ? text_view() : header.substr(bar + 1);
      field = field.substr(0, field.find(u'|'));
      const text_t padded = u"0000000000" + text_t(field);
      return padded.substr(padded.size() - 10) + fold_accents_lowercase(header.substr(0, bar));
    };
    std::stable_sort(expected.begin(), expected.end(), [&](const text_t& a, const text_t& b) {
      const text_t ka = key(a), kb = key(b);
      // Equal keys are ordered by the whole entry text; stable_sort keeps identical entries in
      // their original order.
      return ka != kb ? ka < kb : a < b;
    });
    list_document d = doc_of(entries);
    // A check mark and a selection are set so that Undo can be shown to restore them along with
    // the order.
    d.set_checked(1, true);
    d.select(2);
    headless_long_job_host host;
    sort_thesaurus_on_meaning_count(d, u",", host);
    EXPECT_EQ(d.entries(), expected);
    // Two rounds show that Undo and Redo can be repeated. Each Redo gives the sorted order back
    // with the check marks cleared again.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(d.undo());
      EXPECT_EQ(d.entries(), entries);
      EXPECT_TRUE(d.is_checked(1));
      EXPECT_EQ(d.checked_count(), 1);
      EXPECT_EQ(d.selected(), 2);
      ASSERT_TRUE(d.redo());
      EXPECT_EQ(d.entries(), expected);
      EXPECT_EQ(d.checked_count(), 0);
    }
  }
}

TEST(ThesaurusSortOnNumbers, EscapeNeverDuplicatesOrDropsAnEntry) {
  const std::vector<text_t> entries = {u"c|2\na\nb", u"b|1\na", u"a|3\na\nb\nc", u"d|0"};
  // Escape is raised at each of the first eight polls in turn. Whether the sort stops or finishes,
  // the result must hold the same entries, none doubled or lost.
  for (int64_t at = 1; at <= 8; ++at) {
    list_document d = doc_of(entries);
    headless_long_job_host host;
    host.escape_at_poll = at;
    sort_thesaurus_on_meaning_count(d, u",", host);
    EXPECT_EQ(sorted(d.entries().to_vector()), sorted(entries)) << at;
  }
}

// ---- Combine ------------------------------------------------------------------------------

TEST(ThesaurusCombine, AddsTheReverseEntriesSortedIgnoringCase) {
  // Each meaning gains an entry of its own. Its meanings are the source entry's list with the
  // meaning itself replaced in place by the headword, so big's large and huge give
  // "huge|2\nlarge\nbig". none|0 adds nothing, so 3 entries are new, and the result is sorted by
  // word.
  list_document d = doc_of({u"small|1\nlittle", u"big|2\nlarge\nhuge", u"none|0"});
  headless_long_job_host host;
  const thesaurus_tool_result r = combine_thesaurus_synonyms(d, host);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(d.entries(), (std::vector<text_t>{u"big|2\nlarge\nhuge", u"huge|2\nlarge\nbig", u"large|2\nbig\nhuge",
                                             u"little|1\nsmall", u"none|0", u"small|1\nlittle"}));
  EXPECT_EQ(host.status, u"New synonyms:3");
}

TEST(ThesaurusCombine, RefusesEntriesThatAreNotSimpleBeforeAnyChange) {
  // A bracket group, a "-|" marker or a parenthesised part in a meaning each make the tool refuse
  // before anything changes.
  for (const text_t& bad : {text_t(u"w|1\n(noun)|a"), text_t(u"w|1\n-|a"), text_t(u"w|1\na (x)")}) {
    const std::vector<text_t> entries = {u"a|1\nb", bad};
    list_document d = doc_of(entries);
    headless_long_job_host host;
    const thesaurus_tool_result r = combine_thesaurus_synonyms(d, host);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.message.substr(0, 26), u"Basic combine doesn't acce");
    EXPECT_EQ(d.entries(), entries);
  }
}

// Every new entry repeats its entry's meanings: 100 meanings beside a 1 MB
// line would make 100 copies of that line. The size is known before any
// entry is built; the same shape with short lines combines.
TEST(ThesaurusCombine, RefusesAResultThatWouldMultiplyALongEntry) {
  // Builds one entry of 100 meanings: one line of the given length, then m1 to m99.
  auto entry_of = [](size_t long_line) {
    text_t e = u"word|100\n" + text_t(long_line, u'x');
    for (int k = 1; k < 100; ++k) e += u"\nm" + string_from_int(k);
    return e;
  };
  struct row {
    size_t long_line;
    bool refused;
  };
  // 1 << 20 is 1048576 units, refused up front. With 16-unit lines, b from "a|1\nb" and the 100
  // meanings of word give 101 new entries, and 2 + 101 = 103 entries in all.
  for (const row& k : {row{1 << 20, true}, row{16, false}}) {
    SCOPED_TRACE(k.long_line);
    const std::vector<text_t> entries = {u"a|1\nb", entry_of(k.long_line)};
    list_document d = doc_of(entries);
    headless_long_job_host host;
    const thesaurus_tool_result r = combine_thesaurus_synonyms(d, host);
    EXPECT_EQ(r.aborted, k.refused);
    if (k.refused) {
      EXPECT_EQ(r.message.substr(0, 28), u"Combine would add more than ");
      EXPECT_NE(r.message.find(u"Nothing was changed."), text_t::npos);
      EXPECT_EQ(d.entries(), entries);
    } else {
      EXPECT_EQ(r.count, 101);
      EXPECT_EQ(d.count(), 103);
    }
  }
}

TEST(ThesaurusCombine, EscapeLeavesTheEntriesAsTheyWere) {
  // Escape at any of the first six polls aborts, and the list stays as given, so combine builds
  // everything before it changes the document.
  const std::vector<text_t> entries = {u"a|1\nb", u"c|1\nd", u"e|1\nf"};
  for (int64_t at = 1; at <= 6; ++at) {
    list_document d = doc_of(entries);
    headless_long_job_host host;
    host.escape_at_poll = at;
    const thesaurus_tool_result r = combine_thesaurus_synonyms(d, host);
    EXPECT_TRUE(r.aborted) << at;
    EXPECT_EQ(d.entries(), entries) << at;
  }
}

// ---- Duplicates -----------------------------------------------------------------------------

thesaurus_tool_result scan_and_merge(list_document& d) {
  headless_long_job_host host;
  thesaurus_duplicates_scan s = scan_thesaurus_duplicates(d, host);
  return merge_thesaurus_duplicates(d, std::move(s), u",", host);
}

TEST(ThesaurusDuplicates, ListsGroupsOfOneWordComparedWithCase) {
  // Words are grouped by exact text, so "Ship" and "shipx" stay out of the group of "ship". Each
  // row gives the header, the 0-based position and the first meaning as preview; single entries
  // such as "lone" give no row.
  list_document d = doc_of({u"ship|1\nboat", u"Ship|1\nx", u"ship|2\nvessel\nboat", u"shipx|1\ny", u"lone"});
  headless_long_job_host host;
  const thesaurus_duplicates_scan s = scan_thesaurus_duplicates(d, host);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].header, u"ship|1");
  EXPECT_EQ(s.rows[0].position, 0);
  EXPECT_EQ(s.rows[0].preview, u"boat");
  EXPECT_EQ(s.rows[1].header, u"ship|2");
  EXPECT_EQ(s.rows[1].position, 2);
}

TEST(ThesaurusDuplicates, MergesEachGroupIntoItsFirstRow) {
  struct row {
    std::vector<text_t> in, out;
  };
  // A merged group is put at its first member's place, with its meanings merged without repeats
  // and in sorted order, and the count rewritten. For example x,y + y,z + w,x gives w,x,y,z, so
  // a|4 comes before b, and the later members are removed.
  const std::vector<row> rows = {
      {{u"ship|1\nboat", u"ship|1\nboat"}, {u"ship|1\nboat"}},
      {{u"ship|1\nboat", u"ship|2\nvessel\nboat"}, {u"ship|2\nboat\nvessel"}},
      {{u"a|2\nx\ny", u"b|1\nq", u"a|2\ny\nz", u"a|2\nw\nx"}, {u"a|4\nw\nx\ny\nz", u"b|1\nq"}},
      {{u"Ship|1\nx", u"ship|1\ny"}, {u"Ship|1\nx", u"ship|1\ny"}},
  };
  for (const row& r : rows) {
    list_document d = doc_of(r.in);
    scan_and_merge(d);
    EXPECT_EQ(d.entries(), r.out) << to_utf8(r.in[0]);
  }
}

TEST(ThesaurusDuplicates, EscapeDuringTheMergeNeitherStopsItNorLosesAnEntry) {
  // Escape is raised at each of the first four polls in turn. The merge neither aborts nor changes
  // its result: a|1 x and y merge into a|2, and the second a|1 x adds nothing new.
  const std::vector<text_t> entries = {u"a|1\nx", u"b|1\nq", u"a|1\ny", u"a|1\nx"};
  for (int64_t at = 1; at <= 4; ++at) {
    list_document d = doc_of(entries);
    headless_long_job_host scan_host;
    thesaurus_duplicates_scan s = scan_thesaurus_duplicates(d, scan_host);
    headless_long_job_host host;
    host.escape_at_poll = at;
    EXPECT_FALSE(merge_thesaurus_duplicates(d, std::move(s), u",", host).aborted) << at;
    EXPECT_EQ(d.entries(), (std::vector<text_t>{u"a|2\nx\ny", u"b|1\nq"})) << at;
  }
}

TEST(ThesaurusDuplicates, AMergePastTheMeaningLimitChangesNothing) {
  // The meanings are all distinct, so the merge needs 60 + 41 = 101 meanings, one past the limit
  // of 100, and nothing is changed. With 40, the sum is exactly 100 and the merge goes ahead.
  text_t a = u"w|60", b = u"w|41";
  for (int i = 0; i < 60; ++i) a += u"\na" + string_from_int(i);
  for (int i = 0; i < 41; ++i) b += u"\nb" + string_from_int(i);
  const std::vector<text_t> entries = {a, u"k|1\nm", b};
  list_document d = doc_of(entries);
  const thesaurus_tool_result r = scan_and_merge(d);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.message, u"Found synonym with more than 100 meanings.");
  EXPECT_EQ(d.entries(), entries);

  b = u"w|40";
  for (int i = 0; i < 40; ++i) b += u"\nb" + string_from_int(i);
  list_document fits = doc_of({a, b});
  EXPECT_FALSE(scan_and_merge(fits).aborted);
  ASSERT_EQ(fits.count(), 1);
  EXPECT_EQ(thesaurus_meaning_count(thesaurus_header(fits.entries()[0])), 100);
}

// ---- Files -----------------------------------------------------------------------------------

class ThesaurusFiles : public test_support::temp_folder_test {
 protected:
  // Each test gets its own temporary folder; path() names a file inside it.
  ThesaurusFiles() : temp_folder_test("vx_thestools") {}
};

TEST_F(ThesaurusFiles, ExtractsInBothLayouts) {
  list_document d = doc_of({u"ship|2\n-|boat|vessel\n(noun)|ship|craft", u"none|0"});
  headless_long_job_host host;
  // Both layouts start with the UTF-8 byte order mark and write "word:" and a blank line for each
  // entry. In the plain layout, meaning lines are written as stored. In the book layout, bars
  // become ", ", the "-|" marker is dropped, lines end in ";" and the last in ".".
  extract_thesaurus(d, from_utf8(path("plain.txt")), false, u",", host);
  EXPECT_EQ(test_support::read_file(path("plain.txt")),
            "\xEF\xBB\xBFship:\n-|boat|vessel\n(noun)|ship|craft\n\nnone:\n\n");
  extract_thesaurus(d, from_utf8(path("book.txt")), true, u",", host);
  EXPECT_EQ(test_support::read_file(path("book.txt")), "\xEF\xBB\xBFship:\nboat, vessel;\n(noun), ship, craft.\n\nnone:\n\n");
  EXPECT_EQ(host.status.substr(0, 12), u"OK. (0.0 MB)");
}

TEST_F(ThesaurusFiles, AnAbortedOrFailedExtractionKeepsTheOldFile) {
  test_support::write_file(path("out.txt"), "old");
  list_document d = doc_of({u"a|1\nb", u"c|1\nd", u"e|1\nf"});
  headless_long_job_host host;
  // Escape at the second poll aborts the export. The old file keeps its contents, and the folder
  // holds only out.txt, so no partial file is left.
  host.escape_at_poll = 2;
  EXPECT_TRUE(extract_thesaurus(d, from_utf8(path("out.txt")), false, u",", host).aborted);
  EXPECT_EQ(test_support::read_file(path("out.txt")), "old");
  EXPECT_EQ(test_support::folder_names(path("")), std::vector<std::string>{"out.txt"});
  headless_long_job_host quiet;
  // The folder "missing" does not exist, so writing fails and the result carries the title Error!.
  const thesaurus_tool_result r = extract_thesaurus(d, from_utf8(path("missing/out.txt")), false, u",", quiet);
  EXPECT_EQ(r.message_title, u"Error!");
}

TEST_F(ThesaurusFiles, ExportsTheDuplicateRows) {
  // Rows are written after a DUPLICATES FOUND count line, each as header then preview, followed by
  // a blank line; the position is not written.
  const std::vector<thesaurus_duplicate_row> rows = {{u"ship|1", 0, u"boat"}, {u"ship|2", 2, u"vessel\nboat"}};
  ASSERT_TRUE(export_thesaurus_duplicates(rows, from_utf8(path("d.txt")), u","));
  EXPECT_EQ(test_support::read_file(path("d.txt")),
            "\xEF\xBB\xBF" "DUPLICATES FOUND:2\n\nship|1\nboat\n\nship|2\nvessel\nboat\n\n");
}

}  // namespace
