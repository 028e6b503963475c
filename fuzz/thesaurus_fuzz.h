// The thesaurus .dat of a fuzz input, parsed from its bytes as File > Open
// parses the file.
#pragma once

#include "common/list_document.h"
#include "editors/thesaurus/thesaurus_parse.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

// False when it does not load (an empty file is refused there).
inline bool load_thesaurus(std::string_view dat, list_document& doc, text_t& encoding) {
  if (dat.empty()) return false;
  answer_host host;
  thesaurus_dat_format format;
  if (parse_thesaurus_format(dat, u"fuzz.dat", host, format).status != thesaurus_file_status::ok) return false;
  long_job job(host, u"Loading Thesaurus...", static_cast<int64_t>(dat.size()), true);
  thesaurus_dat_record read;
  if (parse_thesaurus_entries(dat, format, read, [&](size_t at) { return job.step(static_cast<int64_t>(at)); }) !=
      thesaurus_file_status::ok) {
    job.abort();
    return false;
  }
  job.end(u"OK.");
  doc.replace_all(std::move(read.entries), u"fuzz.dat");
  encoding = std::move(read.encoding);
  return true;
}

}  // namespace fuzz
