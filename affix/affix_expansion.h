// Affix expansion: every word one dictionary entry stands for.
//
// The primary word, its suffix words, the twofold suffixes and "Both" words
// of one continuation level, and the prefix words of the cross product, each
// handed as a row to the caller's sink. The engine reads only the decode
// cache it is given and carries nothing from one entry to the next but the
// room of its buffers: what the caller wants to know besides the rows
// (unknown flags, the special flags met) comes back in the report.
#pragma once

#include "affix/aff_cache.h"
#include "common/text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class long_job;       // common/long_job.h
class long_job_host;  // common/long_job.h

enum class derived_row_type : uint8_t { primary = 0, suffix = 1, prefix = 2, both = 3 };
text_view derived_row_type_name(derived_row_type type);  // "Primary", "Suffix", ...

// Text colours of the row types, indexed by derived_row_type (0xBBGGRR, -1
// the list's own colour); the window code takes them from the preferences.
using row_type_colours = std::array<int32_t, 4>;
inline constexpr row_type_colours DEFAULT_ROW_TYPE_COLOURS{-1, -1, -1, -1};
inline int32_t colour_of(const row_type_colours& colours, derived_row_type type) {
  return colours[static_cast<size_t>(type)];
}

// One derived word as the expansion hands it to the sink. The views live
// only during the call.
struct derived_row {
  derived_row_type type = derived_row_type::primary;
  text_view word;  // the derived word
  text_view base;  // the word the affix was applied to (Primary: the word)
  text_view root;  // the entry's word
  text_view flag;  // "" for Primary
  int64_t position = 0;     // header position of the flag's set
  int64_t rule_number = 0;  // 1-based within the set
  const aff_rule_record* rule = nullptr;
  text_view origin_flag;        // the entry's flag that started the row
  text_view continuation_flag;  // the continuation flag being expanded, or ""
};

// One entry's expansion hands at most this many rows to its sink, in every
// pass: an .aff of a few kilobytes can make one entry stand for millions of
// words, which would cost seconds and gigabytes before anything is shown.
// One more row ends the expansion as capped.
constexpr size_t EXPANSION_ENTRY_ROW_LIMIT = 100000;
// A watched job is polled once per this many rows, so that Escape stops an
// entry that takes long.
constexpr int64_t EXPANSION_POLL_ROWS = 4096;

// Receives the rows of an expansion.
class expansion_sink {
 public:
  virtual ~expansion_sink() = default;
  // false ends the expansion at once (the answer found).
  virtual bool take(const derived_row& row) = 0;
  // The expansion ended at EXPANSION_ENTRY_ROW_LIMIT rows: the entry stands
  // for more (a view says so).
  virtual void entry_capped() {}
  // Whether Primary and Suffix words are kept for the prefix pass; a sink
  // that only wants the first suffix word says no.
  virtual bool feeds_prefix_pass() const { return true; }
};

// The special flags met while expanding, for the word editor's indicators.
struct expansion_indicators {
  bool nosuggest = false;          // a flag equals the NOSUGGEST flag
  bool keepcase = false;           // the entry carries KEEPCASE
  bool forbiddenword = false;      // the entry carries FORBIDDENWORD
  bool needaffix = false;          // the entry, or a rule's continuation, carries NEEDAFFIX
  bool derived_needaffix = false;  // the last rule met carries NEEDAFFIX
  bool circumfix = false;          // the last flag met was the CIRCUMFIX flag
  bool circumfix_seen = false;     // CIRCUMFIX met on the entry or a rule
};

struct expansion_report {
  int64_t rows = 0;         // rows handed to the sink
  bool stopped = false;     // ended by the stop test (or the rules changed meanwhile)
  bool sink_ended = false;  // ended by the sink
  bool capped = false;      // ended at EXPANSION_ENTRY_ROW_LIMIT rows: the entry stands for more
  bool aborted = false;     // ended by an abort confirmed on the watched job
  text_t root_word;         // the entry's word ("" when it has none)
  text_t unknown_entry_flags;         // entry flags that name no set
  text_t unknown_continuation_flags;  // continuation flags that name no set
  expansion_indicators indicators;
};

// Asked after each flag and each rule; true ends the expansion. It may run
// the event loop, even rebuild the cache: the expansion then stops.
using expansion_stop = std::function<bool()>;

// The engine with its buffers. A pass over many entries keeps one, so each
// entry reuses the room the ones before it made.
class affix_expander {
 public:
  affix_expander();
  ~affix_expander();
  affix_expander(const affix_expander&) = delete;
  affix_expander& operator=(const affix_expander&) = delete;

  // Expands one entry (its first line: word, optionally "/" and flags).
  // aliases_done: the flags are already resolved from an AF alias. An
  // expansion of this expander started from inside the stop test of another
  // one of it does nothing. The report stays valid until its next
  // expansion: keep a copy to hold it.
  const expansion_report& expand(const aff_decode_cache& cache, text_view entry, expansion_sink& sink,
                                 const expansion_stop& stop = {}, bool aliases_done = false);

  // The job of the pass (null: none). Its next step is taken once every
  // EXPANSION_POLL_ROWS rows of an entry (long_job::poll_inside_item); an
  // abort confirmed there ends the expansion (report.aborted).
  void watch(long_job* job);

 private:
  struct engine;
  std::unique_ptr<engine> engine_;
};

// "Line <line> (<word>) stands for more than <limit> words": the start of
// what a pass says about an entry it stopped at.
text_t entry_over_limit_text(int64_t line, text_view word);

// Names the entry on line that stands for more words than the limit to the
// host ("Warning!"); false.
bool refuse_entry_over_limit(const expansion_report& report, int64_t line, long_job_host& host);
// For a pass over entries, after the expansion of the entry on line: false
// when the pass must stop as an abort does. An entry past the limit is named
// to the host first; an abort confirmed inside the entry was asked already.
inline bool expansion_lets_pass_go_on(const expansion_report& report, int64_t line, long_job_host& host) {
  if (report.capped) [[unlikely]]
    return refuse_entry_over_limit(report, line, host);
  return !report.aborted;
}

// One entry through an expander of its own, for a caller that expands one.
expansion_report expand_entry(const aff_decode_cache& cache, text_view entry, expansion_sink& sink,
                              const expansion_stop& stop = {}, bool aliases_done = false);

