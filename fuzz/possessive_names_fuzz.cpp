// The possessive names' import of a pasted text into a dictionary, as
// Process runs it: the flag checked against the .aff's FLAG mode, the names
// found and appended. Input: the .dic, U+001E, the .aff, U+001E, the pasted
// text, U+001E, the flag text ("/M" when empty) (then the answers,
// fuzz_support.h). An aborted run must leave the dictionary as it was.
#include "fuzz/dictionary_fuzz.h"
#include "tools/possessive_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(fuzz::take_answers(data, size), 4);
  fuzz::loaded_dictionary d;
  fuzz::load_dictionary(parts[0], parts[1], d);
  if (!d.ok) d.doc.clear();

  possessive_options options;
  if (!parts[3].empty()) options.flag_text = from_utf8(std::string(parts[3]));
  const entry_list before = d.doc.entries();
  fuzz::answer_host host;
  const possessive_result r =
      import_possessive_names(from_utf8(std::string(parts[2])), options, d.cache.aff_flag_mode, d.doc, host);
  if (r.status == possessive_status::aborted && !fuzz::same_entries(d.doc.entries(), before)) std::abort();
  return 0;
}
