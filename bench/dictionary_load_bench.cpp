// Loads and saves real .dic/.aff pairs through the program's own loader and
// saver, printing entries, bytes and milliseconds for each.
//
//   dictionary_load_bench [--vs-raw] [output folder] [dictionary stems...]
//
// --vs-raw prints, beside each pair, the raw baseline of raw_io_bench over the
// same files and the ratios, then the medians of the ratios over rounds of
// both in turn.
// Stems default to Debian's en_US, de_DE and fr in /usr/share/hunspell/; a
// 1,000,000-line .dic made by repeating en_US is measured too. The output
// folder (default /tmp) receives the saved pairs.
#include "bench/bench_support.h"
#include "bench/raw_io.h"
#include "common/long_job.h"
#include "dictionary/dic_file.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool vs_raw = false;

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct timed {
  bool ok = false;
  double load_ms = 0, save_ms = 0;
};

// One load and save of the pair, printing the figures (or the failure).
timed load_and_save(const std::string& dic_path, const std::string& target, const std::string& name, bool print) {
  timed t;
  bench::clock_polling_host host;
  list_document doc;
  text_t aff;
  auto start = std::chrono::steady_clock::now();
  dic_file_result loaded = load_dictionary_pair(T(dic_path.c_str()), host, doc, aff);
  t.load_ms = ms_since(start);
  if (loaded.status != dic_file_status::ok) {
    const std::string message = to_utf8(loaded.message);
    std::printf("%-12s load failed after %.1f ms (message %zu bytes): %s\n", name.c_str(), t.load_ms, message.size(),
                message.c_str());
    return t;
  }
  int64_t load_polls = host.polls;
  start = std::chrono::steady_clock::now();
  dic_file_result saved = save_dictionary_pair(T(target.c_str()), doc, aff, host, loaded.count_line_tail);
  t.save_ms = ms_since(start);
  if (saved.status != dic_file_status::ok) {
    std::printf("%-12s save failed: %s\n", name.c_str(), to_utf8(saved.message).c_str());
    return t;
  }
  if (print)
    std::printf("%-12s load %9lld entries %11lld bytes (aff %8lld) %8.1f ms (%lld polls) | save %11lld bytes %8.1f ms\n",
                name.c_str(), static_cast<long long>(loaded.entries), static_cast<long long>(loaded.dic_size),
                static_cast<long long>(loaded.aff_size), t.load_ms, static_cast<long long>(load_polls),
                static_cast<long long>(saved.dic_size), t.save_ms);
  t.ok = true;
  return t;
}

bool measure(const std::string& dic_path, const std::string& out_folder, const std::string& name) {
  const std::string target = out_folder + "/" + name + "_saved.dic";
  const timed first = load_and_save(dic_path, target, name, true);
  if (!first.ok) return false;
  if (vs_raw) {
    std::string raw_target = out_folder + "/" + name + "_raw.dic";
    raw_io::figures raw = raw_io::dictionary_pair(dic_path, raw_target);
    raw_io::print_beside(raw, first.load_ms, first.save_ms,
                         raw_io::same_bytes(raw_target, target) &&
                             raw_io::same_bytes(raw_target.substr(0, raw_target.size() - 4) + ".aff",
                                                target.substr(0, target.size() - 4) + ".aff"));
    constexpr int kRounds = 9;
    raw_io::paired_rounds rounds;
    for (int round = 0; round < kRounds; ++round) {
      timed ours;
      if (round % 2 == 0) {
        raw = raw_io::dictionary_pair(dic_path, raw_target);
        ours = load_and_save(dic_path, target, name, false);
      } else {
        ours = load_and_save(dic_path, target, name, false);
        raw = raw_io::dictionary_pair(dic_path, raw_target);
      }
      if (ours.ok) rounds.add(ours.load_ms, ours.save_ms, raw);
    }
    rounds.print();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vs_raw = raw_io::take_vs_raw_option(argc, argv);
  std::string out_folder = argc > 1 ? argv[1] : "/tmp";
  std::vector<std::string> stems;
  for (int i = 2; i < argc; ++i) stems.push_back(argv[i]);
  if (stems.empty()) stems = {"en_US", "de_DE", "fr"};
  bool ok = true;
  for (const std::string& stem : stems) {
    std::string dic = stem.find('/') == std::string::npos ? "/usr/share/hunspell/" + stem + ".dic" : stem;
    std::string name = stem.substr(stem.rfind('/') + 1);
    ok = measure(dic, out_folder, name) && ok;
  }
  std::string big = out_folder + "/repeated_1m";
  if (bench::make_repeated_dic("/usr/share/hunspell/en_US.dic", "/usr/share/hunspell/en_US.aff", big, 1000000)) {
    ok = measure(big + ".dic", out_folder, "repeated_1m") && ok;
  } else {
    std::printf("repeated_1m  skipped: /usr/share/hunspell/en_US.dic not readable\n");
  }
  return ok ? 0 : 1;
}
