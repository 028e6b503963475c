// Plain ASCII bytes widened to units sixteen at a time, for the decoders of
// UTF-8 and one-byte text (common/line_reader.h, from_utf8_into).
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// Widens the sixteen bytes at p to sixteen units at d, all of them, and
// returns the mask (bit k: byte k) of those below stop_below or beyond
// ASCII: the caller keeps the units before the first one flagged and writes
// over the rest.
inline unsigned widen16_flagging(char16_t* d, const unsigned char* p, char stop_below) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // As signed bytes, those beyond ASCII are negative.
  const unsigned flagged = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(stop_below))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
  return flagged;
}
#endif
