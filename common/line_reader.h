// Lines of a loaded file's text, decoded straight into the place they go
// (a list's block, common/entry_list.h): one pass over the bytes finds each
// line's end and decodes it, so a parser over bytes touches each byte once.
//
// Lines end at LF, CR or CR LF; the last line needs no line end. A line is
// decoded as a numbered file's line is (common/file.h): a zero byte as
// U+FFFD, an invalid UTF-8 sequence as U+FFFD, a byte of an 8-bit charset
// by its table, any other one-byte format one byte per unit. With
// tab_to_lf, the line's first TAB becomes LF (a .dic line's separator of
// its morphological fields, as the dictionary keeps it).
#pragma once

#include "common/ascii_widen.h"
#include "common/charset.h"
#include "common/file.h"
#include "common/text.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A UTF-8 or one-byte text, from text_start on.
class byte_line_reader {
 public:
  byte_line_reader(std::string_view bytes, size_t text_start, int format)
      : p_(reinterpret_cast<const unsigned char*>(bytes.data())),
        n_(bytes.size()),
        i_(text_start),
        utf8_(format == FORMAT_UTF8),
        upper_(charset_upper_half(format)) {}

  bool at_end() const { return i_ >= n_; }
  // The byte after the last line read.
  size_t position() const { return i_; }
  // Units enough for any line still to come.
  size_t room() const { return n_ - i_; }
  // Whether the last line read held a unit beyond ASCII (a zero byte's
  // U+FFFD among them), and the units of that line up to the end of its
  // last one (0: none).
  bool non_ascii() const { return non_ascii_end_ > 0; }
  size_t non_ascii_end() const { return non_ascii_end_; }
  // The byte offset of the first sequence read that is not valid UTF-8
  // (npos: none), in a UTF-8 text.
  size_t first_invalid_utf8() const { return first_invalid_; }

  // The next line into out (room() units); its units.
  template <bool tab_to_lf>
  size_t read_into(char16_t* out) {
    const unsigned char* const p = p_;
    const size_t n = n_;
    size_t i = i_;
    char16_t* d = out;
    bool tab_left = tab_to_lf;
    non_ascii_end_ = 0;
    for (;;) {
      // Plain ASCII (no control byte): sixteen bytes at a time, then eight.
      // All of them are widened; the units past a flagged byte are written
      // over next (the room holds a unit for every byte).
      bool at_flagged = false;
#if defined(__SSE2__)
      while (i + 16 <= n) {
        const unsigned flagged = widen16_flagging(d, p + i, 0x0E);
        if (flagged != 0) {
          const size_t k = static_cast<size_t>(std::countr_zero(flagged));
          d += k;
          i += k;
          at_flagged = true;
          break;
        }
        d += 16;
        i += 16;
      }
#endif
      if constexpr (std::endian::native == std::endian::little) {
        while (!at_flagged && i + 8 <= n) {
          uint64_t w;
          std::memcpy(&w, p + i, 8);
          // The lowest flagged byte is exact: no borrow runs below it.
          const uint64_t flagged = (w | ((w - 0x0E0E0E0E0E0E0E0EULL) & ~w)) & 0x8080808080808080ULL;
          widen8(d, p + i);
          if (flagged != 0) {
            const size_t k = static_cast<size_t>(std::countr_zero(flagged) >> 3);
            d += k;
            i += k;
            break;
          }
          d += 8;
          i += 8;
        }
      }
      if (i >= n) break;
      const unsigned char c = p[i];
      if (c >= 0x0E && c < 0x80) {
        *d++ = c;
        ++i;
        continue;
      }
      if (c == '\n') {
        ++i;
        break;
      }
      if (c == '\r') {
        ++i;
        if (i < n && p[i] == '\n') ++i;
        break;
      }
      ++i;
      if (c < 0x80) {
        if (c == 0) {
          // U+FFFD is beyond ASCII: a flag read from a zero byte counts as one.
          *d++ = 0xFFFD;
          non_ascii_end_ = static_cast<size_t>(d - out);
        } else if (c == '\t' && tab_left) {
          *d++ = u'\n';
          tab_left = false;
        } else {
          *d++ = c;
        }
        continue;
      }
      // A run of letters beyond ASCII (a word of Greek or Russian) stays here.
      if (utf8_) {
        --i;
        do {
          // Two bytes (an accent, Greek, Cyrillic) decoded here; longer or
          // broken sequences by the one decoder.
          if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            *d++ = static_cast<char16_t>((p[i] & 0x1F) << 6 | (p[i + 1] & 0x3F));
            i += 2;
            continue;
          }
          char32_t cp = decode_utf8_sequence_noting_invalid(p, n, i, first_invalid_);
          if (cp >= 0x10000) {
            cp -= 0x10000;
            *d++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
          } else {
            *d++ = static_cast<char16_t>(cp);
          }
        } while (i < n && p[i] >= 0x80);
      } else if (upper_) {
        *d++ = upper_[c - 0x80];
        for (; i < n && p[i] >= 0x80; ++i) *d++ = upper_[p[i] - 0x80];
      } else {
        *d++ = c;
        for (; i < n && p[i] >= 0x80; ++i) *d++ = p[i];
      }
      non_ascii_end_ = static_cast<size_t>(d - out);
    }
    i_ = i;
    return static_cast<size_t>(d - out);
  }

 private:
  static void widen8(char16_t* d, const unsigned char* p) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
#else
    for (size_t j = 0; j < 8; ++j) d[j] = p[j];
#endif
  }

  const unsigned char* p_;
  size_t n_;
  size_t i_;
  static constexpr size_t npos = static_cast<size_t>(-1);
  bool utf8_;
  const char16_t* upper_;
  size_t non_ascii_end_ = 0;
  size_t first_invalid_ = npos;
};

// A text decoded whole first (a UTF-16 or UTF-32 file), read line by line
// the same way; positions count in the file's bytes.
class text_line_reader {
 public:
  text_line_reader(text_t text, size_t text_start, size_t bytes_per_unit)
      : text_(std::move(text)), start_(text_start), scale_(bytes_per_unit) {}

  bool at_end() const { return i_ >= text_.size(); }
  size_t position() const { return start_ + i_ * scale_; }
  size_t room() const { return text_.size() - i_; }
  bool non_ascii() const { return non_ascii_end_ > 0; }
  size_t non_ascii_end() const { return non_ascii_end_; }
  size_t first_invalid_utf8() const { return static_cast<size_t>(-1); }  // checked when decoded whole

  template <bool tab_to_lf>
  size_t read_into(char16_t* out) {
    bool tab_left = tab_to_lf;
    non_ascii_end_ = 0;
    char16_t* d = out;
    const size_t n = text_.size();
    while (i_ < n) {
      const char16_t c = text_[i_++];
      if (c == u'\n') break;
      if (c == u'\r') {
        if (i_ < n && text_[i_] == u'\n') ++i_;
        break;
      }
      if (c == u'\t' && tab_left) {
        *d++ = u'\n';
        tab_left = false;
        continue;
      }
      *d++ = c;
      if (c >= 0x80) non_ascii_end_ = static_cast<size_t>(d - out);
    }
    return static_cast<size_t>(d - out);
  }

 private:
  text_t text_;
  size_t start_;
  size_t scale_;
  size_t i_ = 0;
  size_t non_ascii_end_ = 0;
};

// read(reader) with the reader of bytes in format: a byte_line_reader, or
// for UTF-16 and UTF-32 a text_line_reader over the text decoded whole.
template <class Read>
auto with_line_reader(std::string_view bytes, size_t text_start, int format, Read&& read) {
  if (format == FORMAT_UTF16LE || format == FORMAT_UTF16BE || format == FORMAT_UTF32LE || format == FORMAT_UTF32BE) {
    text_start = std::min(text_start, bytes.size());
    const size_t width = format == FORMAT_UTF32LE || format == FORMAT_UTF32BE ? 4 : 2;
    text_line_reader reader(decode_file_bytes(bytes.substr(text_start), format), text_start, width);
    return read(reader);
  }
  byte_line_reader reader(bytes, text_start, format);
  return read(reader);
}
