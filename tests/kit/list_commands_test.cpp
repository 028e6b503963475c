// Erase, Sort, Clone and Go to an end on a list document.
#include "kit/list_commands.h"

#include "common/dic_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The texts of three lists as their subsystems give theirs: dictionary
// entries (word, flags, tags), thesaurus entries keyed by their head word,
// and plain pairs.
const list_member_texts kDictionaryTexts{.none_found = u"No dictionary words found.",
                                         .none_selected = u"No dictionary word selected.",
                                         .changed_question = u"The Dictionary has been changed.\n\nContinue?",
                                         .erase_question = u"Really delete all dictionary words?",
                                         .sort_title = u"Sorting Dictionary...",
                                         .dictionary_entries = true};
// thesaurus_keys makes list_sort_key turn the first bar into a tab and makes the wordless test
// look only at the head before the bar.
const list_member_texts kThesaurusTexts{.none_found = u"No synonyms found.",
                                        .none_selected = u"No synonym selected.",
                                        .changed_question = u"The Thesaurus has been changed.\n\nContinue?",
                                        .erase_question = u"Really delete all synonyms?",
                                        .sort_title = u"Sorting Thesaurus...",
                                        .thesaurus_keys = true};
// Neither flag is set, so a bar stays as it is in the key; such an entry is wordless when its
// first line is empty, as in "\nright".
const list_member_texts kPairTexts{.none_found = u"No autocorrect words found.",
                                   .none_selected = u"No autocorrect word selected.",
                                   .changed_question = u"The Autocorrect List has been changed.\n\nContinue?",
                                   .erase_question = u"Really delete all autocorrect words?",
                                   .sort_title = u"Sorting Autocorrect List..."};

// Every document gets the same path, which Sort must keep and Erase must clear.
list_document document_of(std::vector<text_t> entries) {
  list_document doc;
  doc.replace_all(std::move(entries), u"/tmp/x.dic");
  return doc;
}

// Answers questions from a script and records them.
struct scripted_questions {
  // Answers are used front to back, one per question; the text and flags of each question are
  // recorded in the order asked.
  std::vector<int> answers;
  std::vector<text_t> asked;
  std::vector<int> flags;
  list_ask_fn fn() {
    // The lambda captures this, so the scripted_questions object must outlive every use of the
    // function it hands out.
    return [this](text_view, text_view text, int f) {
      asked.emplace_back(text);
      flags.push_back(f);
      // Once the script runs out, every further question gets 6, the answer the erase cases use
      // for Yes.
      if (answers.empty()) return 6;
      const int a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
  }
};

// Keys are lower-cased with accents removed, so "Éclair" and "eclair" both give "eclair", while ß
// is kept as it is and flags after the slash are lowered too. With the thesaurus flag, only the
// first bar becomes a tab: "a|b|c" gives "a\tb|c".
TEST(ListSortKey, AccentsCaseAndTheThesaurusBar) {
  struct key_case {
    const char16_t* entry;
    bool thesaurus;
    const char16_t* key;
  };
  const key_case cases[] = {
      {u"\u00c9clair", false, u"eclair"},
      {u"eclair", false, u"eclair"},
      {u"Stra\u00dfe/AB", false, u"stra\u00dfe/ab"},
      {u"\u00c0 la carte\nnoun", false, u"a la carte\nnoun"},
      {u"cat|2\nmeaning", true, u"cat\t2\nmeaning"},
      {u"a|b|c", true, u"a\tb|c"},
      {u"a|b", false, u"a|b"},
      {u"", true, u""},
  };
  for (const key_case& k : cases) {
    EXPECT_EQ(list_sort_key(k.entry, k.thesaurus), text_t(k.key)) << to_utf8(k.entry);
  }
}

TEST(ListSort, SortsByFoldedKeyClearsMarksAndSelection) {
  // Two identical "apple" entries and two accent forms of eclair check that equal keys are kept
  // side by side.
  list_document doc = document_of({u"eclair", u"apple", u"\u00c9clair", u"Banana", u"apple"});
  doc.set_checked(1, true);
  doc.select(3);
  doc.set_first_row(2);
  headless_long_job_host host;
  int label_refreshes = 0;
  // The label refresh is called once after the sort; by then the selection is already cleared and
  // the document is already marked changed.
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u",", [&] {
              ++label_refreshes;
              EXPECT_EQ(doc.selected(), -1);
              EXPECT_TRUE(doc.changed());
            }),
            list_command_result::done);
  EXPECT_EQ(label_refreshes, 1);
  ASSERT_EQ(doc.count(), 5);
  EXPECT_EQ(doc.entries()[0], u"apple");
  EXPECT_EQ(doc.entries()[1], u"apple");
  EXPECT_EQ(doc.entries()[2], u"Banana");
  // Equal keys: both forms, in either order.
  EXPECT_TRUE(std::is_permutation(doc.entries().begin() + 3, doc.entries().end(),
                                  std::vector<text_t>{u"eclair", u"\u00c9clair"}.begin()));
  EXPECT_EQ(doc.checked_count(), 0);
  EXPECT_TRUE(std::all_of(doc.checked().begin(), doc.checked().end(), [](uint8_t m) { return m == 0; }));
  EXPECT_EQ(doc.selected(), -1);
  // The page goes back to the top, whatever row it showed before the sort.
  EXPECT_EQ(doc.first_row(), 0);
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.path(), u"/tmp/x.dic");
  EXPECT_EQ(host.ends, 1);
  EXPECT_FALSE(host.running);
  // The status line begins "OK. " only after the job has finished.
  EXPECT_EQ(host.status.substr(0, 4), u"OK. ");
  EXPECT_EQ(host.total, 15);  // three passes of five entries
  // Undo gives back the order before the sort.
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(doc.entries(), (std::vector<text_t>{u"eclair", u"apple", u"\u00c9clair", u"Banana", u"apple"}));
}

TEST(ListSort, ThesaurusHeadWordBeforeLongerHeadWords) {
  // Keys are "cat food\t1…", "cat\t2…" and "cat-like\t1…". A tab (9) sorts below a space (32), and
  // a space sorts below '-' (45), so the bare head word "cat" comes first.
  list_document doc = document_of({u"cat food|1\nmeal", u"cat|2\nanimal\npet", u"Cat-like|1\nfeline"});
  headless_long_job_host host;
  ASSERT_EQ(sort_list_document(doc, kThesaurusTexts, host, u","), list_command_result::done);
  EXPECT_EQ(doc.entries()[0], u"cat|2\nanimal\npet");
  EXPECT_EQ(doc.entries()[1], u"cat food|1\nmeal");
  EXPECT_EQ(doc.entries()[2], u"Cat-like|1\nfeline");
}

// The head of a .dic such as Debian's de_DE.dic: TAB-indented comment lines
// (one of them a bare TAB) before the words.
TEST(ListSort, WordlessEntriesKeepTheirFileOrderOnTop) {
  std::vector<text_t> lines = {u"\tThis is the dictionary file", u"Zebra/N", u"\tVersion: 20161207", u"\t",
                               u"\u00c4bte/Nm", u"/AB", u"\tCopyright (C) 1999-2016", u"apfel\tpo:noun"};
  // After dic_line_to_entry, a leading tab becomes a newline (an empty word) and "apfel\tpo:noun"
  // becomes "apfel\npo:noun".
  for (text_t& line : lines) dic_line_to_entry(line);
  list_document doc = document_of(lines);
  headless_long_job_host host;
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::done);
  // The wordless lines, "/AB" among them, keep their file order at the top. "Äbte" folds to
  // "abte", which is below "apfel", and "Zebra" comes last.
  EXPECT_EQ(doc.entries(), (std::vector<text_t>{u"\nThis is the dictionary file", u"\nVersion: 20161207", u"\n", u"/AB",
                                              u"\nCopyright (C) 1999-2016", u"\u00c4bte/Nm", u"apfel\npo:noun",
                                              u"Zebra/N"}));
}

// Undo and Redo after a sort give back each order exactly, entry for entry:
// the comment lines kept on top, equal keys in their first order, the marks,
// selection and page of the list before the sort.
TEST(ListSort, UndoAndRedoGiveBackBothOrdersExactly) {
  // Index 2 and 7 both hold "apfel", and "äpfel" and "Apfel/N" sit close to them, so a stable tie
  // order is needed to restore this list exactly.
  std::vector<text_t> lines = {u"Zebra/N", u"\tVersion: 1", u"apfel", u"Apfel/N", u"\u00e4pfel", u"\t",
                               u"Birne", u"apfel", u"/AB", u"birne/X"};
  for (text_t& line : lines) dic_line_to_entry(line);
  list_document doc = document_of(lines);
  doc.set_checked(0, true);
  doc.set_checked(7, true);
  doc.select(6);
  doc.set_first_row(4);
  headless_long_job_host host;
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::done);
  // Ties on "apfel" keep their file order (index 2, 4, 7). "Apfel/N" folds to the longer "apfel/n"
  // and so follows them.
  const std::vector<text_t> sorted = {u"\nVersion: 1", u"\n",      u"/AB",   u"apfel", u"\u00e4pfel",
                                      u"apfel",        u"Apfel/N", u"Birne", u"birne/X", u"Zebra/N"};
  ASSERT_EQ(doc.entries(), sorted);
  // Three rounds of undo and redo show that the two snapshots can be swapped back and forth
  // without drift.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.entries(), lines);
    // The marks set at index 0 and 7 come back with the old order.
    EXPECT_EQ(doc.checked(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(doc.checked_count(), 2);
    EXPECT_EQ(doc.selected(), 6);
    EXPECT_EQ(doc.first_row(), 4);
    // The sort is the only step, so once it is undone nothing is left to undo.
    EXPECT_FALSE(doc.can_undo());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.entries(), sorted);
    EXPECT_EQ(doc.checked_count(), 0);
    EXPECT_EQ(doc.selected(), -1);
    EXPECT_EQ(doc.first_row(), 0);
    EXPECT_FALSE(doc.can_redo());
    EXPECT_TRUE(doc.changed());
  }
  // Sorting the sorted list again moves nothing, and Undo still gives it back.
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::done);
  EXPECT_EQ(doc.entries(), sorted);
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(doc.entries(), sorted);
}

// Lists of every kind of tie: each sorts as its made keys do (wordless
// entries first in their order, equal keys in their order), and Undo and
// Redo give back both orders entry for entry. The keys are compared eight
// coded bytes at a time (eight units of ASCII, four of Greek, two and a bit
// of CJK), so the cases tie up to and past each such step.
TEST(ListSort, EveryKindOfTieSortsAsTheMadeKeysAndUndoesExactly) {
  // Each Greek unit takes two UTF-8 bytes, so an eight-byte step covers four of them.
  const text_t greek = u"\u03b1\u03bd\u03b1\u03c0\u03b1\u03c1\u03b1\u03b3\u03c9\u03b3\u03ae";  // αναπαραγωγή
  const text_t cjk = u"\u4e2d\u6587\u5b57\u5178\u4e2d\u6587\u5b57\u5178";
  // A shared head of 40 units runs past several eight-byte steps before the entries differ.
  const text_t long_head(40, u'a');
  // A zero unit inside an entry checks that key comparison does not stop at it.
  const text_t nul(1, u'\0');
  struct sort_case {
    const char* name;
    const list_member_texts& texts;
    std::vector<text_t> entries;
  };
  const sort_case cases[] = {
      {"duplicates", kDictionaryTexts, {u"b", u"a", u"b", u"a/X", u"a", u"b", u"a", u"a/X", u"c", u"a"}},
      {"equal keys in case and accents", kDictionaryTexts,
       {u"\u00e9cole", u"Ecole", u"ecole", u"\u00c9COLE", u"\u00e8cole", u"ECOLE", u"ecolE"}},
      {"numbers as text", kDictionaryTexts,
       {u"10", u"9", u"100", u"1.5", u"-2", u"007", u"1e3", u"10/N", u"1 000", u"\u0661"}},
      {"Greek past four units", kDictionaryTexts,
       {greek + u"\u03c2", greek, u"\u0391\u039d\u0391\u03a0\u0391\u03a1\u0391\u0393\u03a9\u0393\u0397",
        greek + u"\u03b1", greek.substr(0, 4), greek.substr(0, 5), u"\u0386\u03bd\u03b1", greek.substr(0, 4) + u"a",
        greek}},
      {"CJK, surrogates and the last units", kDictionaryTexts,
       {cjk, cjk + u"\u4e00", cjk.substr(0, 3), cjk.substr(0, 3) + u"\uffff", u"\U0001F600x", u"\U0001F601",
        u"\uffff", u"\ufffd", u"\ud7ff", cjk + u"a", cjk}},
      {"zero units", kDictionaryTexts,
       {u"ab" + nul, u"ab", u"ab" + nul + nul, u"ab" + nul + u"c", u"abcdefgh" + nul, u"abcdefgh", nul + u"a",
        u"ab" + nul, u"abcdefgh" + nul + nul + nul + nul + nul + nul + nul + nul + u"x", u"abcdefgh" + nul}},
      {"long shared heads", kDictionaryTexts,
       {long_head + u"b", long_head + u"a", long_head, long_head + u"A", long_head + u"\u00e1", long_head + u"a/X",
        long_head.substr(0, 31) + u"b", long_head.substr(0, 33), long_head + u"a", long_head.substr(0, 24) + u"z"}},
      {"wordless lines among the words", kDictionaryTexts,
       {u"zebra", u"\n# two", u"/AB", u"apple", u"\n# one", u"", u"Apple", u"/AA", u"apple"}},
      {"thesaurus bars past the head", kThesaurusTexts,
       {u"abcdefghij|1\nx", u"abcdefghij 1\ny", u"abcdefghij|1|2\nz", u"abcdefghij\t1\nw", u"|1\nnone",
        u"abcdefghi|2\nv", u"Abcdefghij|1\nu"}},
      {"pairs", kPairTexts, {u"teh\nthe", u"\nright", u"Teh\nThe", u"adn\nand", u"teh\nthe"}},
  };
  for (const sort_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<text_t> expected;
    std::vector<text_t> keyed;
    // The expected order is built independently of the code under test: wordless entries in their
    // order first, then the rest by list_sort_key.
    for (const text_t& e : c.entries) (list_entry_is_wordless(e, c.texts) ? expected : keyed).push_back(e);
    const bool bar = c.texts.thesaurus_keys;
    // std::stable_sort keeps entries with equal keys in their first order, which is the rule the
    // document's sort must match.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const text_t& a, const text_t& b) { return list_sort_key(a, bar) < list_sort_key(b, bar); });
    expected.insert(expected.end(), keyed.begin(), keyed.end());

    list_document doc = document_of(c.entries);
    // A mark at index 1 and a selection at index 2 in every case check that Undo restores both.
    doc.set_checked(1, true);
    doc.select(2);
    headless_long_job_host host;
    ASSERT_EQ(sort_list_document(doc, c.texts, host, u","), list_command_result::done);
    EXPECT_EQ(doc.entries(), expected);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(doc.undo());
      EXPECT_EQ(doc.entries(), c.entries);
      EXPECT_EQ(doc.checked_count(), 1);
      EXPECT_TRUE(doc.is_checked(1));
      EXPECT_EQ(doc.selected(), 2);
      ASSERT_TRUE(doc.redo());
      EXPECT_EQ(doc.entries(), expected);
      EXPECT_EQ(doc.checked_count(), 0);
    }
  }
}

TEST(ListSort, WhichEntriesHaveNoWord) {
  struct wordless_case {
    const list_member_texts& texts;
    const char16_t* entry;
    bool wordless;
  };
  // Short aliases keep the case table readable.
  const list_member_texts& d = kDictionaryTexts;
  const list_member_texts& t = kThesaurusTexts;
  const list_member_texts& a = kPairTexts;
  // A backslash before the first slash, or a word of just a space, leaves a dictionary entry with
  // a word. For pairs, "/x\nright" has a word, so the bare-slash rule applies only to dictionary
  // entries.
  const wordless_case cases[] = {
      {d, u"\nVersion: 1", true}, {d, u"", true},           {d, u"/AB", true},       {d, u"\\/x/AB", false},
      {d, u"a/AB", false},        {d, u" \nx", false},      {t, u"|1\nx", true},    {t, u"cat|1\nx", false},
      {t, u"\nx", true},          {a, u"\nright", true},    {a, u"/x\nright", false}, {a, u"teh\nthe", false},
  };
  for (const wordless_case& c : cases) {
    EXPECT_EQ(list_entry_is_wordless(c.entry, c.texts), c.wordless) << to_utf8(c.entry);
  }
}

// An empty list is refused before any work starts. The user sees only none_found, no undo step is
// recorded, and the document stays unchanged.
TEST(ListSort, EmptyListIsRefused) {
  list_document doc;
  headless_long_job_host host;
  EXPECT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::refused);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"No dictionary words found.");
  EXPECT_EQ(host.status, u"Aborted.");
  EXPECT_FALSE(host.running);
  EXPECT_FALSE(doc.can_undo());
  EXPECT_FALSE(doc.changed());
}

// Names "wn" down to "w1" are made in descending order, so the list starts out of order.
std::vector<text_t> numbered_entries(int n) {
  std::vector<text_t> v;
  for (int i = n; i > 0; --i) v.push_back(from_utf8("w" + std::to_string(i)));
  return v;
}

// The default answer to "Really abort?" confirms it, so every listed poll ends the sort with the
// entries, their marks and the mark count as they were.
TEST(ListSort, AbortInEitherPassLeavesTheEntriesAsTheyWere) {
  const int n = 50;
  const std::vector<text_t> original = numbered_entries(n);
  // Polls 1..n are the key pass, n+1..2n the rewrite pass.
  for (int64_t escape_at : {int64_t{1}, int64_t{n / 2}, int64_t{n}, int64_t{n + 1}, int64_t{n + n / 2},
                            int64_t{2 * n}}) {
    SCOPED_TRACE("Escape at poll " + std::to_string(escape_at));
    list_document doc = document_of(original);
    doc.set_checked(4, true);
    headless_long_job_host host;
    host.escape_at_poll = escape_at;
    ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::aborted);
    EXPECT_EQ(doc.entries(), original);
    EXPECT_EQ(doc.checked().size(), original.size());
    EXPECT_EQ(doc.checked_count(), 1);
    EXPECT_EQ(host.status, u"Aborted.");
    EXPECT_FALSE(host.running);
    EXPECT_EQ(host.messages, std::vector<text_t>{u"Really abort?"});
    // Marked changed and nothing selected, and the snapshot was taken.
    EXPECT_TRUE(doc.changed());
    EXPECT_EQ(doc.selected(), -1);
    // The undo snapshot is taken before the first pass, so even an aborted sort leaves one undo
    // step, and it gives back the same entries.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.entries(), original);
  }
}

TEST(ListSort, EscapeAnsweredNoGoesOn) {
  list_document doc = document_of(numbered_entries(20));
  headless_long_job_host host;
  // With 20 entries, the rewrite pass polls from 21 to 40, so poll 25 falls inside it. The answer
  // 7 declines the abort and lets the sort run to the end.
  host.escape_at_poll = 25;
  host.abort_answer = 7;
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, host, u","), list_command_result::done);
  // All entries are lower-case ASCII without flags, so their folded keys equal their texts and
  // plain text order is the expected order.
  EXPECT_TRUE(std::is_sorted(doc.entries().begin(), doc.entries().end()));
  EXPECT_EQ(host.questions, 1);
}

TEST(ListSort, TicksShowTheCountWithTheSeparator) {
  list_document doc = document_of(numbered_entries(3000));
  std::vector<text_t> shown;
  // Records every progress text before passing it to the base host, so the test can look for each
  // pass's message.
  struct recording_host : headless_long_job_host {
    std::vector<text_t>* shown;
    void job_progress(text_view text, int64_t value) override {
      shown->emplace_back(text);
      headless_long_job_host::job_progress(text, value);
    }
  } recorder;
  recorder.tick_every = 2500;  // poll 2500 in the key pass, 5000 in the rewrite pass
  recorder.shown = &shown;
  // The separator "'" groups thousands, so a count of 2500 is shown as "2'500".
  ASSERT_EQ(sort_list_document(doc, kDictionaryTexts, recorder, u"'"), list_command_result::done);
  auto shown_starting = [&](const std::u16string& prefix) {
    return std::any_of(shown.begin(), shown.end(), [&](const text_t& t) { return t.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(shown_starting(u"Removing accents... <ESC> to abort. Found:2'500"));
  // The sorting pass shows the full count followed by a watch sign, rather than a running count.
  EXPECT_TRUE(shown_starting(u"Sorting... <ESC> to abort. Found:3'000 \u231a"));
  // Poll 5000 is the 2000th of the rewrite pass, because 5000 - 3000 = 2000.
  EXPECT_TRUE(shown_starting(u"Populating with accents... <ESC> to abort. Found:2'000"));
}

TEST(ListErase, QuestionsAndUndo) {
  struct erase_case {
    const char* what;
    bool changed;
    std::vector<int> answers;
    list_command_result result;
    size_t questions;
  };
  // An unchanged list asks only the erase question. A changed list asks the changed question
  // first, and only a 6 there leads on to the erase question; a 7 or a closed box (0) at either
  // question declines.
  const erase_case cases[] = {
      {"unchanged, Yes", false, {6}, list_command_result::done, 1},
      {"unchanged, No", false, {7}, list_command_result::declined, 1},
      {"unchanged, box closed", false, {0}, list_command_result::declined, 1},
      {"changed, Yes, Yes", true, {6, 6}, list_command_result::done, 2},
      {"changed, No", true, {7}, list_command_result::declined, 1},
      // Closing the changed question keeps the unsaved work.
      {"changed, box closed", true, {0}, list_command_result::declined, 1},
      {"changed, Yes, No", true, {6, 7}, list_command_result::declined, 2},
  };
  const std::vector<text_t> words = {u"a", u"b/X", u"c\ntag"};
  for (const erase_case& k : cases) {
    SCOPED_TRACE(k.what);
    list_document doc = document_of(words);
    if (k.changed) doc.mark_changed();
    doc.select(1);
    scripted_questions q;
    q.answers = k.answers;
    EXPECT_EQ(erase_list_document(doc, kDictionaryTexts, q.fn()), k.result);
    ASSERT_EQ(q.asked.size(), k.questions);
    // The erase question is the last one asked whenever two questions were asked or the list was
    // unchanged; otherwise the changed question ends the exchange.
    EXPECT_EQ(q.asked.back(), k.questions == 2 || !k.changed ? u"Really delete all dictionary words?"
                                                             : u"The Dictionary has been changed.\n\nContinue?");
    if (k.result != list_command_result::done) {
      EXPECT_EQ(doc.entries(), words);
      EXPECT_FALSE(doc.can_undo());
      EXPECT_EQ(doc.changed(), k.changed);
      continue;
    }
    EXPECT_EQ(q.flags.back(), 17);
    // A completed erase empties the list, clears its path, clears the changed mark and removes the
    // selection.
    EXPECT_TRUE(doc.empty());
    EXPECT_TRUE(doc.path().empty());
    EXPECT_FALSE(doc.changed());
    EXPECT_EQ(doc.selected(), -1);
    // Undo restores the entries and the selection. It marks the document changed, because the
    // restored entries are no longer saved anywhere.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.entries(), words);
    EXPECT_EQ(doc.selected(), 1);
    EXPECT_TRUE(doc.changed());
  }
}

TEST(ListErase, EmptyListIsRefused) {
  list_document doc;
  scripted_questions q;
  EXPECT_EQ(erase_list_document(doc, kPairTexts, q.fn()), list_command_result::refused);
  EXPECT_EQ(q.asked, std::vector<text_t>{u"No autocorrect words found."});
  EXPECT_EQ(q.flags, std::vector<int>{16});
}

// Clone asks nothing. It appends an unmarked copy of the selected entry at the end, keeps the
// selection and the existing mark where they were, and fires on_count_changed once.
TEST(ListClone, AppendsACopyOfTheSelectedEntry) {
  std::vector<text_t> words;
  for (int i = 1; i <= 10; ++i) words.push_back(from_utf8("word" + std::to_string(i)));
  list_document doc = document_of(words);
  doc.set_checked(2, true);
  doc.select(2);  // entry 3
  int count_changes = 0;
  doc.on_count_changed = [&] { ++count_changes; };
  scripted_questions q;
  ASSERT_EQ(clone_selected_entry(doc, kDictionaryTexts, q.fn()), list_command_result::done);
  EXPECT_TRUE(q.asked.empty());
  ASSERT_EQ(doc.count(), 11);
  EXPECT_EQ(doc.entries()[10], u"word3");
  EXPECT_FALSE(doc.is_checked(10));
  EXPECT_TRUE(doc.is_checked(2));
  EXPECT_EQ(doc.checked_count(), 1);
  EXPECT_EQ(doc.selected(), 2);
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(count_changes, 1);
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(doc.entries(), words);
}

TEST(ListClone, Refusals) {
  scripted_questions q;
  list_document empty;
  EXPECT_EQ(clone_selected_entry(empty, kThesaurusTexts, q.fn()), list_command_result::refused);
  list_document doc = document_of({u"a|1\nb"});
  EXPECT_EQ(clone_selected_entry(doc, kThesaurusTexts, q.fn()), list_command_result::refused);
  // A selection past the last entry counts as no selection.
  doc.select(5);  // beyond the end
  EXPECT_EQ(clone_selected_entry(doc, kThesaurusTexts, q.fn()), list_command_result::refused);
  EXPECT_EQ(q.asked, (std::vector<text_t>{u"No synonyms found.", u"No synonym selected.", u"No synonym selected."}));
  EXPECT_EQ(doc.count(), 1);
  EXPECT_FALSE(doc.can_undo());
  EXPECT_FALSE(doc.changed());
}

// The page height is 13. Bottom selects count - 1 and sets the first row to max(0, count - 13), so
// 100 gives 87, 14 gives 1 and 13 gives 0. Top selects row 0 and sets the first row to 0.
TEST(ListGoToEnd, BottomShowsTheLastPageTopTheFirst) {
  struct end_case {
    int64_t count;
    bool bottom;
    int64_t selected;
    int64_t first_row;
  };
  const end_case cases[] = {
      {100, true, 99, 87},  // entries 88..100 shown, entry 100 selected
      {100, false, 0, 0},
      {5, true, 4, 0},
      {13, true, 12, 0},
      {14, true, 13, 1},
      {1, true, 0, 0},
  };
  for (const end_case& k : cases) {
    // first starts at 40, so the cases prove that both outputs are overwritten in place, even for
    // Top.
    int64_t selected = -1, first = 40;
    ASSERT_TRUE(go_to_list_end(k.count, k.bottom, 13, selected, first));
    EXPECT_EQ(selected, k.selected) << k.count;
    EXPECT_EQ(first, k.first_row) << k.count;
  }
  int64_t selected = -1, first = 0;
  // An empty list returns false and leaves the selection untouched.
  EXPECT_FALSE(go_to_list_end(0, true, 13, selected, first));
  EXPECT_EQ(selected, -1);
}

}  // namespace
