// AFF Validate on an .aff file: its lines, the decode cache built from them,
// the six steps and the report file. Input: the .aff (then the answers, fuzz_support.h).
#include "affix/aff_cache.h"
#include "affix/aff_validation.h"
#include "common/file.h"
#include "common/format.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The .aff's bytes, read as a file that declares nothing is read.
  const std::string_view bytes = fuzz::take_answers(data, size);
  size_t text_start = 0;
  const declared_format found = detect_bytes_declared_format(bytes, charset_declaration::none, text_start);
  const text_t text = normalise_line_endings(decode_file_bytes(bytes.substr(text_start), found.format));
  std::vector<aff_validate_line_record> lines = split_aff_validate_lines(text);
  aff_decode_cache cache;
  rebuild_aff_cache_from_panel(cache, lines);
  fuzz::answer_host host;
  const aff_validation_result r = run_aff_validation(lines, text, cache, host);
  write_aff_validation_report(aff_report_text(r.report), fuzz::output_path("report.txt"));
  text_t written;
  aff_validate_text_to_write(lines, true, text, written);
  return 0;
}
