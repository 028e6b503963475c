// The Hyphenation tab: a pattern file's text parsed as a load holds it, its
// rules built and applied to words, and the bytes a save writes. Input: the
// pattern file, U+001E, the words (one per line) (then the answers,
// fuzz_support.h).
#include "editors/hyphenation/hyphenation_engine.h"
#include "editors/hyphenation/hyphenation_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(fuzz::take_answers(data, size), 2);
  fuzz::answer_host host;
  int format = FORMAT_UTF8;
  const text_t decoded = fuzz::decoded_input(parts[0], &format);
  const hyphenation_text_read loaded = parse_hyphenation_text(decoded, format);
  // What a save writes of the loaded text.
  std::string saved;
  append_utf8(saved, with_utf8_encoding_line(loaded.text).text);
  hyphenation_text_has_patterns(loaded.text);
  hyphenation_decode_cache cache;
  if (build_hyphenation_decode_cache(cache, loaded.text, host) != hyphenation_rules_status::ready) return 0;
  std::vector<hyphenation_row> rows;
  for (const char16_t* w : {u"hyphenation", u"Silbentrennung", u"a", u""}) rows.push_back({w, {}, false});
  const text_t words = from_utf8(std::string(parts[1]));
  for (size_t begin = 0; begin < words.size() && rows.size() < 1000;) {
    size_t end = words.find(u'\n', begin);
    if (end == text_t::npos) end = words.size();
    rows.push_back({words.substr(begin, end - begin), {}, false});
    begin = end + 1;
  }
  apply_hyphenation_patterns(cache, rows, host);
  return 0;
}
