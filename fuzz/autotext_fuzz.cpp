// An AutoText collection as File > Open reads it: the records of its
// BlockList.xml (refused as the load refuses them) and the text of its first
// entry's XML, line ends made LF as the load makes them. Input: the index, U+001E, that entry's XML (then the answers,
// fuzz_support.h).
#include "common/format.h"
#include "editors/autocorrect/autotext_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(fuzz::take_answers(data, size), 2);
  std::vector<autotext_record> records = autotext_index_records(normalise_line_endings(fuzz::decoded_input(parts[0])));
  if (autotext_index_refusal(records).status != block_list_status::ok) return 0;
  records[0].text = autotext_entry_text(normalise_line_endings(fuzz::decoded_input(parts[1])));
  for (size_t i = 0; i < records.size(); ++i) autotext_row_text(static_cast<int64_t>(i), records[i]);
  return 0;
}
