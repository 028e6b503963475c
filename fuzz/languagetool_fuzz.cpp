// A LanguageTool grammar file's text cut into its lines and scanned as
// LanguageTool > Open reads it, then its rows and the structure export's
// text. Input: the grammar .xml, taken as UTF-8 as the load takes it (then
// the answers, fuzz_support.h).
#include "fuzz/fuzz_support.h"
#include "tools/grammar_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::take_answers(data, size);
  std::vector<text_t> lines;
  int64_t steps = 0;
  const auto step = [&steps](int64_t) { return ++steps != fuzz::answers().escape_at_poll; };
  if (!cut_grammar_lines(from_utf8(input), lines, step)) return 0;
  grammar_document_record doc;
  if (!scan_grammar_lines(lines, doc)) return 0;
  grammar_item_rows(doc);
  grammar_category_list_rows(doc);
  grammar_category_header(doc);
  grammar_structure_categories_text(doc, true);
  for (size_t i = 0; i < doc.items.size(); ++i) grammar_structure_item_text(doc, i, true);
  return 0;
}
