// Bulk Import of a pasted text into a document, as Process runs it. Input:
// a byte of options (bits 0-1 the mode, 2 the log index, 3-4 the POS
// language, 5-7 its entry), then the pasted text, U+001E, the document's
// entries (one a line), U+001E, the custom tag of POS language Other (then
// the answers, fuzz_support.h). An aborted run must leave the document as
// it was.
#include "common/text.h"
#include "fuzz/fuzz_support.h"
#include "tools/bulk_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::take_answers(data, size);
  if (input.empty()) return 0;
  const unsigned pick = static_cast<unsigned char>(input[0]);
  const auto parts = fuzz::split_parts(input.substr(1), 3);

  bulk_import_options options;
  options.mode = static_cast<int>(pick % 4) + 1;
  options.log_index = (pick & 4) != 0;
  options.log_start = 1;
  if (options.mode == BULK_IMPORT_MULTIWORDS) {
    const int64_t category = (pick >> 3) % 3;
    const std::vector<text_t> items = bulk_import_pos_items(category);
    const size_t entry = pick >> 5;
    const text_t item = entry < items.size() ? items[entry] : text_t();
    const std::optional<text_t> tag = bulk_import_pos_tag(category, item, from_utf8(std::string(parts[2])));
    options.pos_valid = tag.has_value();
    options.tag = tag.value_or(text_t());
  }

  list_document doc;
  const text_t entries = from_utf8(std::string(parts[1]));
  for (size_t begin = 0; begin < entries.size();) {
    size_t end = entries.find(u'\n', begin);
    if (end == text_t::npos) end = entries.size();
    doc.append(text_view(entries).substr(begin, end - begin));
    begin = end + 1;
  }
  const entry_list before = doc.entries();

  fuzz::answer_host host;
  const bulk_import_result r = run_bulk_import(from_utf8(std::string(parts[0])), options, &doc, host);
  bulk_import_refusal_message(r.refused);
  if (r.status == bulk_import_status::aborted && !fuzz::same_entries(doc.entries(), before)) std::abort();
  return 0;
}
