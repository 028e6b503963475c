// An autocorrect block list's text parsed as File > Open reads it (an import
// when its first line is not the header), then its pairs written as File >
// Save writes them and parsed again: they must come back the same. Input:
// the .xml (then the answers, fuzz_support.h).
#include "editors/autocorrect/block_list_file.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const text_t text = fuzz::decoded_input(fuzz::take_answers(data, size));
  const bool import = block_list_text_is_import(text);
  std::vector<text_t> entries;
  int64_t steps = 0;
  const auto step = [&steps](int64_t) { return ++steps != fuzz::answers().escape_at_poll; };
  if (parse_block_list_text(text, import, entries, step).status != block_list_status::ok) return 0;
  text_t written = block_list_header_line() + u"\n";
  for (const text_t& entry : entries) written += block_list_entry_line(entry, 2) + u"\n";
  written += u"</block-list:block-list>\n";
  std::vector<text_t> again;
  if (parse_block_list_text(written, false, again).status != block_list_status::ok || again != entries) std::abort();
  return 0;
}
