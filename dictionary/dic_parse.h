// The .dic/.aff pair parsed from the bytes of its two files, as Hunspell
// reads them (see dictionary/dic_file.h for the formats): the loader reads
// the files (dictionary/dic_file.cpp), these turn their bytes into the .aff
// text and the entries. A fuzz target or a test calls them on bytes alone.
//
// In two steps, so that the questions come before the long job and the
// entries are read under it: parse_dictionary_formats decodes the .aff and
// finds the format of both files, asking what their bytes raise;
// parse_dic_entries then decodes the .dic, each line once, straight into
// the entry block (its first TAB as LF). A .dic read as declared UTF-8 is
// checked as it is decoded, not surveyed first: ask_about_invalid_utf8
// then asks about its first invalid line, once the entries are read.
#pragma once

#include "affix/utf8_flags.h"
#include "common/dic_entry.h"
#include "common/entry_list.h"
#include "common/line_reader.h"
#include "common/long_job.h"
#include "common/text.h"
#include "dictionary/dic_file.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct dictionary_formats {
  text_t aff_text;  // line ends LF; flags as characters where "FLAG UTF-8" asks
  int aff_format = FORMAT_ASCII;  // what the .aff was read in (its mark, SET line or the answer)
  int dic_format = FORMAT_UTF8;
  size_t dic_text_start = 0;       // after the .dic's byte-order mark
  bool dic_flags_as_utf8 = false;  // "FLAG UTF-8" over a .dic read in an 8-bit charset
  bool dic_utf8_checked_while_read = false;  // ask_about_invalid_utf8 asks, after the read
};

// ok, aborted (a question declined) or unknown_charset (message and
// failed_path). The paths name the files in the questions and messages.
dic_file_result parse_dictionary_formats(std::string_view aff_bytes, text_view aff_path, std::string_view dic_bytes,
                                         text_view dic_path, long_job_host& host, dictionary_formats& out);

struct dic_entries_record {
  entry_list entries;
  text_t count_line_tail;        // what followed the count on the first line
  bool non_ascii_flags = false;  // whether an entry's flags may be beyond ASCII
  int64_t first_invalid_utf8_line = 0;  // in a .dic checked while read (0: none)
};

namespace dic_parse_detail {

// Bytes decoded in place end where the block ends (bytes_end; null when
// they lie elsewhere): before each line the block must not have moved, and
// the units still to come, with the reader's stores past its last unit,
// must stay below every byte still to read.
inline void check_in_place_margin([[maybe_unused]] const entry_list& entries, [[maybe_unused]] const char16_t* at,
                                  [[maybe_unused]] size_t bytes_left, [[maybe_unused]] const char* bytes_end) {
  assert(!bytes_end || (entries.block_end() == bytes_end &&
                        reinterpret_cast<const char*>(at + bytes_left + entry_list::kInPlaceStoreUnits) <= bytes_end));
}

template <class Reader, class Step>
bool read_dic_lines(Reader& reader, const dictionary_formats& formats, dic_entries_record& out, Step& step,
                    const char* bytes_in_place_end) {
  constexpr size_t npos = static_cast<size_t>(-1);
  entry_list& entries = out.entries;
  // The count line is never checked; what follows the count is kept. It is
  // decoded where the entries go, and left there for the first entry.
  {
    char16_t* line = entries.open_space(reader.room());
    check_in_place_margin(entries, line, reader.room(), bytes_in_place_end);
    const size_t units = reader.template read_into<false>(line);
    out.count_line_tail = dic_count_line_tail(text_view(line, units));
    if (reader.first_invalid_utf8() != npos) out.first_invalid_utf8_line = 1;
    // The index is made for the count the file gives, where that count can
    // be true (a line takes two bytes at least), with room for the few lines
    // a count kept by hand often misses; it grows past a count too low.
    size_t count = 0;
    for (size_t i = 0; i < units && i < 12 && line[i] >= u'0' && line[i] <= u'9'; ++i)
      count = count * 10 + static_cast<size_t>(line[i] - u'0');
    if (count <= reader.room() / 2 + 1) entries.reserve(std::min(count + count / 64 + 64, reader.room() + 1), 0);
  }
  auto take_entry = [&]() {
    char16_t* const entry = entries.open_space(reader.room());
    check_in_place_margin(entries, entry, reader.room(), bytes_in_place_end);
    if (formats.dic_flags_as_utf8) [[unlikely]] {
      const size_t units = reader.template read_into<false>(entry);
      text_t fixed = dic_line_with_utf8_flags(text_view(entry, units), formats.dic_format);
      dic_line_to_entry(fixed);
      if (!out.non_ascii_flags) out.non_ascii_flags = dic_entry_may_have_non_ascii_flags(fixed);
      entries.push_back(fixed);
      return;
    }
    const size_t units = reader.template read_into<true>(entry);
    // Flags follow a "/": none beyond ASCII unless a "/" comes before the
    // line's last unit beyond ASCII.
    if (!out.non_ascii_flags && reader.non_ascii() &&
        text_view(entry, reader.non_ascii_end()).find(u'/') != text_view::npos)
      out.non_ascii_flags = dic_entry_may_have_non_ascii_flags(text_view(entry, units));
    entries.commit_space(units);
  };
  while (!reader.at_end()) {
    take_entry();
    // The count line is line 1.
    if (reader.first_invalid_utf8() != npos && out.first_invalid_utf8_line == 0) [[unlikely]]
      out.first_invalid_utf8_line = static_cast<int64_t>(entries.size()) + 1;
    if (!step(reader.position())) return false;
  }
  // At least one line after the count line, empty when the file ends there.
  if (entries.empty()) {
    entries.open_space(0);
    entries.commit_space(0);
    if (!step(reader.position())) return false;
  }
  // What the text did not take of the room its bytes were read into.
  entries.release_room();
  return true;
}

}  // namespace dic_parse_detail

// After the entries of a .dic checked while read: the question about its
// first line that is not valid UTF-8, if any. ok, or aborted when declined.
dic_file_result ask_about_invalid_utf8(const dictionary_formats& formats, const dic_entries_record& read,
                                       text_view dic_path, long_job_host& host);

// The .dic's entries from its bytes in the formats found, into out, whose
// list is empty. After each line step(byte position) is called; its false
// stops the read, and then this returns false. The bytes may lie at the top
// of out's own block, put there through out.entries.reserve_for_bytes_in_place
// (the load reads the file there): they are then decoded in place.
template <class Step>
bool parse_dic_entries(std::string_view dic_bytes, const dictionary_formats& formats, dic_entries_record& out,
                       Step&& step) {
  out.count_line_tail.clear();
  out.non_ascii_flags = false;
  out.first_invalid_utf8_line = 0;
  // A byte of the file is at most a unit of its text; a block that holds
  // the bytes in place has that room already and stays where it is.
  const char* in_place_end =
      out.entries.block_holds(dic_bytes.data()) ? dic_bytes.data() + dic_bytes.size() : nullptr;
  out.entries.reserve(0, dic_bytes.size() + 2);
  return with_line_reader(dic_bytes, formats.dic_text_start, formats.dic_format, [&](auto& reader) {
    return dic_parse_detail::read_dic_lines(reader, formats, out, step, in_place_end);
  });
}
