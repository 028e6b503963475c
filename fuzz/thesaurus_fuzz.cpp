// File > Open of a thesaurus .dat, parsed from its bytes, then File > Save
// of the pair. Input: the .dat (then the answers, fuzz_support.h).
#include "editors/thesaurus/thesaurus_file.h"
#include "fuzz/thesaurus_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  list_document doc;
  text_t encoding;
  if (!fuzz::load_thesaurus(fuzz::take_answers(data, size), doc, encoding)) return 0;
  fuzz::answer_host host;
  save_thesaurus_pair(fuzz::output_path("saved.dat"), doc, encoding, host);
  return 0;
}
