// The heap an open dictionary holds: each pair is loaded as the program
// opens it (load_dictionary_pair into a dictionary_document, the .aff text
// given to the document), then its decode cache is built as the first tool
// that needs it does. Prints the heap held after the load and after the
// cache (after giving free memory back), the pair's bytes on disk, their
// ratio and the peak resident bytes while the pair was loaded.
//
//   dictionary_memory_bench <stem> [<stem>...]
//
// A stem is a path without .dic/.aff (/usr/share/hunspell/fr_FR), or a bare
// name looked up in /usr/share/hunspell/ (fr). Each pair is measured on its
// own: the document is freed before the next one.
#include "bench/bench_support.h"
#include "common/file.h"
#include "dictionary/dic_file.h"
#include "dictionary/dictionary_document.h"

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

int64_t heap_after_trim() {
  malloc_trim(0);
  return bench::heap_bytes_in_use();
}

double mb(int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

bool measure(const std::string& stem) {
  const std::string base = stem.find('/') == std::string::npos ? "/usr/share/hunspell/" + stem : stem;
  const std::string name = base.substr(base.rfind('/') + 1);
  const int64_t dic_bytes = file_size_by_path(from_utf8(base + ".dic"));
  const int64_t aff_bytes = file_size_by_path(from_utf8(base + ".aff"));
  if (dic_bytes < 0 || aff_bytes < 0) {
    std::printf("%-10s skipped: %s.dic or .aff not readable\n", name.c_str(), base.c_str());
    return false;
  }
  const int64_t pair_bytes = dic_bytes + aff_bytes;

  bench::forget_resident_peak();
  const int64_t heap_start = heap_after_trim();
  auto dictionary = std::make_unique<dictionary_document>();
  bench::printing_host host;
  text_t aff_text;
  const dic_file_result loaded = load_dictionary_pair(from_utf8(base + ".dic"), host, dictionary->list, aff_text);
  if (loaded.status != dic_file_status::ok) {
    std::printf("%-10s load failed: %s\n", name.c_str(), to_utf8(loaded.message).c_str());
    return false;
  }
  dictionary->set_aff_text(std::move(aff_text));
  dictionary->count_line_tail = loaded.count_line_tail;
  const int64_t heap_loaded = heap_after_trim() - heap_start;

  const aff_decode_cache& cache = dictionary->decode_cache();
  const int64_t heap_cached = heap_after_trim() - heap_start;

  std::printf("%-10s %8lld entries | pair %6.2f MB (dic %6.2f, aff %5.2f) | heap: loaded %6.2f MB (x%.2f), "
              "with cache %6.2f MB (x%.2f; cache %5.2f MB, %zu sets, %zu flags) | max RSS %6.1f MB\n",
              name.c_str(), static_cast<long long>(loaded.entries), mb(pair_bytes), mb(dic_bytes), mb(aff_bytes),
              mb(heap_loaded), static_cast<double>(heap_loaded) / static_cast<double>(pair_bytes), mb(heap_cached),
              static_cast<double>(heap_cached) / static_cast<double>(pair_bytes), mb(heap_cached - heap_loaded),
              cache.sets.size() - 1, cache.flags.size(), mb(bench::resident_peak_bytes()));
  std::fflush(stdout);
  dictionary.reset();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <stem> [<stem>...]   (a path without .dic/.aff, or a name in /usr/share/hunspell/)\n",
                 argv[0]);
    return 2;
  }
  bool ok = true;
  for (int i = 1; i < argc; ++i) ok = measure(argv[i]) && ok;
  return ok ? 0 : 1;
}
