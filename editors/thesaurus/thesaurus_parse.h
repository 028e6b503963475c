// A thesaurus .dat parsed from its bytes, as libmythes reads it (see
// editors/thesaurus/thesaurus_file.h for the format): the loader reads the
// file (editors/thesaurus/thesaurus_file.cpp), these turn its bytes into
// the entries. A fuzz target or a test calls them on bytes alone.
//
// In two steps, so that the questions come before the long job and the
// entries are read under it: parse_thesaurus_format finds the encoding,
// asking what the bytes raise; parse_thesaurus_entries then decodes each
// entry (its header and its meaning lines) straight into the entry block.
#pragma once

#include "common/entry_list.h"
#include "common/line_reader.h"
#include "common/long_job.h"
#include "common/text.h"
#include "editors/thesaurus/thesaurus_entry.h"
#include "editors/thesaurus/thesaurus_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct thesaurus_dat_format {
  int format = FORMAT_UTF8;
  size_t text_start = 0;  // after a byte-order mark
};

// The format the .dat's first line names: ok, aborted (a question declined)
// or unknown_charset (message and failed_path; dat_path names the file).
thesaurus_file_result parse_thesaurus_format(std::string_view dat_bytes, text_view dat_path, long_job_host& host,
                                             thesaurus_dat_format& out);

struct thesaurus_dat_record {
  entry_list entries;  // each: the header line, then its meaning lines after LF
  text_t encoding;     // the first line
  int64_t meanings = 0;
};

namespace thesaurus_parse_detail {

template <class Reader, class Step>
thesaurus_file_status read_entries(Reader& reader, thesaurus_dat_record& out, Step& step) {
  entry_list& entries = out.entries;
  {
    char16_t* line = entries.open_space(reader.room());
    const size_t units = reader.template read_into<false>(line);
    out.encoding.assign(line, units);
  }
  // At least one entry after the first line. A line the file lacks reads
  // empty; each line read takes at least its line end's byte, but for those.
  constexpr size_t kEmptyLines = THESAURUS_MEANING_LIMIT + 2;
  do {
    char16_t* const entry = entries.open_space(reader.room() + kEmptyLines);
    size_t units = reader.template read_into<false>(entry);
    const int64_t n = thesaurus_meaning_count(text_view(entry, units));
    if (n > THESAURUS_MEANING_LIMIT) return thesaurus_file_status::too_many_meanings;
    for (int64_t i = 0; i < n; ++i) {
      entry[units++] = u'\n';
      units += reader.template read_into<false>(entry + units);
    }
    if (n > 0) out.meanings += n;
    entries.commit_space(units);
    if (!step(reader.position())) return thesaurus_file_status::aborted;
  } while (!reader.at_end());
  return thesaurus_file_status::ok;
}

}  // namespace thesaurus_parse_detail

// The entries from the .dat's bytes in the format found: ok,
// too_many_meanings (an entry of more than THESAURUS_MEANING_LIMIT), or
// aborted when step(byte position), called after each entry, gives false.
template <class Step>
thesaurus_file_status parse_thesaurus_entries(std::string_view dat_bytes, const thesaurus_dat_format& format,
                                              thesaurus_dat_record& out, Step&& step) {
  out = thesaurus_dat_record();
  // A byte of the file is at most a unit of its text.
  out.entries.reserve(0, dat_bytes.size() + 2);
  return with_line_reader(dat_bytes, format.text_start, format.format,
                          [&](auto& reader) { return thesaurus_parse_detail::read_entries(reader, out, step); });
}
