// The raw baseline of the file benches: reads a file, splits its lines
// (iconv(3) for a declared 8-bit charset) and writes the bytes the program's
// save writes, through a temporary file with fsync and rename.
//
//   raw_io_bench dictionary <in.dic> <out.dic>     (the .aff beside each)
//   raw_io_bench thesaurus <in.dat> <out.dat>      (the .idx beside out.dat)
//   raw_io_bench patterns <in.dic> <out.dic>
//
// Its output files hold the same bytes as the program's saves of the same
// input, so `cmp` shows that both did the same work.
#include "bench/raw_io.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s dictionary|thesaurus|patterns <in> <out>\n", argv[0]);
    return 2;
  }
  raw_io::figures f;
  if (std::strcmp(argv[1], "dictionary") == 0) f = raw_io::dictionary_pair(argv[2], argv[3]);
  else if (std::strcmp(argv[1], "thesaurus") == 0) f = raw_io::thesaurus_pair(argv[2], argv[3]);
  else if (std::strcmp(argv[1], "patterns") == 0) f = raw_io::pattern_file(argv[2], argv[3]);
  else {
    std::fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
  }
  if (!f.error.empty()) {
    std::printf("raw failed: %s\n", f.error.c_str());
    return 1;
  }
  std::printf("raw load %lld lines %lld bytes %.1f ms | save %lld bytes %.1f ms\n", static_cast<long long>(f.lines),
              static_cast<long long>(f.bytes_read), f.load_ms, static_cast<long long>(f.bytes_written), f.save_ms);
  return 0;
}
