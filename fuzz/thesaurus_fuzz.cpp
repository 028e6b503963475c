// File > Open of a thesaurus .dat (its .idx made beside it), then File >
// Save of the pair. Input: the .dat (then the answers, fuzz_support.h).
#include "editors/thesaurus/thesaurus_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const text_t dat = fuzz::write_file("fuzz.dat", fuzz::take_answers(data, size));
  fuzz::write_file("fuzz.idx", "");
  fuzz::answer_host host;
  list_document doc;
  text_t encoding;
  if (load_thesaurus_pair(dat, host, doc, encoding).status != thesaurus_file_status::ok) return 0;
  save_thesaurus_pair(fuzz::output_path("saved.dat"), doc, encoding, host);
  return 0;
}
