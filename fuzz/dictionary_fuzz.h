// The .dic/.aff pair of a fuzz input: the .dic, a separator, the .aff,
// parsed from its bytes as File > Open parses a dictionary's files, with its
// decode cache built.
#pragma once

#include "affix/aff_cache.h"
#include "common/list_document.h"
#include "dictionary/dic_file.h"
#include "dictionary/dic_parse.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>

namespace fuzz {

struct loaded_dictionary {
  bool ok = false;
  list_document doc;
  text_t aff_text;
  text_t dic_path;
  aff_decode_cache cache;
};

// parts: the .dic, then the .aff (as split_parts gives them), parsed from
// the bytes as File > Open reads the files (an empty file is refused there).
inline void load_dictionary(std::string_view dic, std::string_view aff, loaded_dictionary& out) {
  out.dic_path = u"fuzz.dic";
  out.ok = false;
  if (dic.empty() || aff.empty()) return;
  answer_host host;
  // The .dic's bytes at the top of the entry block, as the loader reads them.
  dic_entries_record read;
  char* top = read.entries.reserve_for_bytes_in_place(dic.size());
  std::copy(dic.begin(), dic.end(), top);
  dic = std::string_view(top, dic.size());
  dictionary_formats formats;
  if (parse_dictionary_formats(aff, u"fuzz.aff", dic, out.dic_path, host, formats).status != dic_file_status::ok) return;
  long_job job(host, u"Loading Dictionary...", static_cast<int64_t>(dic.size()), true);
  if (!parse_dic_entries(dic, formats, read, [&](size_t at) { return job.step(static_cast<int64_t>(at)); })) {
    job.abort();
    return;
  }
  job.end(u"OK.");
  out.doc.replace_all(std::move(read.entries), out.dic_path);
  out.doc.note_non_ascii_flags(read.non_ascii_flags);
  out.aff_text = std::move(formats.aff_text);
  out.ok = true;
  rebuild_aff_decode_cache(out.cache, out.aff_text);
}

// A whole input that is a pair (the .dic, U+001E, the .aff) and its
// answers; false when it does not load.
inline bool load_dictionary_input(const uint8_t* data, size_t size, loaded_dictionary& out) {
  const auto parts = split_parts(take_answers(data, size), 2);
  load_dictionary(parts[0], parts[1], out);
  return out.ok;
}

}  // namespace fuzz
