// What the benchmark programs share: a millisecond clock, a long-job host
// that polls like the GUI layer and prints every message box it is shown
// with the answer it gives, and loading a dictionary pair with a message
// when it fails.
#pragma once

#include "affix/aff_cache.h"
#include "common/clock_read_gate.h"
#include "common/large_block.h"
#include "common/list_document.h"
#include "common/long_job.h"
#include "common/message_box_flags.h"
#include "common/text.h"
#include "dictionary/dic_file.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline int64_t now_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Prints a message box the program shows (a warning, a refusal, a
// question) and the answer the benchmark gives, so that a figure never
// hides a run that was stopped or asked.
inline int print_message_box(text_view title, text_view text, int flags, int answer) {
  const char* said = "OK";
  if (flags & (BOX_YES_NO | BOX_YES_NO_CANCEL))
    said = answer == BOX_ANSWER_YES ? "Yes" : answer == BOX_ANSWER_NO ? "No" : "Cancel";
  std::string line = to_utf8(text);  // on one line: its breaks become " / "
  for (size_t at; (at = line.find('\n')) != std::string::npos;) line.replace(at, 1, " / ");
  std::printf("[message] %s | %s -> %s\n", to_utf8(title).c_str(), line.c_str(), said);
  std::fflush(stdout);
  return answer;
}

// A question callback of a reader (load_autocorrect_list_file and the like)
// that prints what it is asked and answers answer.
inline auto printing_answer(int answer) {
  return [answer](text_view title, text_view text, int flags) { return print_message_box(title, text, flags, answer); };
}

// A headless host (no events, a fixed clock) that prints each message box
// and answers it with abort_answer.
class printing_host : public headless_long_job_host {
 public:
  int message_box(text_view title, text_view text, int flags) override {
    headless_long_job_host::message_box(title, text, flags);
    return print_message_box(title, text, flags, abort_answer);
  }
};

// Bytes of the heap in use now, the blocks mapped on their own (by malloc or
// as large blocks) included.
inline int64_t heap_bytes_in_use() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd + large_block_mapped_bytes());
}

// Bytes of the process resident in memory now.
inline int64_t resident_bytes() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
  std::fclose(f);
  return read ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}

// The peak of resident bytes since the start or the last forget_resident_peak().
inline int64_t resident_peak_bytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return static_cast<int64_t>(kb) * 1024;
}

// Starts the peak of resident bytes again from the bytes resident now, and
// gives the heap's free memory back first, so that the peak shows what the
// next step adds.
inline void forget_resident_peak() {
  malloc_trim(0);
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// Reads the clock as the GUI layer's cheap poll does (every few hundred polls
// when items are fast), and never reports an event. Message boxes are
// printed and answered with abort_answer.
class clock_polling_host : public printing_host {
 public:
  long_job_event poll_event() override {
    ++polls;
    if (gate_.due()) {
      ++clock_reads;
      gate_.read_at(bench::now_us());
    }
    return long_job_event::none;
  }
  int64_t now_ms() override { return bench::now_ms(); }
  int64_t clock_reads = 0;

 private:
  clock_read_gate gate_;
};

// Loads <path> and its .aff into doc and aff_text; false after printing
// why to stderr.
inline bool load_pair(const char* path, list_document& doc, text_t& aff_text) {
  printing_host host;
  const dic_file_result loaded = load_dictionary_pair(from_utf8(path), host, doc, aff_text);
  if (loaded.status == dic_file_status::ok) return true;
  std::fprintf(stderr, "cannot load %s: %s\n", path, to_utf8(loaded.message).c_str());
  return false;
}

// A pair loaded with its decode cache built, and the time of each step.
struct loaded_pair {
  list_document doc;
  aff_decode_cache cache;
  int64_t load_ms = 0;
  int64_t cache_ms = 0;
  int64_t cache_bytes = 0;  // the heap the cache build kept
};
inline bool load_pair_with_cache(const char* path, loaded_pair& out) {
  int64_t t0 = now_ms();
  text_t aff_text;
  if (!load_pair(path, out.doc, aff_text)) return false;
  int64_t t1 = now_ms();
  const int64_t heap_before = heap_bytes_in_use();
  rebuild_aff_decode_cache(out.cache, aff_text);
  out.cache_bytes = heap_bytes_in_use() - heap_before;
  out.load_ms = t1 - t0;
  out.cache_ms = now_ms() - t1;
  return true;
}

// The programs that take one argument, the .dic: 0 with the pair loaded,
// else the exit code (2 wrong arguments, 1 a pair that cannot be loaded).
inline int load_pair_argument(int argc, char** argv, loaded_pair& out) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.dic>\n", argv[0]);
    return 2;
  }
  return load_pair_with_cache(argv[1], out) ? 0 : 1;
}

// A .dic of `lines` entries made by repeating the entries of source.
inline bool make_repeated_dic(const std::string& source_dic, const std::string& source_aff, const std::string& stem,
                              int64_t lines) {
  std::ifstream in(source_dic, std::ios::binary);
  if (!in) return false;
  std::string count_line;
  std::getline(in, count_line);
  std::vector<std::string> words;
  for (std::string w; std::getline(in, w);) words.push_back(w);
  if (words.empty()) return false;
  std::ofstream out(stem + ".dic", std::ios::binary | std::ios::trunc);
  out << lines << '\n';
  for (int64_t i = 0; i < lines; ++i) out << words[static_cast<size_t>(i) % words.size()] << '\n';
  std::ifstream aff_in(source_aff, std::ios::binary);
  std::ofstream aff_out(stem + ".aff", std::ios::binary | std::ios::trunc);
  aff_out << aff_in.rdbuf();
  return static_cast<bool>(out) && static_cast<bool>(aff_out);
}

}  // namespace bench
