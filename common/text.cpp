// Text values: UTF-8 and Latin-1 borders, case mapping, finding, replacing,
// parts and numbers. Dictionary loads run these on every line, so the
// conversions take an ASCII fast path and case mapping is a table lookup.
#include "common/text.h"

#include "common/ascii_widen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one sequence at p[i..n); returns the code point (U+FFFD for an
// invalid sequence) and advances i past the maximal invalid subpart, so one
// bad byte costs one replacement character.
char32_t decode_one(const unsigned char* p, size_t n, size_t& i) {
  unsigned char b = p[i];
  if (b < 0x80) {
    ++i;
    return b;
  }
  int need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;        // no overlong forms
    else if (b == 0xED) hi = 0x9F;   // no encoded surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    else if (b == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
  } else {
    ++i;
    return kReplacement;
  }
  ++i;
  for (int k = 0; k < need; ++k) {
    if (i >= n) return kReplacement;
    unsigned char c = p[i];
    unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
    if (c < l || c > h) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

// One unit to one unit, built from GLib's Unicode data (common/gen).
#include "case_tables.inc"

}  // namespace

// ---- UTF-8 borders ---------------------------------------------------------

namespace {

// Units that an ASCII group may hold: below 0x80, and with stop_at_lf no LF.
#if defined(__SSE2__)
template <bool stop_at_lf>
inline unsigned ascii_mask8(const char16_t* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
  __m128i ok = _mm_cmpeq_epi16(high, _mm_setzero_si128());
  if constexpr (stop_at_lf) ok = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n')), ok);
  return static_cast<unsigned>(_mm_movemask_epi8(ok));
}
// Whether eight units are all ASCII; then their bytes go out in one store.
template <bool stop_at_lf>
inline bool ascii8(const char16_t* p) {
  return ascii_mask8<stop_at_lf>(p) == 0xFFFF;
}
inline void store8(char* d, const char16_t* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
}
// Writes the bytes of sixteen units (room for them all at d) and returns
// how many of them are ASCII before the first that is not (16: all); the
// bytes written for that one and those after it are to be written over.
template <bool stop_at_lf>
inline size_t put_ascii_run16(char* d, const char16_t* p) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  __m128i ok_a = _mm_cmpeq_epi16(_mm_and_si128(a, high), _mm_setzero_si128());
  __m128i ok_b = _mm_cmpeq_epi16(_mm_and_si128(b, high), _mm_setzero_si128());
  if constexpr (stop_at_lf) {
    const __m128i lf = _mm_set1_epi16(u'\n');
    ok_a = _mm_andnot_si128(_mm_cmpeq_epi16(a, lf), ok_a);
    ok_b = _mm_andnot_si128(_mm_cmpeq_epi16(b, lf), ok_b);
  }
  const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ok_a, ok_b)));
  return ascii == 0xFFFF ? 16 : static_cast<size_t>(__builtin_ctz(~ascii));
}
// How many of eight units are ASCII before the first that is not (8: all).
template <bool stop_at_lf>
inline size_t ascii_run8(const char16_t* p) {
  const unsigned ascii = ascii_mask8<stop_at_lf>(p);
  return ascii == 0xFFFF ? 8 : static_cast<size_t>(__builtin_ctz(~ascii)) / 2;
}
#else
template <bool stop_at_lf>
inline size_t ascii_run8(const char16_t* p) {
  size_t i = 0;
  while (i < 8 && p[i] < 0x80 && !(stop_at_lf && p[i] == u'\n')) ++i;
  return i;
}
template <bool stop_at_lf>
inline bool ascii8(const char16_t* p) {
  return ascii_run8<stop_at_lf>(p) == 8;
}
inline void store8(char* d, const char16_t* p) {
  for (int i = 0; i < 8; ++i) d[i] = static_cast<char>(p[i]);
}
template <bool stop_at_lf>
inline size_t put_ascii_run16(char* d, const char16_t* p) {
  store8(d, p);
  store8(d + 8, p + 8);
  const size_t run = ascii_run8<stop_at_lf>(p);
  return run < 8 ? run : 8 + ascii_run8<stop_at_lf>(p + 8);
}
#endif
template <bool stop_at_lf>
inline bool ascii4(const char16_t* p) {
  uint64_t four;
  std::memcpy(&four, p, sizeof four);
  if ((four & 0xFF80FF80FF80FF80ull) != 0) return false;
  if constexpr (stop_at_lf) {
    const uint64_t x = four ^ 0x000A000A000A000Aull;  // a zero unit where an LF was
    return ((x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull) == 0;
  }
  return true;
}
inline void store4(char* d, const char16_t* p) {
  d[0] = static_cast<char>(p[0]);
  d[1] = static_cast<char>(p[1]);
  d[2] = static_cast<char>(p[2]);
  d[3] = static_cast<char>(p[3]);
}

// With first_lf_as_tab, the first LF unit is written as a TAB byte (a .dic
// line's separator of its morphological fields, kept as LF in the list):
// the ASCII groups then also stop at an LF.
template <bool first_lf_as_tab>
char* encode_utf8_units(const char16_t* p, size_t n, char* out);

// The units from i on, the first i of which are ASCII and already written:
// ASCII runs eight or four units at a time, other units one by one. Out of
// line, so that the ASCII line before it needs no registers saved.
template <bool first_lf_as_tab>
[[gnu::noinline]] char* encode_utf8_rest(const char16_t* p, const size_t n, size_t i, char* out) {
  char* d = out + i;
  while (i < n) {
    if (n - i >= 8) {
      const size_t run = ascii_run8<first_lf_as_tab>(p + i);
      // The run's bytes are right; those after it are written over next
      // (three bytes of room per unit leave space for all eight).
      store8(d, p + i);
      d += run;
      i += run;
      if (run == 8) continue;
    } else if (n >= 8 && ascii8<first_lf_as_tab>(p + n - 8)) {
      // The last eight units are ASCII, a byte each: their bytes end the
      // output, those before d written again the same.
      store8(d + (n - i) - 8, p + n - 8);
      return d + (n - i);
    } else if (n - i >= 4 && ascii4<first_lf_as_tab>(p + i)) {
      store4(d, p + i);
      d += 4;
      i += 4;
      continue;
    }
    const char16_t u = p[i];
    if (u < 0x80) {
      if (first_lf_as_tab && u == u'\n') {
        *d++ = '\t';
        return encode_utf8_units<false>(p + i + 1, n - i - 1, d);
      }
      *d++ = static_cast<char>(u);
    } else if (u < 0x800) {
      // A run of two-byte letters (a Greek or Russian word) stays here.
      for (char16_t v = u;;) {
        *d++ = static_cast<char>(0xC0 | (v >> 6));
        *d++ = static_cast<char>(0x80 | (v & 0x3F));
        if (i + 1 == n || p[i + 1] < 0x80 || p[i + 1] >= 0x800) break;
        v = p[++i];
      }
    } else if (!is_high_surrogate(u) && !is_low_surrogate(u)) {
      *d++ = static_cast<char>(0xE0 | (u >> 12));
      *d++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (is_high_surrogate(u) && i + 1 < n && is_low_surrogate(p[i + 1])) {
      const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
      *d++ = static_cast<char>(0xF0 | (cp >> 18));
      *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (cp & 0x3F));
      ++i;
    } else {
      // A lone surrogate: U+FFFD.
      *d++ = static_cast<char>(0xEF);
      *d++ = static_cast<char>(0xBF);
      *d++ = static_cast<char>(0xBD);
    }
    ++i;
  }
  return d;
}

// ASCII text, most words: sixteen, eight or four units at a time, the last
// group overlapping the one before (its bytes are written twice, the same).
// A letter of two bytes between ASCII (an accent of a Latin script) is
// written here and the rest of the line taken the same way.
template <bool first_lf_as_tab>
char* encode_utf8_units(const char16_t* p, size_t n, char* out) {
  while (n >= 16) {
    size_t k = 0;  // the first unit that is not plain ASCII
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
      const size_t run = put_ascii_run16<first_lf_as_tab>(out + i, p + i);
      if (run != 16) {
        k = i + run;
        break;
      }
    }
    if (i + 16 > n) {
      if (i == n) return out + n;
      const size_t run = put_ascii_run16<first_lf_as_tab>(out + n - 16, p + n - 16);
      if (run == 16) return out + n;
      k = n - 16 + run;
    }
    const char16_t u = p[k];
    // An LF, a letter of more bytes, or letters in a run: the general way.
    if (u < 0x80 || u >= 0x800 || (k + 1 < n && p[k + 1] >= 0x80))
      return encode_utf8_rest<first_lf_as_tab>(p, n, k, out);
    out[k] = static_cast<char>(0xC0 | (u >> 6));
    out[k + 1] = static_cast<char>(0x80 | (u & 0x3F));
    p += k + 1;
    n -= k + 1;
    out += k + 2;
  }
  if (n >= 8) {
    if (ascii8<first_lf_as_tab>(p) && ascii8<first_lf_as_tab>(p + n - 8)) {
      store8(out, p);
      store8(out + n - 8, p + n - 8);
      return out + n;
    }
  } else if (n >= 4) {
    if (ascii4<first_lf_as_tab>(p) && ascii4<first_lf_as_tab>(p + n - 4)) {
      store4(out, p);
      store4(out + n - 4, p + n - 4);
      return out + n;
    }
  }
  return encode_utf8_rest<first_lf_as_tab>(p, n, 0, out);
}

}  // namespace

char* encode_utf8(const char16_t* first, const char16_t* last, char* out) {
  return encode_utf8_units<false>(first, static_cast<size_t>(last - first), out);
}

char* encode_utf8_first_lf_as_tab(const char16_t* first, const char16_t* last, char* out) {
  return encode_utf8_units<true>(first, static_cast<size_t>(last - first), out);
}

void append_utf8(std::string& out, text_view s) {
  const size_t old = out.size();
  const size_t room = utf8_room(s.size());
  if (out.capacity() < old + room) out.reserve(std::max(old + room, 2 * out.capacity()));
  // Encoded a piece at a time through a small buffer and appended, rather
  // than into out grown by the room, which would first fill three zero bytes
  // a unit (a whole .aff text at each save). A piece never ends between the
  // two units of a pair.
  constexpr size_t kPiece = 1024;
  char buffer[utf8_room(kPiece)];
  const char16_t* p = s.data();
  const char16_t* const last = p + s.size();
  while (p != last) {
    const char16_t* end = last - p > static_cast<std::ptrdiff_t>(kPiece) ? p + kPiece : last;
    if (end != last && is_high_surrogate(end[-1])) --end;
    out.append(buffer, static_cast<size_t>(encode_utf8(p, end, buffer) - buffer));
    p = end;
  }
}

std::string to_utf8(text_view s) {
  std::string out;
  append_utf8(out, s);
  return out;
}

text_t from_utf8(std::string_view s) {
  text_t out;
  from_utf8_into(out, s);
  return out;
}

void from_utf8_into(text_t& out, std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  // One allocation (n bytes never give more than n units), not zero-filled
  // first: the text is decoded a piece at a time on the stack and appended.
  // It ends at a zero byte.
  out.clear();
  out.reserve(n);
  constexpr size_t kPiece = 1024;
  char16_t piece[kPiece + 32];
  char16_t* d = piece;
  size_t i = 0;
  while (i < n) {
    if (d - piece >= static_cast<std::ptrdiff_t>(kPiece)) {
      out.append(piece, static_cast<size_t>(d - piece));
      d = piece;
    }
#if defined(__SSE2__)
    // ASCII sixteen bytes at a time, all widened; the units past a zero
    // byte or one beyond ASCII are written over next.
    if (i + 16 <= n) {
      const unsigned stop = widen16_flagging(d, p + i, 1);
      if (stop == 0) {
        d += 16;
        i += 16;
        continue;
      }
      const size_t k = static_cast<size_t>(std::countr_zero(stop));
      d += k;
      i += k;
    }
#endif
    if (p[i] == 0) break;
    if (p[i] < 0x80) {
      *d++ = p[i++];
      continue;
    }
    char32_t cp = decode_one(p, n, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *d++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *d++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *d++ = static_cast<char16_t>(cp);
    }
  }
  out.append(piece, static_cast<size_t>(d - piece));
}

char32_t decode_utf8_sequence_noting_invalid(const unsigned char* p, size_t n, size_t& i, size_t& first_invalid) {
  const size_t start = i;
  const char32_t cp = decode_one(p, n, i);
  // U+FFFD itself is valid where it was written as EF BF BD.
  if (cp == kReplacement && first_invalid == static_cast<size_t>(-1) &&
      !(i - start == 3 && p[start] == 0xEF && p[start + 1] == 0xBF && p[start + 2] == 0xBD))
    first_invalid = start;
  return cp;
}

namespace {

// The first k at or after i with p[k] == first and p[k + 1] == second.
size_t find_unit_pair(const char16_t* p, size_t n, size_t i, char16_t first, char16_t second) {
#if defined(__SSE2__)
  // Sixteen units at a time for the first unit; the second is looked at
  // only where the first stands.
  const __m128i a = _mm_set1_epi16(static_cast<short>(first));
  for (; i + 17 <= n; i += 16) {
    const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), a);
    const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8)), a);
    for (unsigned at = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))); at != 0; at &= at - 1) {
      const size_t k = i + static_cast<size_t>(std::countr_zero(at));
      if (p[k + 1] == second) return k;
    }
  }
#endif
  for (; i + 1 < n; ++i)
    if (p[i] == first && p[i + 1] == second) return i;
  return text_view::npos;
}

bool is_space_or_tab(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

size_t find_line_keyword(text_view s, size_t from, text_view keyword, size_t* line_start) {
  const char16_t* p = s.data();
  const size_t n = s.size();
  const size_t m = keyword.size();
  for (size_t i = from; i < n;) {
    const size_t at = find_unit_pair(p, n, i, keyword[0], keyword[1]);
    if (at == text_view::npos) return text_view::npos;
    if (at + m < n && s.compare(at, m, keyword) == 0 && is_space_or_tab(p[at + m])) {
      size_t start = at;
      while (start > from && is_space_or_tab(p[start - 1])) --start;
      if (start == from || p[start - 1] == u'\n') {
        if (line_start) *line_start = start;
        return at;
      }
    }
    i = at + 1;
  }
  return text_view::npos;
}

size_t find_unit(text_view s, char16_t unit) {
  const char16_t* p = s.data();
  const size_t n = s.size();
  size_t k = 0;
#if defined(__SSE2__)
  if (n >= 8) {
    const __m128i units = _mm_set1_epi16(static_cast<short>(unit));
    auto equal = [&](size_t at) {
      return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), units);
    };
    // Two bits a unit, of eight units at p[at].
    auto match = [&](size_t at) { return static_cast<unsigned>(_mm_movemask_epi8(equal(at))); };
    // Long stretches (a .aff text searched line by line) 32 units a step:
    // the four comparisons packed to one byte a unit give one bit a unit.
    for (; k + 32 <= n; k += 32) {
      const uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(equal(k), equal(k + 8))));
      const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(equal(k + 16), equal(k + 24))));
      if (const uint32_t m = low | high << 16; m != 0) return k + static_cast<size_t>(std::countr_zero(m));
    }
    for (; k + 8 <= n; k += 8)
      if (const unsigned m = match(k); m != 0) return k + static_cast<size_t>(std::countr_zero(m)) / 2;
    if (k == n) return text_view::npos;
    // The last eight units, overlapping those already seen (none of which
    // matched), instead of a unit-by-unit tail.
    const unsigned m = match(n - 8);
    return m != 0 ? n - 8 + static_cast<size_t>(std::countr_zero(m)) / 2 : text_view::npos;
  }
#else
  const uint64_t units = 0x0001000100010001ULL * unit;
  for (; k + 4 <= n; k += 4) {
    uint64_t w;
    std::memcpy(&w, p + k, sizeof w);
    const uint64_t x = w ^ units;  // a zero unit where the unit was
    if (((x - 0x0001000100010001ULL) & ~x & 0x8000800080008000ULL) != 0) break;
  }
#endif
  for (; k < n; ++k)
    if (p[k] == unit) return k;
  return text_view::npos;
}

namespace {

// The survey of the sequences that start in p[i..stop) of p[0..n), i at the
// start of a sequence; returns where it stopped: at or past stop, at the
// start of a sequence.
size_t survey_stretch(const unsigned char* p, size_t n, size_t i, size_t stop, utf8_survey& out) {
  while (i < stop) {
    while (i + 8 <= n && i < stop) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      const uint64_t high = w & 0x8080808080808080ULL;
      if constexpr (std::endian::native == std::endian::little) {
        // Up to the first byte beyond ASCII at once.
        if (high != 0) {
          i += static_cast<size_t>(std::countr_zero(high) >> 3);
          break;
        }
      } else if (high != 0) {
        break;
      }
      i += 8;
    }
    if (i >= stop) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    // A two-byte letter (an accent of a Latin script, Greek, Cyrillic):
    // well-formed by its two bytes alone.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      ++out.multibyte;
      i += 2;
      continue;
    }
    size_t start = i;
    char32_t cp = decode_one(p, n, i);
    // U+FFFD itself is valid when it was really written as EF BF BD.
    if (cp == kReplacement && !(i - start == 3 && p[start] == 0xEF && p[start + 1] == 0xBF && p[start + 2] == 0xBD)) {
      if (out.invalid++ == 0) out.first_invalid = start;
    } else {
      ++out.multibyte;
    }
  }
  return i;
}

}  // namespace

utf8_survey survey_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  utf8_survey out;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time while they hold only ASCII and two-byte letters
  // (most dictionaries of Latin, Greek and Cyrillic scripts): as signed
  // bytes, a continuation 80..BF is below -64 and a lead C2..DF lies in
  // -62..-33. A lead in the last byte is left for the next sixteen; any other
  // byte beyond ASCII sends those sixteen to the byte-by-byte survey.
  const __m128i below_continuation_end = _mm_set1_epi8(-64);
  const __m128i below_lead = _mm_set1_epi8(-63);
  const __m128i after_lead = _mm_set1_epi8(-32);
  const __m128i zero = _mm_setzero_si128();
  // The two-byte letters are counted in sixteen byte lanes, each lane adding
  // at most one a step, and summed before a lane could overflow.
  __m128i counted = zero;
  int steps_counted = 0;
  auto sum_counted = [&] {
    const __m128i sums = _mm_sad_epu8(counted, zero);
    out.multibyte += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    counted = zero;
    steps_counted = 0;
  };
  // The start of the last full sixteen (none when n < 16: the loop is skipped).
  const size_t last_step = n >= 16 ? n - 16 : 0;
  while (n >= 16 && i <= last_step) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(v) == 0) {
      i += 16;
      continue;
    }
    const __m128i continuation = _mm_cmplt_epi8(v, below_continuation_end);
    const __m128i lead = _mm_and_si128(_mm_cmpgt_epi8(v, below_lead), _mm_cmplt_epi8(v, after_lead));
    // Wrong where a byte beyond ASCII is neither a lead nor a continuation
    // (its top bit stays), or where a continuation does not follow a lead
    // or a lead (but the last byte's) is not followed by one.
    const __m128i wrong = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(lead, continuation), v),
                                       _mm_xor_si128(_mm_slli_si128(lead, 1), continuation));
    if (_mm_movemask_epi8(wrong) == 0) {
      counted = _mm_sub_epi8(counted, continuation);
      if (++steps_counted == 255) sum_counted();
      // A last byte beyond ASCII is a lead here (a continuation is below C0).
      i += p[i + 15] >= 0xC0 ? 15 : 16;
      continue;
    }
    i = survey_stretch(p, n, i, i + 16, out);
  }
  sum_counted();
#endif
  survey_stretch(p, n, i, n, out);
  return out;
}

// ---- Case --------------------------------------------------------------------

char16_t unit_to_lower(char16_t u) { return kLowerUnits[u]; }
bool unit_is_letter_or_mark(char16_t u) { return kUnitClasses[u] & 1; }
bool unit_is_upper_or_title(char16_t u) { return kUnitClasses[u] & 2; }

text_t string_to_lower(text_view s) {
  const auto& t = kLowerUnits;
  text_t out(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = t[s[i]];
  return out;
}

text_t string_to_upper(text_view s) {
  const auto& t = kUpperUnits;
  text_t out(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = t[s[i]];
  return out;
}

// ---- Numbers -------------------------------------------------------------------

// Values beyond 64 bits saturate at the nearest end of the signed range.
int64_t string_to_int(text_view s) {
  size_t i = 0, n = s.size();
  while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  unsigned base = 10;
  if (i < n && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < n && s[i] == u'%') {
    base = 2;
    ++i;
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; i < n; ++i) {
    char16_t c = s[i];
    unsigned d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else break;
    if (d >= base) break;
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / base) overflow = true;
    else magnitude = magnitude * base + d;
  }
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (negative) {
    if (overflow || magnitude > kMaxPositive) return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(magnitude);
  }
  if (overflow || magnitude > kMaxPositive) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(magnitude);
}

text_t string_from_int(int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return text_t(buf, r.ptr);
}

text_t text_quoted_in_message(text_view s, size_t limit) {
  if (s.size() <= limit) return text_t(s);
  size_t cut = limit;
  // A high surrogate at the cut would leave half a character.
  if (cut > 0 && s[cut - 1] >= 0xD800 && s[cut - 1] <= 0xDBFF) --cut;
  text_t out(s.substr(0, cut));
  out += u"...";
  return out;
}

// ---- Comparison ------------------------------------------------------------

int64_t string_length(text_view s) { return static_cast<int64_t>(s.size()); }

// ---- Finding and counting --------------------------------------------------

namespace {

constexpr size_t npos = text_view::npos;

// 0-based index of the first occurrence of search at or after from, or npos.
// With ignore_case each unit is lower-cased before comparing.
size_t find_at(text_view s, text_view search, size_t from, bool ignore_case) {
  if (search.empty() || from >= s.size() || search.size() > s.size() - from) return npos;
  if (!ignore_case) return s.find(search, from);
  const auto& lower = kLowerUnits;
  const char16_t first = lower[search[0]];
  const size_t last = s.size() - search.size();
  for (size_t i = from; i <= last; ++i) {
    if (lower[s[i]] != first) continue;
    size_t k = 1;
    while (k < search.size() && lower[s[i + k]] == lower[search[k]]) ++k;
    if (k == search.size()) return i;
  }
  return npos;
}

// 1-based start below 1 means the first unit.
size_t start_index(int64_t start) { return start < 1 ? 0 : static_cast<size_t>(start - 1); }

int64_t position_of(size_t index) { return index == npos ? 0 : static_cast<int64_t>(index) + 1; }

}  // namespace

int64_t string_find(text_view s, text_view search) { return position_of(find_at(s, search, 0, false)); }

int64_t string_count_occurrences(text_view s, text_view sub) {
  if (sub.empty()) return 0;
  int64_t count = 0;
  for (size_t i = s.find(sub); i != npos; i = s.find(sub, i + sub.size())) ++count;
  return count;
}

text_t string_nth_field(text_view s, int64_t index, text_view separator) {
  if (index < 1) return {};
  if (separator.empty()) return index == 1 ? text_t(s) : text_t();
  size_t begin = 0;
  for (int64_t field = 1; field < index; ++field) {
    size_t next = s.find(separator, begin);
    if (next == npos) return {};
    begin = next + separator.size();
  }
  size_t end = s.find(separator, begin);
  return text_t(s.substr(begin, end == npos ? npos : end - begin));
}

// ---- Replacing ---------------------------------------------------------------

// An empty search text replaces nothing.
text_t string_replace_ex(text_view s, text_view find, text_view replacement, int mode, int64_t start,
                         int64_t count) {
  size_t at = find_at(s, find, start_index(start), mode == 1);
  if (at == npos || count == 0) return text_t(s);
  text_t out;
  out.reserve(s.size());
  size_t copied = 0;
  int64_t done = 0;
  while (at != npos && (count < 0 || done < count)) {
    out.append(s.substr(copied, at - copied));
    out.append(replacement);
    copied = at + find.size();
    ++done;
    at = find_at(s, find, copied, mode == 1);
  }
  out.append(s.substr(copied));
  return out;
}

text_t string_replace(text_view s, text_view find, text_view replacement) {
  return string_replace_ex(s, find, replacement, 0, 1, -1);
}

void string_replace_in_place(text_t& s, text_view find, text_view replacement, int64_t start, int64_t count) {
  if (find.size() != replacement.size()) {
    s = string_replace_ex(s, find, replacement, 0, start, count);
    return;
  }
  if (find.empty() || count == 0) return;
  int64_t done = 0;
  for (size_t at = find_at(s, find, start_index(start), false); at != npos && (count < 0 || done < count);
       at = find_at(s, find, at + find.size(), false)) {
    std::copy(replacement.begin(), replacement.end(), s.begin() + static_cast<std::ptrdiff_t>(at));
    ++done;
  }
}

text_t string_remove_all(text_view s, text_view sub) { return string_replace(s, sub, u""); }

text_t string_remove_units(text_view s, text_view units) {
  text_t out;
  out.reserve(s.size());
  for (char16_t u : s)
    if (units.find(u) == text_view::npos) out.push_back(u);
  return out;
}

// ---- Parts -------------------------------------------------------------------

text_t string_head(text_view s, int64_t n) {
  if (n <= 0) return {};
  return text_t(s.substr(0, static_cast<size_t>(std::min<int64_t>(n, string_length(s)))));
}

text_t string_tail(text_view s, int64_t n) {
  if (n <= 0) return {};
  size_t take = static_cast<size_t>(std::min<int64_t>(n, string_length(s)));
  return text_t(s.substr(s.size() - take));
}

// ---- Trimming ----------------------------------------------------------------

namespace {

text_view trim_left_view(text_view s, char16_t u) {
  size_t i = 0;
  while (i < s.size() && s[i] == u) ++i;
  return s.substr(i);
}

text_view trim_right_view(text_view s, char16_t u) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == u) --n;
  return s.substr(0, n);
}

}  // namespace

text_t string_trim_spaces(text_view s) { return text_t(trim_right_view(trim_left_view(s, u' '), u' ')); }

text_t string_of_spaces(int64_t n) { return n < 1 ? text_t() : text_t(static_cast<size_t>(n), u' '); }

// ---- Floats --------------------------------------------------------------------

namespace {

// Case-insensitive comparison of ASCII letters at s[i...].
bool starts_with_word(text_view s, size_t i, const char* word) {
  for (size_t k = 0; word[k]; ++k, ++i)
    if (i >= s.size() || unit_to_lower(s[i]) != static_cast<char16_t>(word[k])) return false;
  return true;
}

locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Prints v with the given number of decimals, "." as the point and no
// sign for a value that rounds to zero.
std::string print_fixed(double v, int decimals) {
  std::string buf(static_cast<size_t>(decimals) + 400, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  if (!buf.empty() && buf[0] == '-' && buf.find_first_not_of("-0.") == std::string::npos) buf.erase(0, 1);
  return buf;
}

const char* special_float_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Infinity" : "-Infinity";
  return nullptr;
}

}  // namespace

float string_to_float(text_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  size_t sign_at = i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (starts_with_word(s, i, "infinity"))
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  if (starts_with_word(s, i, "nan")) return std::numeric_limits<float>::quiet_NaN();

  // The longest decimal number at the start: digits, a point, digits and an
  // exponent that has at least one digit.
  size_t digits = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == u'+' || s[e] == u'-')) ++e;
    if (e < s.size() && s[e] >= u'0' && s[e] <= u'9') {
      while (e < s.size() && s[e] >= u'0' && s[e] <= u'9') ++e;
      i = e;
    }
  }
  std::string ascii;
  ascii.reserve(i - sign_at);
  for (size_t k = sign_at; k < i; ++k) ascii.push_back(static_cast<char>(s[k]));
  // strtof_l rounds once, straight to single precision, and gives an
  // infinity or zero for values out of range.
  if (locale_t loc = c_locale()) return strtof_l(ascii.c_str(), nullptr, loc);
  return std::strtof(ascii.c_str(), nullptr);  // the program keeps LC_NUMERIC at "C"
}

text_t string_from_float(int decimals, float v) {
  if (const char* special = special_float_text(v)) return from_utf8(special);
  if (decimals > 512) decimals = 512;
  if (decimals >= 0) return from_utf8(print_fixed(v, decimals));
  std::string text = print_fixed(v, 10);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return from_utf8(text);
}

text_t string_format_number(int decimals, text_view point, text_view separator, double v) {
  if (const char* special = special_float_text(v)) return from_utf8(special);
  decimals = std::clamp(decimals, 0, 512);
  std::string printed = print_fixed(v, decimals);
  size_t dot = printed.find('.');
  std::string integer = printed.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : printed.substr(dot + 1);
  bool negative = !integer.empty() && integer[0] == '-';
  if (negative) integer.erase(0, 1);

  text_t out;
  if (negative) out.push_back(u'-');
  for (size_t k = 0; k < integer.size(); ++k) {
    if (k > 0 && (integer.size() - k) % 3 == 0) out.append(separator);
    out.push_back(static_cast<char16_t>(integer[k]));
  }
  if (dot != std::string::npos) {
    out.append(point);
    for (char c : fraction) out.push_back(static_cast<char16_t>(c));
  }
  return out;
}

double math_round(double v, int mode) {
  switch (mode) {
    case 0: return std::floor(v);
    case 1: return std::ceil(v);
    default: return std::round(v);  // halves away from zero
  }
}
