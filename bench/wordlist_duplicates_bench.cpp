// Show duplicates wordlist on a whole dictionary as the menu command runs it
// (its default word limit for the question, answered No so the run goes on,
// one poll per entry and per word): loads the .dic/.aff pair, builds the
// decode cache, finds the words made more than once, exports the list and
// prints the counts and times.
//
//   wordlist_duplicates_bench <file.dic> <out.txt>
#include "bench/bench_support.h"
#include "common/line_export.h"
#include "dictionary/wordlist_duplicates.h"
#include "kit/preferences.h"

#include <cstdio>

using bench::now_ms;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <file.dic> <out.txt>\n", argv[0]);
    return 2;
  }
  bench::loaded_pair pair;
  if (!bench::load_pair_with_cache(argv[1], pair)) return 1;
  const preferences_kwx4 prefs = default_preferences();
  const text_t& separator = prefs.number_separator_chr;

  bench::clock_polling_host host;
  host.abort_answer = BOX_ANSWER_NO;
  const int64_t t0 = now_ms();
  const wordlist_duplicates_result r =
      find_wordlist_duplicates(pair.doc, pair.cache, host, prefs.ask_after_n_words, separator);
  const int64_t t1 = now_ms();
  if (r.status == wordlist_duplicates_status::aborted) {
    std::printf("aborted after %lld ms\n", static_cast<long long>(t1 - t0));
    return 1;
  }
  const line_export_status exported = export_wordlist_duplicates(r.rows, from_utf8(argv[2]), separator, host);
  const int64_t t2 = now_ms();
  if (exported == line_export_status::write_failed) {
    std::fprintf(stderr, "writing %s failed\n", argv[2]);
    return 1;
  }
  std::printf("entries %lld  derived words %lld  duplicates %lld\n", static_cast<long long>(pair.doc.count()),
              static_cast<long long>(r.expanded_words), static_cast<long long>(r.rows.size()));
  std::printf("load %lld ms  cache build %lld ms  duplicates %lld ms (%lld polls)  export %lld ms\n",
              static_cast<long long>(pair.load_ms), static_cast<long long>(pair.cache_ms),
              static_cast<long long>(t1 - t0), static_cast<long long>(host.polls), static_cast<long long>(t2 - t1));
  return 0;
}
