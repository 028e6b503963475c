// File > Open of an autocorrect block list (the import question answered
// from the input), then File > Save. Input: the .xml (then the answers, fuzz_support.h).
#include "editors/autocorrect/block_list_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const text_t path = fuzz::write_file("DocumentList.xml", fuzz::take_answers(data, size));
  fuzz::answer_host host;
  list_document doc;
  const block_list_result r =
      load_autocorrect_list_file(path, host, doc, fuzz::ask);
  if (r.status != block_list_status::ok) return 0;
  save_autocorrect_list_file(fuzz::output_path("saved.xml"), doc, 2, host);
  return 0;
}
