/*
 * Converts the flag fields of .aff and .dic lines that were read in an 8-bit charset back into the
 * characters their bytes spell as UTF-8. For each flag string it finds the byte each unit came
 * from, checks that the bytes form valid UTF-8 with at least one multi-byte sequence, and decodes
 * them. Everything else on the line is copied unchanged. aff_line_flag_fields finds which fields
 * of an .aff line hold flags, and split_dic_entry finds them on a .dic line. All-ASCII lines and
 * flags are copied as they are.
 */
#include "affix/utf8_flags.h"

#include "common/charset.h"
#include "common/dic_entry.h"
#include "common/file.h"
#include "common/text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

bool all_ascii(text_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t u) { return u < 0x80; });
}

// The byte a unit was read from in an 8-bit format; false when no byte of
// the format reads as that unit.
bool byte_of_unit(char16_t u, int format, unsigned char& b) {
  // ASCII units map to themselves. In a format that is not a table charset, any unit up to 0xFF is
  // taken to be its own byte.
  if (u < 0x80 || (!is_table_charset(format) && u <= 0xFF)) {
    b = static_cast<unsigned char>(u);
    return true;
  }
  if (!is_table_charset(format)) return false;
  // Table charsets are searched from 0x80 upward, and the first byte whose charset_upper_unit
  // equals u wins.
  for (int c = 0x80; c <= 0xFF; ++c) {
    if (charset_upper_unit(format, static_cast<unsigned char>(c)) == u) {
      b = static_cast<unsigned char>(c);
      return true;
    }
  }
  return false;
}

// The keywords whose one argument is a flag.
constexpr std::array<std::u16string_view, 20> kFlagKeywords = {
    u"KEEPCASE",       u"NOSUGGEST",      u"NEEDAFFIX",      u"FORBIDDENWORD",      u"CIRCUMFIX",
    u"COMPOUNDFLAG",   u"COMPOUNDBEGIN",  u"COMPOUNDMIDDLE", u"COMPOUNDEND",        u"COMPOUNDLAST",
    u"COMPOUNDFIRST",  u"ONLYINCOMPOUND", u"COMPOUNDROOT",   u"COMPOUNDPERMITFLAG", u"COMPOUNDFORBIDFLAG",
    u"LEMMA_PRESENT",  u"PSEUDOROOT",     u"SUBSTANDARD",    u"WARN",               u"FORCEUCASE",
};

bool is_blank(char16_t u) { return u == u' ' || u == u'\t'; }

}  // namespace

void aff_line_flag_fields(text_view line, std::vector<text_view>& out) {
  out.clear();
  std::array<text_view, 4> fields;  // the first four: all that hold flags
  size_t count = 0;
  // Fields are split on spaces and tabs only, and at most four are read.
  for (size_t i = 0; i < line.size() && count < fields.size();) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    fields[count++] = line.substr(start, i - start);
  }
  if (count < 2) return;
  const text_view keyword = fields[0];
  // For "SFX A 0 s/B ." the flag fields are "A" and "B". A header such as "SFX A Y 1" has no "/"
  // in its fourth field, so it gives only "A".
  if (keyword == u"PFX" || keyword == u"SFX") {
    out.push_back(fields[1]);
    if (count >= 4) {
      const size_t slash = fields[3].find(u'/');
      if (slash != text_view::npos) out.push_back(fields[3].substr(slash + 1));
    }
  } else if (keyword == u"AF" || keyword == u"COMPOUNDRULE" ||
             std::find(kFlagKeywords.begin(), kFlagKeywords.end(), keyword) != kFlagKeywords.end()) {
    out.push_back(fields[1]);
  }
}

namespace {

// One .aff line with its flag fields read as UTF-8; the rest of the line,
// blanks included, stays as it stands.
text_t aff_line_with_utf8_flags(text_view line, int format) {
  std::vector<text_view> flag_fields;
  aff_line_flag_fields(line, flag_fields);
  text_t out;
  size_t copied = 0;
  // The views point into line in increasing order, so the text between them is copied verbatim
  // between the converted fields.
  for (const text_view field : flag_fields) {
    const size_t start = static_cast<size_t>(field.data() - line.data());
    out.append(line.substr(copied, start - copied));
    out += flags_read_as_utf8(field, format);
    copied = start + field.size();
  }
  out.append(line.substr(copied));
  return out;
}

}  // namespace

bool aff_declares_utf8_flags(text_view aff_text) { return aff_declares_flag_mode(aff_text, u"UTF-8"); }

bool aff_declares_flag_mode(text_view aff_text, text_view mode) {
  for (size_t at = find_line_keyword(aff_text, 0, u"FLAG"); at != text_view::npos;
       at = find_line_keyword(aff_text, line_end_from(aff_text, at), u"FLAG")) {
    // The four units of "FLAG" are skipped and the leading blanks are trimmed; the value ends at a
    // blank or CR. "FLAG UTF-8\r" gives "UTF-8", and any matching FLAG line returns true.
    text_view line = aff_text.substr(at + 4, line_end_from(aff_text, at) - at - 4);
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    const size_t value_end = std::min(line.find_first_of(u" \t\r"), line.size());
    if (line.substr(0, value_end) == mode) return true;
  }
  return false;
}

text_t flags_read_as_utf8(text_view flags, int format) {
  if (all_ascii(flags)) return text_t(flags);
  std::string bytes;
  bytes.reserve(flags.size());
  for (char16_t u : flags) {
    unsigned char b = 0;
    // A single unit without a source byte leaves the whole flag string unchanged.
    if (!byte_of_unit(u, format, b)) return text_t(flags);
    bytes.push_back(static_cast<char>(b));
  }
  const utf8_survey survey = survey_utf8(bytes);
  // Bytes that are not valid UTF-8, or that are plain single bytes, stay as read. The units "Ã©"
  // (bytes C3 A9) become "é".
  if (survey.invalid > 0 || survey.multibyte == 0) return text_t(flags);
  return from_utf8(bytes);
}

text_t aff_text_with_utf8_flags(text_view aff_text, int format) {
  text_t out;
  out.reserve(aff_text.size());
  // The <= bound handles the last line, even an empty one after a final LF, so the output keeps
  // the text's line feeds exactly.
  for (size_t begin = 0; begin <= aff_text.size();) {
    const size_t end = std::min(aff_text.find(u'\n', begin), aff_text.size());
    const text_view line = aff_text.substr(begin, end - begin);
    out += all_ascii(line) ? text_t(line) : aff_line_with_utf8_flags(line, format);
    if (end == aff_text.size()) break;
    out += u'\n';
    begin = end + 1;
  }
  return out;
}

text_t dic_line_with_utf8_flags(text_view line, int format) {
  if (all_ascii(line)) return text_t(line);
  const dic_entry_parts parts = split_dic_entry(line);
  // Only the span of the flags is replaced; the word and any fields after the flags are copied
  // around it.
  if (!parts.has_flags || all_ascii(parts.flags)) return text_t(line);
  const size_t start = static_cast<size_t>(parts.flags.data() - line.data());
  text_t out(line.substr(0, start));
  out += flags_read_as_utf8(parts.flags, format);
  out.append(line.substr(start + parts.flags.size()));
  return out;
}
