// Autocorrect Validate: a block list checked against a dictionary's word
// forms. Input: the .dic, U+001E, the .aff, U+001E, the block-list .xml (then the answers, fuzz_support.h).
#include "editors/autocorrect/autocorrect_validate.h"
#include "editors/autocorrect/block_list_file.h"
#include "fuzz/dictionary_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(fuzz::take_answers(data, size), 3);
  fuzz::loaded_dictionary d;
  fuzz::load_dictionary(parts[0], parts[1], d);
  fuzz::answer_host host;
  // The block list as File > Open parses it (an import when its first line
  // is not the header).
  const text_t text = fuzz::decoded_input(parts[2]);
  const bool import = block_list_text_is_import(text);
  std::vector<text_t> entries;
  if (parse_block_list_text(text, import, entries).status != block_list_status::ok) return 0;
  list_document list;
  list.replace_all(std::move(entries), u"DocumentList.xml");
  list_document none;
  int64_t log_units = 0;
  const autocorrect_validate_output out{[&](text_view t) { log_units += static_cast<int64_t>(t.size()); }, {}};
  validate_autocorrect_list(list, d.ok ? d.doc : none, d.cache, 2000000, u",", host, out);
  return 0;
}
