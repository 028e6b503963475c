// One entry that stands for more words than an entry's expansion may give
// (tests/affix/entry_past_limit_aff.h). Every pass that expands entries
// stops at it naming its line, and Escape stops a pass inside it.
#include "affix/affix_expansion.h"
#include "affix/crunch.h"
#include "affix/expansion_output.h"
#include "common/list_document.h"
#include "common/long_job.h"
#include "dictionary/dictionary_statistics.h"
#include "dictionary/wordlist_duplicates.h"
#include "dictionary/wordlist_extraction.h"
#include "editors/autocorrect/autocorrect_validate.h"
#include "tests/affix/entry_past_limit_aff.h"
#include "tests/affix/test_cache.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

list_document doc_of(std::vector<text_t> entries) {
  list_document d;
  d.replace_all(std::move(entries), u"");
  return d;
}

// What a pass over a dictionary is run with; run returns whether the pass
// ended as an abort, and gives the text a pass hands its window to show
// (the others show theirs through the host).
struct pass_run {
  const list_document& doc;
  long_job_host& host;
  const text_t& out_path;
  text_t& shown;
};
struct expanding_pass {
  const char* name;
  std::function<bool(const pass_run&)> run;
};

const std::vector<expanding_pass>& expanding_passes() {
  static const std::vector<expanding_pass> passes = {
      {"Extract wordlist",
       [](const pass_run& p) {
         const wordlist_extraction_result r =
             extract_wordlist_to_file(p.doc, test_cache, EXTRACT_ALL_TXT, p.out_path, 0, u",", p.host);
         return r.aborted && !std::filesystem::exists(to_utf8(p.out_path));
       }},
      {"Statistics",
       [](const pass_run& p) { return compute_dictionary_statistics(p.doc, test_cache, u",", p.host).aborted; }},
      {"Show duplicates wordlist",
       [](const pass_run& p) {
         return find_wordlist_duplicates(p.doc, test_cache, p.host, 0, u",").status ==
                wordlist_duplicates_status::aborted;
       }},
      {"Autocorrect Validate",
       [](const pass_run& p) {
         const list_document pairs = doc_of({u"bmob\nbomb"});
         return validate_autocorrect_list(pairs, p.doc, test_cache, 0, u",", p.host, {}).aborted;
       }},
      {"Crunch",
       [](const pass_run& p) {
         std::vector<text_t> entries;
         for (const text_view e : p.doc.entries()) entries.emplace_back(e);
         list_document doc = doc_of(entries);
         list_tool_edit edit(doc);
         crunch_settings settings;
         settings.enabled.fill(true);
         const crunch_result r = crunch_dictionary(doc, test_cache, settings, edit, p.host);
         p.shown = r.message;
         return (r.status == crunch_status::aborted || r.status == crunch_status::too_many_words) && !doc.changed();
       }},
  };
  return passes;
}

class ExpansionBomb : public test_support::temp_folder_test {
 protected:
  ExpansionBomb() : temp_folder_test("vx_bomb_test") {}
  void SetUp() override {
    temp_folder_test::SetUp();
    invalidate_aff_decode_cache(test_cache);
    rebuild_aff_decode_cache(test_cache, from_utf8(aff_of_entry_past_limit()));
  }
};

TEST_F(ExpansionBomb, TheExpanderHoldsEverySinkToTheLimit) {
  row_count_sink counter;
  const expansion_report counted = expand_entry(test_cache, u"bomb/PS", counter);
  EXPECT_TRUE(counted.capped);
  EXPECT_EQ(counter.rows, static_cast<int64_t>(EXPANSION_ENTRY_ROW_LIMIT));
  std::vector<text_t> words;
  word_array_sink stored(words, 0, u"", u"");
  EXPECT_TRUE(expand_entry(test_cache, u"bomb/PS", stored).capped);
  EXPECT_EQ(words.size(), EXPANSION_ENTRY_ROW_LIMIT);
  // Without the prefixes the entry is under the limit and whole.
  row_count_sink suffixes;
  EXPECT_FALSE(expand_entry(test_cache, u"bomb/S", suffixes).capped);
  EXPECT_EQ(suffixes.rows, ENTRY_PAST_LIMIT_SUFFIX_WORDS);
  static_assert(ENTRY_PAST_LIMIT_WORDS > static_cast<int64_t>(EXPANSION_ENTRY_ROW_LIMIT));
}

TEST_F(ExpansionBomb, EveryPassStopsAtTheEntryNamingItsLine) {
  const list_document doc = doc_of({u"plain", u"walk/S", u"bomb/PS\npo:noun", u"tail"});
  const text_t named = entry_over_limit_text(3, u"bomb");
  for (const expanding_pass& pass : expanding_passes()) {
    SCOPED_TRACE(pass.name);
    headless_long_job_host host;
    const text_t out = tpath("words.txt");
    text_t shown;
    EXPECT_TRUE(pass.run({doc, host, out, shown}));
    if (!shown.empty()) host.messages.push_back(shown);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind(named, 0), 0u) << to_utf8(host.messages[0]);
    EXPECT_FALSE(host.running);  // the job ended
  }
}

// The first poll of each pass comes inside the bomb (line 1), after
// EXPANSION_POLL_ROWS of its words; Escape there, at a known poll, ends the
// pass at once: no later poll, no word-limit message.
TEST_F(ExpansionBomb, EscapeStopsEveryPassInsideTheEntry) {
  const list_document doc = doc_of({u"bomb/PS", u"plain", u"tail"});
  for (const expanding_pass& pass : expanding_passes()) {
    SCOPED_TRACE(pass.name);
    headless_long_job_host host;
    host.escape_at_poll = 2;
    const text_t out = tpath("words.txt");
    text_t shown;
    EXPECT_TRUE(pass.run({doc, host, out, shown}));
    EXPECT_EQ(shown, text_t());
    EXPECT_EQ(host.polls, 2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], text_t(u"Really abort?"));
    EXPECT_FALSE(host.running);
  }
}

// No to "Really abort?" goes on in the same entry, until its limit.
TEST_F(ExpansionBomb, EscapeAnsweredNoGoesOnInsideTheEntry) {
  const list_document doc = doc_of({u"bomb/PS", u"plain"});
  headless_long_job_host host;
  host.escape_at_poll = 2;
  host.abort_answer = BOX_ANSWER_NO;
  EXPECT_TRUE(compute_dictionary_statistics(doc, test_cache, u",", host).aborted);
  EXPECT_EQ(host.polls, static_cast<int64_t>(EXPANSION_ENTRY_ROW_LIMIT) / EXPANSION_POLL_ROWS);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].rfind(entry_over_limit_text(1, u"bomb"), 0), 0u);
}

}  // namespace

namespace {

// The word of the entry comes from the file: cut before it reaches the message.
TEST(EntryOverLimitText, NamesTheLineAndCutsALongWord) {
  EXPECT_EQ(entry_over_limit_text(3, u"bomb"), text_t(u"Line 3 (bomb) stands for more than 100000 words"));
  const text_t long_word(100000, u'w');
  const text_t text = entry_over_limit_text(7, long_word);
  EXPECT_EQ(text.rfind(u"Line 7 (www", 0), 0u);
  EXPECT_LT(text.size(), kQuotedTextLimit + 60);
}

}  // namespace
