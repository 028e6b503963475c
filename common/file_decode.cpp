// Decoding the numbered files' text: byte-order marks, the format a file
// is read in (by its mark, its declaration or its bytes), lines in UTF-8,
// 8-bit charsets, UTF-16 and UTF-32, and text written in a format.
#include "common/file.h"

#include "common/charset.h"
#include "common/file_internal.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using namespace file_internal;

namespace {

// The byte format a line of a one-byte-unit file is decoded in: UTF-8, an
// 8-bit charset by its table, or else one byte per unit.
int byte_format_of(int format) { return format == FORMAT_UTF8 || is_table_charset(format) ? format : FORMAT_ASCII; }

// A zero byte is a character of the file, not the end of its text: it reads
// as U+FFFD, since a text value cannot hold a zero unit. One pass, also over
// long runs of zeros.
void decode_bytes_into(text_t& out, const char* p, size_t size, int format) {
  if (is_table_charset(format)) {
    decode_table_charset_into(out, std::string_view(p, size), format);
    return;
  }
  out.clear();
  if (format != FORMAT_UTF8) {
    out.resize(size);
    for (size_t i = 0; i < size; ++i) {
      const auto b = static_cast<unsigned char>(p[i]);
      out[i] = b == 0 ? kReplacement : char16_t{b};
    }
    return;
  }
  const char* end = p + size;
  const char* zero = static_cast<const char*>(std::memchr(p, 0, size));
  if (!zero) {
    from_utf8_into(out, std::string_view(p, size));
    return;
  }
  out.reserve(size);
  text_t part;
  for (;;) {
    if (zero > p) {
      from_utf8_into(part, std::string_view(p, static_cast<size_t>(zero - p)));
      out += part;
    }
    const char* after = zero;
    while (after < end && *after == 0) ++after;
    out.append(static_cast<size_t>(after - zero), kReplacement);
    p = after;
    if (p == end) return;
    zero = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    if (!zero) zero = end;
  }
}

text_t decode_bytes(const char* p, size_t size, int format) {
  text_t out;
  decode_bytes_into(out, p, size, format);
  return out;
}

// The index of the first byte of p[i..end) that is not ASCII or is below
// 0x0E (a line end, a zero, a TAB...): eight bytes at a time.
size_t plain_ascii_run(const unsigned char* p, size_t i, size_t end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= end) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      // The lowest flagged byte is exact: no borrow runs below it.
      const uint64_t flagged = (w | ((w - 0x0E0E0E0E0E0E0E0EULL) & ~w)) & 0x8080808080808080ULL;
      if (flagged != 0) return i + static_cast<size_t>(std::countr_zero(flagged) >> 3);
      i += 8;
    }
  }
  while (i < end && p[i] < 0x80 && p[i] >= 0x0E) ++i;
  return i;
}

// One line of a byte format (UTF-8 or one byte per unit).
text_t read_byte_line(file_slot& f, int format) {
  std::string carry;
  bool carried = false;
  for (;;) {
    if (!f.ensure(1)) break;
    const unsigned char* b = f.rbuf;
    size_t start = f.rpos, end = f.rend, i = start;
    while (i < end) {
      unsigned char c = b[i];
      if (c <= '\r' && (c == '\n' || c == '\r')) break;
      ++i;
    }
    if (i == end) {
      carry.append(reinterpret_cast<const char*>(b + start), end - start);
      carried = true;
      f.rpos = end;
      continue;
    }
    text_t line;
    if (carried) {
      carry.append(reinterpret_cast<const char*>(b + start), i - start);
      line = decode_bytes(carry.data(), carry.size(), format);
    } else {
      line = decode_bytes(reinterpret_cast<const char*>(b + start), i - start, format);
    }
    f.rpos = i + 1;
    // A CR LF split by the buffer edge is still one line end.
    if (b[i] == '\r' && f.ensure(1) && f.rbuf[f.rpos] == '\n') ++f.rpos;
    return line;
  }
  return decode_bytes(carry.data(), carry.size(), format);
}

bool is_wide_format(int format) {
  return format == FORMAT_UTF16LE || format == FORMAT_UTF16BE || format == FORMAT_UTF32LE ||
         format == FORMAT_UTF32BE;
}

size_t wide_width(int format) { return format == FORMAT_UTF32LE || format == FORMAT_UTF32BE ? 4 : 2; }

// Next value of a UTF-16 or UTF-32 file, -1 at the end: a UTF-16 unit as it
// stands, a UTF-32 code point (U+FFFD when it is none). The bytes of an
// incomplete last unit read as U+FFFD, never as a character of their own
// (a load that reads by the mark was asked first).
int32_t read_wide_value(file_slot& f, int format) {
  const size_t width = wide_width(format);
  const bool big = format == FORMAT_UTF16BE || format == FORMAT_UTF32BE;
  if (!f.ensure(width)) {
    if (f.rend == f.rpos) return -1;
    f.rpos = f.rend;
    return kReplacement;
  }
  const unsigned char* b = f.rbuf + f.rpos;
  f.rpos += width;
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(b[big ? width - 1 - i : i]) << (8 * i);
  if (width == 4 && (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))) return kReplacement;
  return static_cast<int32_t>(v);
}

void append_wide_value(text_t& out, int32_t v) {
  if (v == 0) {
    out.push_back(kReplacement);
  } else if (v >= 0x10000) {
    v -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(v));
  }
}

text_t read_wide_line(file_slot& f, int format) {
  text_t line;
  for (;;) {
    int32_t v = read_wide_value(f, format);
    if (v < 0 || v == '\n') break;
    if (v == '\r') {
      // A CR LF is one line end. ensure() first, so the buffer does not
      // move under the look ahead.
      if (f.ensure(wide_width(format))) {
        const size_t mark = f.rpos;
        if (read_wide_value(f, format) != '\n') f.rpos = mark;
      }
      break;
    }
    append_wide_value(line, v);
  }
  return line;
}

text_t read_rest(file_slot& f, int format) {
  if (is_wide_format(format)) {
    text_t out;
    for (int32_t v; (v = read_wide_value(f, format)) >= 0;) append_wide_value(out, v);
    return out;
  }
  if (f.in_memory) {
    const size_t from = std::exchange(f.rpos, f.rend);
    return decode_bytes(reinterpret_cast<const char*>(f.rbuf + from), f.rend - from, format);
  }
  std::string bytes;
  // A load knows how much is left: one allocation instead of a doubling.
  if (f.read_limit >= 0) bytes.reserve(static_cast<size_t>(std::max<int64_t>(f.read_limit - f.position(), 0)));
  while (f.ensure(1)) {
    bytes.append(reinterpret_cast<const char*>(f.rbuf + f.rpos), f.rend - f.rpos);
    f.rpos = f.rend;
  }
  return decode_bytes(bytes.data(), bytes.size(), format);
}

void encode_into(std::string& out, text_view s, int format) {
  if (format == FORMAT_UTF8) {
    append_utf8(out, s);
  } else if (format == FORMAT_UTF16LE) {
    size_t old = out.size();
    out.resize(old + 2 * s.size());
    char* d = out.data() + old;
    for (char16_t u : s) {
      *d++ = static_cast<char>(u & 0xFF);
      *d++ = static_cast<char>(u >> 8);
    }
  } else {
    size_t old = out.size();
    out.resize(old + s.size());
    char* d = out.data() + old;
    for (char16_t u : s) *d++ = static_cast<char>(u & 0xFF);
  }
}

void write_encoded(int n, text_view s, int format, bool line_end) {
  file_slot* f = find_file(n);
  if (!f) return;
  format = effective_format(*f, format);
  f->prepare_write();
  encode_into(f->wbuf, s, format);
  if (line_end) encode_into(f->wbuf, u"\n", format);
  if (f->wbuf.size() >= BUFFER_SIZE) f->flush();
}

// Length of an incomplete UTF-8 sequence at the end of the bytes.
size_t incomplete_tail(const unsigned char* p, size_t n) {
  for (size_t k = 1; k <= 3 && k <= n; ++k) {
    unsigned char b = p[n - k];
    if (b < 0x80) return 0;
    if (b >= 0xC0) {
      size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      return need > k ? k : 0;
    }
  }
  return 0;
}

// The whole file, read from its start as UTF-8.
struct utf8_scan {
  bool read_ok = true;
  size_t multibyte = 0;
  size_t invalid = 0;
  int64_t first_invalid = -1;  // file offset
};

// until_invalid: stops at the first invalid byte, all a reader by a
// declaration needs to know (an 8-bit file shows one within its first line).
// Reads no further than the size the file had when a load opened it.
utf8_scan scan_utf8(file_slot& f, bool until_invalid) {
  utf8_scan r;
  std::unique_ptr<unsigned char[]> buf;
  if (!f.in_memory) buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  int64_t offset = 0;
  for (;;) {
    ssize_t got = 0;
    const unsigned char* p = f.window(offset, BUFFER_SIZE, buf.get(), got);
    if (got < 0) {
      r.read_ok = false;
      return r;
    }
    const size_t n = static_cast<size_t>(got);
    // An incomplete sequence at the window's end is read again with the
    // next window; at the file's end it is cut short.
    const size_t tail = incomplete_tail(p, n);
    if (n == tail) {
      if (tail > 0 && r.invalid++ == 0) r.first_invalid = offset;
      return r;
    }
    utf8_survey part = survey_utf8(std::string_view(reinterpret_cast<const char*>(p), n - tail));
    r.multibyte += part.multibyte;
    if (part.invalid > 0 && r.invalid == 0) r.first_invalid = offset + static_cast<int64_t>(part.first_invalid);
    r.invalid += part.invalid;
    if (until_invalid && r.invalid > 0) return r;
    offset += static_cast<int64_t>(n - tail);
  }
}

// The 1-based line holding the byte at offset, with lines ending at LF, CR
// or CR LF as the reader sees them; -1 on a read error.
int64_t line_at_offset(file_slot& f, int64_t target) {
  std::unique_ptr<unsigned char[]> buf;
  if (!f.in_memory) buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  int64_t line = 1, offset = 0;
  bool after_cr = false;
  while (offset < target) {
    ssize_t got = 0;
    const unsigned char* p =
        f.window(offset, static_cast<size_t>(std::min<int64_t>(BUFFER_SIZE, target - offset)), buf.get(), got);
    if (got <= 0) return got < 0 ? -1 : line;
    for (ssize_t i = 0; i < got; ++i) {
      unsigned char c = p[i];
      if (c == '\r' || (c == '\n' && !after_cr)) ++line;
      after_cr = c == '\r';
    }
    offset += got;
  }
  return line;
}

// What the bytes of a UTF-16 or UTF-32 file would show read one byte per
// character: the lines of two bytes or more that hold no control byte but
// TAB, counted by whether they start at an even or an odd offset. 8-bit
// lines behind a wrong mark fill both counts, since their lengths vary. In
// text of the mark's encoding a line-end byte stands only inside a letter,
// at the place its script gives it (U+0A0A and U+0D0A hold two), and the
// bytes around it are mostly control bytes or zeros: lines of text bytes
// then start at one parity, or are rare.
struct eight_bit_lines {
  int64_t start = 0;  // file offset of the current line
  int64_t length = 0;
  bool text = true;   // every byte of the current line so far is a text byte
  int64_t counted[2] = {0, 0};

  void take(const unsigned char* p, size_t n, int64_t offset) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char c = p[i];
      if (c == '\n' || c == '\r') {
        end_line();
        start = offset + static_cast<int64_t>(i) + 1;
        continue;
      }
      ++length;
      if ((c < 0x20 && c != '\t') || c == 0x7F) text = false;
    }
  }
  void end_line() {
    if (length >= 2 && text) ++counted[start & 1];
    length = 0;
    text = true;
  }
  // More than a handful of such lines at each parity. The smallest 8-bit
  // files go through as the mark says rather than a valid text be asked about.
  bool look_like_8_bit_text() const { return std::min(counted[0], counted[1]) >= 5; }
};

// The 1-based line of the first unit of a UTF-16 or UTF-32 file (from
// offset on) that is not valid in that encoding: a surrogate without its
// partner, a UTF-32 value that is no code point, or a last unit cut short
// (an odd byte count). 0 when every unit is valid, -1 on a read error.
// Lines end at LF, CR or CR LF units, as the reader splits them. Reads as
// far as scan_utf8.
//
// Bytes of an 8-bit text behind a wrong mark can still form valid units:
// then the text holds no line-end unit (8-bit text has no zero byte to make
// one), while read one byte per character it shows many lines of text
// (eight_bit_lines). Such a text counts as invalid from line 1.
int64_t first_invalid_wide_line(file_slot& f, int format, int64_t offset) {
  const size_t width = wide_width(format);
  const bool big = format == FORMAT_UTF16BE || format == FORMAT_UTF32BE;
  std::unique_ptr<unsigned char[]> buf;
  if (!f.in_memory) buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  int64_t line = 1;
  int64_t high_line = 0;  // the line of a high surrogate that waits for its partner
  bool after_cr = false;
  bool line_end_seen = false;
  eight_bit_lines bytes_as_lines;
  bytes_as_lines.start = offset;
  for (;;) {
    ssize_t got = 0;
    const unsigned char* p = f.window(offset, BUFFER_SIZE, buf.get(), got);
    if (got < 0) return -1;
    const size_t whole = static_cast<size_t>(got) - static_cast<size_t>(got) % width;
    // A unit cut short at the window's end is read again with the next one.
    if (whole == 0) {
      if (high_line > 0) return high_line;
      if (got > 0) return line;
      if (line_end_seen) return 0;
      bytes_as_lines.end_line();
      return bytes_as_lines.look_like_8_bit_text() ? 1 : 0;
    }
    for (size_t i = 0; i < whole; i += width) {
      uint32_t v = 0;
      for (size_t k = 0; k < width; ++k) v |= static_cast<uint32_t>(p[i + (big ? width - 1 - k : k)]) << (8 * k);
      const bool low = v >= 0xDC00 && v <= 0xDFFF;
      const bool high = v >= 0xD800 && v <= 0xDBFF;
      if (width == 4) {
        if (v > 0x10FFFF || low || high) return line;
      } else if (high_line > 0) {
        if (!low) return high_line;
        high_line = 0;
        continue;
      } else if (low) {
        return line;
      } else if (high) {
        high_line = line;
        continue;
      }
      if (v == '\r' || (v == '\n' && !after_cr)) ++line;
      if (v == '\r' || v == '\n') line_end_seen = true;
      after_cr = v == '\r';
    }
    // Only a text without a line-end unit can be 8-bit lines.
    if (!line_end_seen) bytes_as_lines.take(p, whole, offset);
    offset += static_cast<int64_t>(whole);
  }
}

}  // namespace

// ---- Byte-order marks --------------------------------------------------------

namespace {

int read_bom(file_slot& f) {
  f.seek(0);
  f.ensure(4);
  const unsigned char* b = f.rbuf;
  size_t have = f.rend - f.rpos;
  auto starts = [&](std::initializer_list<unsigned char> mark) {
    if (have < mark.size()) return false;
    size_t i = 0;
    for (unsigned char m : mark)
      if (b[f.rpos + i++] != m) return false;
    return true;
  };
  if (starts({0xEF, 0xBB, 0xBF})) {
    f.rpos += 3;
    return FORMAT_UTF8;
  }
  if (starts({0x00, 0x00, 0xFE, 0xFF})) {
    f.rpos += 4;
    return FORMAT_UTF32BE;
  }
  // FF FE 00 00 is taken as UTF-16LE starting with a zero unit.
  if (starts({0xFF, 0xFE})) {
    f.rpos += 2;
    return FORMAT_UTF16LE;
  }
  if (starts({0xFE, 0xFF})) {
    f.rpos += 2;
    return FORMAT_UTF16BE;
  }
  return FORMAT_ASCII;
}

int detect_format(file_slot& f) {
  int format = read_bom(f);
  f.mixed_utf8_line = 0;
  f.mark_mismatch_line = 0;
  if (format == FORMAT_UTF16LE && f.rend - f.rpos >= 2 && f.rbuf[f.rpos] == 0 && f.rbuf[f.rpos + 1] == 0) {
    // FF FE 00 00: a UTF-32LE mark rather than UTF-16LE text starting with a zero.
    f.rpos += 2;
    format = FORMAT_UTF32LE;
  }
  if (format == FORMAT_UTF8) {
    // A mark says nothing of the bytes after it: they are checked as well.
    const utf8_scan scan = scan_utf8(f, true);
    if (!scan.read_ok) {
      f.read_ok = false;
    } else if (scan.invalid > 0) {
      f.mark_mismatch_line = line_at_offset(f, scan.first_invalid);
      if (f.mark_mismatch_line < 0) f.read_ok = false;
    }
  } else if (is_wide_format(format)) {
    f.mark_mismatch_line = first_invalid_wide_line(f, format, f.position());
    if (f.mark_mismatch_line < 0) f.read_ok = false;
  } else if (format == FORMAT_ASCII) {
    const utf8_scan scan = scan_utf8(f, false);
    if (!scan.read_ok) {
      f.read_ok = false;
    } else if (scan.invalid == 0) {
      format = FORMAT_UTF8;
    } else if (scan.multibyte > 0) {
      if (scan.multibyte >= scan.invalid) format = FORMAT_UTF8;
      f.mixed_utf8_line = line_at_offset(f, scan.first_invalid);
      if (f.mixed_utf8_line < 0) f.read_ok = false;
    }
  }
  f.default_format = format;
  return format;
}

declared_format detect_undeclared(file_slot& f) {
  declared_format d;
  d.format = detect_format(f);
  d.invalid_utf8_line = std::max<int64_t>(f.mixed_utf8_line, 0);
  d.mark_mismatch_line = std::max<int64_t>(f.mark_mismatch_line, 0);
  return d;
}

// The charset name a file declares where its kind keeps it, read from the
// position on one byte per unit (a declaration is ASCII; a file whose mark
// its bytes contradict is looked at as it reads without the mark); "" and
// line 0 when it names none.
std::pair<text_t, int64_t> find_declared_name(file_slot& f, charset_declaration where) {
  auto next_line = [&] { return read_byte_line(f, FORMAT_ASCII); };
  // A SET line is looked for line by line, so the search ends where it
  // stands (near the top of every real .aff).
  text_t name;
  int64_t line = 0;
  if (where == charset_declaration::aff_set_line) {
    for (int64_t number = 1; name.empty() && f.ensure(1); ++number) {
      const text_t text = next_line();
      const aff_set_line set = find_aff_set_line(text);
      if (set.found && !set.value.empty()) {
        name = set.value;
        line = number;
      }
    }
  } else if (where == charset_declaration::first_line) {
    const text_t first = next_line();
    const size_t begin = first.find_first_not_of(u" \t");
    const size_t end = first.find_last_not_of(u" \t");
    const text_view trimmed = begin == text_t::npos ? text_view() : text_view(first).substr(begin, end - begin + 1);
    // An empty, comment or keyword line names no charset.
    if (!trimmed.empty() && trimmed.front() != u'%' && trimmed.find_first_of(u" \t") == text_view::npos) {
      name = text_t(trimmed);
      line = 1;
    }
  }
  return {name, line};
}

// A file read by a mark its bytes contradict: what the file reads as
// without it, its declaration where it makes one, else one byte per unit.
// own: the declaration is the file's own (its line is named), not another
// file's. Under a UTF-8 mark, a declaration of UTF-8 leaves plain invalid
// UTF-8.
void set_mark_fallback(declared_format& d, const declared_format& declared, bool own) {
  if (d.mark_mismatch_line == 0) return;
  if (declared.declared && !declared.unknown && declared.format != 0) {
    d.mark_fallback_format = declared.format;
    d.mark_fallback_declared = true;
    d.mark_fallback_implied = declared.name.empty();
    if (own && !declared.name.empty()) d.mark_fallback_line = declared.name_line;
  }
  if (d.mark_fallback_format == d.format) {
    d.invalid_utf8_line = d.mark_mismatch_line;
    d.mark_mismatch_line = 0;
  }
}

declared_format detect_format_as_declared(file_slot& f, const declared_format& declared) {
  f.prepare_read();
  if (!declared.declared || read_bom(f) != FORMAT_ASCII) {
    declared_format d = detect_undeclared(f);
    d.by_mark = declared.declared;
    set_mark_fallback(d, declared, false);
    return d;
  }
  declared_format d;
  d.declared = true;
  d.name = declared.name;
  d.name_line = declared.name_line;
  d.format = declared.format;
  if (declared.unknown || declared.format == 0) {
    d.unknown = true;
    return d;
  }
  d.utf8_checked_while_read = declared.utf8_checked_while_read && d.format == FORMAT_UTF8;
  if (d.utf8_checked_while_read) {
    f.default_format = d.format;
    return d;
  }
  const utf8_scan scan = scan_utf8(f, true);
  if (!scan.read_ok) {
    f.read_ok = false;
  } else if (d.format == FORMAT_UTF8) {
    if (scan.invalid > 0) {
      d.invalid_utf8_line = line_at_offset(f, scan.first_invalid);
      if (d.invalid_utf8_line < 0) f.read_ok = false;
    }
  } else {
    d.looks_utf8 = scan.invalid == 0 && scan.multibyte > 0;
  }
  f.mixed_utf8_line = std::max<int64_t>(d.invalid_utf8_line, 0);
  f.default_format = d.format;
  return d;
}

declared_format detect_declared_format(file_slot& f, charset_declaration where) {
  if (where == charset_declaration::none) return detect_undeclared(f);
  f.prepare_read();
  if (read_bom(f) != FORMAT_ASCII) {
    declared_format d = detect_undeclared(f);
    d.by_mark = true;
    if (d.mark_mismatch_line > 0 && f.read_ok) {
      // Yes reads the bytes as they stand without the mark: by the
      // declaration they make, not by one read in the mark's encoding.
      const int64_t after_mark = f.position();
      const auto [name, line] = find_declared_name(f, where);
      f.seek(after_mark);
      set_mark_fallback(d, charset_declared_by(name, line, where), true);
    }
    return d;
  }
  const auto [name, line] = find_declared_name(f, where);
  if (!f.read_ok) return declared_format();
  return detect_format_as_declared(f, charset_declared_by(name, line, where));
}

}  // namespace

int file_read_bom(int n) {
  file_slot* f = find_file(n);
  return f ? read_bom(*f) : FORMAT_ASCII;
}

int file_detect_format(int n) {
  file_slot* f = find_file(n);
  return f ? detect_format(*f) : file_read_bom(n);
}

declared_format file_detect_declared_format(int n, charset_declaration where) {
  file_slot* f = find_file(n);
  if (!f) {
    declared_format d;
    d.format = FORMAT_ASCII;
    return d;
  }
  return detect_declared_format(*f, where);
}

declared_format charset_declared_by(text_view name, int64_t line, charset_declaration where) {
  declared_format d;
  d.name = name;
  d.name_line = line;
  if (!name.empty()) {
    d.format = charset_format_by_name(name);
    d.declared = true;
    d.unknown = d.format == 0;
  } else if (where == charset_declaration::aff_set_line) {
    d.format = FORMAT_ASCII;  // no SET line: ISO8859-1, as Hunspell assumes
    d.declared = true;
  }
  return d;
}

declared_format file_detect_format_as_declared(int n, const declared_format& declared) {
  file_slot* f = find_file(n);
  return f ? detect_format_as_declared(*f, declared) : declared_format();
}

declared_format detect_bytes_declared_format(std::string_view bytes, charset_declaration where, size_t& text_start) {
  file_slot f(bytes);
  const declared_format d = detect_declared_format(f, where);
  text_start = f.rpos;
  return d;
}

declared_format detect_bytes_format_as_declared(std::string_view bytes, const declared_format& declared,
                                                size_t& text_start) {
  file_slot f(bytes);
  const declared_format d = detect_format_as_declared(f, declared);
  text_start = f.rpos;
  return d;
}

text_t decode_file_bytes(std::string_view bytes, int format) {
  file_slot f(bytes);
  return read_rest(f, format);
}

void file_set_format(int n, int format) {
  if (file_slot* f = find_file(n)) f->default_format = format;
}

int64_t file_mixed_utf8_line(int n) {
  file_slot* f = find_file(n);
  return f ? std::max<int64_t>(f->mixed_utf8_line, 0) : 0;
}

int64_t file_mark_mismatch_line(int n) {
  file_slot* f = find_file(n);
  return f ? std::max<int64_t>(f->mark_mismatch_line, 0) : 0;
}

void file_write_bom(int n, int format) {
  file_slot* f = find_file(n);
  if (!f) return;
  switch (format) {
    case FORMAT_UTF8: f->put("\xEF\xBB\xBF", 3); break;
    case FORMAT_UTF16LE: f->put("\xFF\xFE", 2); break;
    case FORMAT_UTF16BE: f->put("\xFE\xFF", 2); break;
    case FORMAT_UTF32LE: f->put("\xFF\xFE\x00\x00", 4); break;
    case FORMAT_UTF32BE: f->put("\x00\x00\xFE\xFF", 4); break;
    default: break;
  }
}

// ---- Text ----------------------------------------------------------------------

text_t file_read_line(int n, int flags) {
  file_slot* f = find_file(n);
  if (!f) return text_t();
  f->prepare_read();
  int format = effective_format(*f, flags);
  if (flags & FILE_READ_REST) return read_rest(*f, format);
  if (is_wide_format(format)) return read_wide_line(*f, format);
  return read_byte_line(*f, byte_format_of(format));
}

bool file_read_lines(int n, int flags, const std::function<bool(text_view line, int64_t position)>& take) {
  file_slot* f = find_file(n);
  if (!f) return true;
  f->prepare_read();
  const int format = effective_format(*f, flags);
  if (is_wide_format(format)) {
    while (f->ensure(1)) {
      const text_t line = read_wide_line(*f, format);
      if (!take(line, f->position())) return false;
    }
    return true;
  }
  const int byte_format = byte_format_of(format);
  // The start of a line that the buffer's end cut.
  std::string carry;
  bool carried = false;
  text_t decoded;  // reused: a line is decoded into it without an allocation
  while (f->ensure(1)) {
    const unsigned char* b = f->rbuf;
    const size_t start = f->rpos, end = f->rend;
    // The line end; plain while every byte is ASCII and not zero, so that
    // the line's units are its bytes.
    size_t i = start;
    bool plain = true;
    for (;;) {
      i = plain_ascii_run(b, i, end);
      if (i == end) break;
      const unsigned char c = b[i];
      if (c == '\n' || c == '\r') break;
      if (c == 0 || c >= 0x80) plain = false;
      ++i;
    }
    if (i == end) {
      carry.append(reinterpret_cast<const char*>(b + start), end - start);
      carried = true;
      f->rpos = end;
      continue;
    }
    if (carried) carry.append(reinterpret_cast<const char*>(b + start), i - start);
    text_view line;
    if (carried) {
      decode_bytes_into(decoded, carry.data(), carry.size(), byte_format);
    } else if (plain) {
      // The scan above found only ASCII: widened as it stands.
      decoded.resize(i - start);
      std::copy(b + start, b + i, decoded.begin());
    } else {
      decode_bytes_into(decoded, reinterpret_cast<const char*>(b + start), i - start, byte_format);
    }
    line = decoded;
    carry.clear();
    carried = false;
    f->rpos = i + 1;
    // A CR LF split by the buffer edge is still one line end.
    if (b[i] == '\r' && f->ensure(1) && f->rbuf[f->rpos] == '\n') ++f->rpos;
    if (!take(line, f->position())) return false;
  }
  // The last line, without a line end.
  if (carried) return take(decode_bytes(carry.data(), carry.size(), byte_format), f->position());
  return true;
}

void file_write_text(int n, text_view s, int format) { write_encoded(n, s, format, false); }
void file_write_text_default(int n, text_view s) { write_encoded(n, s, FORMAT_UTF8, false); }
void file_write_line(int n, text_view s, int format) { write_encoded(n, s, format, true); }
