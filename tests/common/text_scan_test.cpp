// The byte and unit scans that run over whole files at each load and save
// (the UTF-8 survey, the search for one unit, the line ends, the UTF-8
// appending) go many bytes at a time; they must answer exactly as the plain
// loops they replace on every input, at every offset from the wide steps.
#include "common/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- The UTF-8 survey ----------------------------------------------------------

// The survey one sequence at a time, as the program first did it.
utf8_survey survey_one_by_one(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  utf8_survey out;
  size_t i = 0;
  while (i < n) {
    while (i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      const uint64_t high = w & 0x8080808080808080ULL;
      if constexpr (std::endian::native == std::endian::little) {
        if (high != 0) {
          i += static_cast<size_t>(std::countr_zero(high) >> 3);
          break;
        }
      } else if (high != 0) {
        break;
      }
      i += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      ++out.multibyte;
      i += 2;
      continue;
    }
    const size_t start = i;
    size_t invalid_at = static_cast<size_t>(-1);
    decode_utf8_sequence_noting_invalid(p, n, i, invalid_at);
    if (invalid_at == start) {
      if (out.invalid++ == 0) out.first_invalid = start;
    } else {
      ++out.multibyte;
    }
  }
  return out;
}

void expect_same_survey(const std::string& bytes, const std::string& label) {
  const utf8_survey want = survey_one_by_one(bytes);
  const utf8_survey got = survey_utf8(bytes);
  EXPECT_EQ(got.multibyte, want.multibyte) << label;
  EXPECT_EQ(got.invalid, want.invalid) << label;
  EXPECT_EQ(got.first_invalid, want.first_invalid) << label;
}

// Every case at every offset around the sixteen-byte steps, after ASCII and
// after two-byte letters (so that a step ends on a lead or a continuation),
// and followed by nothing, by ASCII or by a two-byte letter.
TEST(TextScanSurvey, EdgeCasesAtEveryOffsetGiveTheOneByOneSurvey) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"accent", "\xC3\xA9"},
      {"lowest and highest two-byte", "\xC2\x80\xDF\xBF"},
      {"two-byte lead alone", "\xC3"},
      {"two leads", "\xC3\xC3\xA9"},
      {"lead then ascii", "\xC3z"},
      {"lone continuation", "\x80"},
      {"two continuations", "\xC3\xA9\xA9"},
      {"overlong C0", "\xC0\xAF"},
      {"overlong C1", "\xC1\xBF"},
      {"three-byte", "\xE2\x82\xAC"},
      {"three-byte truncated", "\xE2\x82"},
      {"three-byte lead alone", "\xE2"},
      {"overlong three-byte", "\xE0\x80\xAF"},
      {"lowest three-byte", "\xE0\xA0\x80"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"last before surrogates", "\xED\x9F\xBF"},
      {"replacement character itself", "\xEF\xBF\xBD"},
      {"replacement character truncated", "\xEF\xBF"},
      {"four-byte", "\xF0\x9F\x98\x80"},
      {"four-byte truncated", "\xF0\x9F\x98"},
      {"overlong four-byte", "\xF0\x80\x80\x80"},
      {"highest code point", "\xF4\x8F\xBF\xBF"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"F5", "\xF5\x80\x80\x80"},
      {"FF", "\xFF"},
      {"latin-1 word", "caf\xE9"},
      {"zero byte", std::string("a\0\xC3\xA9", 4)},
      {"accents then a bad byte", "\xC3\xA9\xC3\xA8\xFE\xC3\xA0"},
  };
  const std::string fillers[] = {"a", "\xC3\xA9"};
  const std::string tails[] = {"", "xyz", "\xC3\xA0", "0123456789abcdefghij"};
  for (const auto& c : cases) {
    for (const std::string& filler : fillers) {
      for (size_t before = 0; before <= 34; ++before) {
        std::string head;
        while (head.size() < before) head += filler;
        head.resize(before, 'a');  // a two-byte filler may not fit: end on ASCII
        for (const std::string& tail : tails)
          expect_same_survey(head + c.bytes + tail,
                             std::string(c.name) + " after " + std::to_string(before) + " + " + std::to_string(tail.size()));
      }
    }
  }
}

// A lead in the last byte of a step is left for the next step; a text of
// only two-byte letters puts one there at every other step.
TEST(TextScanSurvey, LongRunsOfTwoByteLettersAreCountedWhole) {
  for (size_t shift = 0; shift < 3; ++shift) {
    std::string bytes(shift, 'a');
    for (int i = 0; i < 5000; ++i) bytes += "\xC3\xA9";
    const utf8_survey got = survey_utf8(bytes);
    EXPECT_EQ(got.multibyte, 5000u) << shift;
    EXPECT_EQ(got.invalid, 0u) << shift;
    bytes.pop_back();  // cut short at the end
    expect_same_survey(bytes, "cut after " + std::to_string(shift));
  }
}

// Seeded random texts of ASCII, two-byte letters and longer sequences, some
// of them then damaged byte by byte.
TEST(TextScanSurvey, RandomAndDamagedTextsGiveTheOneByOneSurvey) {
  std::mt19937 random(20261212);
  const std::string pieces[] = {"a", "word ", "\n", "\xC3\xA9", "\xD0\xB4", "\xC2\x80", "\xDF\xBF",
                                "\xE2\x80\x99", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80", "\xE0\xA0\x80"};
  const unsigned char damage[] = {0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x00};
  for (int round = 0; round < 4000; ++round) {
    std::string bytes;
    const size_t pieces_count = random() % 60;
    // Most texts are like a Latin dictionary: ASCII and two-byte letters.
    const size_t kinds = random() % 3 == 0 ? std::size(pieces) : 7;
    for (size_t k = 0; k < pieces_count; ++k) bytes += pieces[random() % kinds];
    const std::string whole = bytes;
    expect_same_survey(whole, "round " + std::to_string(round));
    if (bytes.empty()) continue;
    const size_t changes = 1 + random() % 3;
    for (size_t k = 0; k < changes; ++k) {
      const size_t at = random() % bytes.size();
      if (random() % 2 == 0) bytes[at] = static_cast<char>(damage[random() % std::size(damage)]);
      else bytes[at] = static_cast<char>(random() % 256);
    }
    expect_same_survey(bytes, "damaged round " + std::to_string(round));
    expect_same_survey(whole.substr(0, random() % whole.size()), "cut round " + std::to_string(round));
    if (HasFailure()) return;  // one input named is enough
  }
}

// ---- Finding a unit and the end of a line -----------------------------------------

// The unit at every position of texts of every length around the eight- and
// 32-unit steps, and in none; a unit sharing a byte with the one searched
// is not taken for it.
TEST(TextScanFindUnit, FindsTheFirstUnitAtEveryPositionAndLength) {
  for (const char16_t unit : {u'\n', char16_t(0xFFFF), char16_t(0x8000), char16_t(0x0A0A)}) {
    const char16_t other = unit == u'\n' ? char16_t(0x0A00) : u'\n';
    for (size_t n = 0; n <= 70; ++n) {
      const text_t none(n, other);
      EXPECT_EQ(find_unit(none, unit), text_view::npos) << n;
      for (size_t at = 0; at < n; ++at) {
        text_t s = none;
        s[at] = unit;
        if (at + 3 < n) s[at + 3] = unit;  // a later one is not the answer
        EXPECT_EQ(find_unit(s, unit), at) << "unit " << int(unit) << " length " << n << " at " << at;
      }
    }
  }
}

TEST(TextScanFindUnit, LineEndsAreThoseOfThePlainSearch) {
  std::mt19937 random(77);
  for (int round = 0; round < 300; ++round) {
    text_t s;
    const size_t n = random() % 200;
    for (size_t i = 0; i < n; ++i) s.push_back(random() % 12 == 0 ? u'\n' : static_cast<char16_t>(u'a' + random() % 26));
    for (size_t from = 0; from <= n + 1; ++from) {
      const size_t lf = text_view(s).find(u'\n', from);
      ASSERT_EQ(line_end_from(s, from), lf == text_view::npos ? n : lf) << "round " << round << " from " << from;
    }
  }
}

// ---- Keyword lines ------------------------------------------------------------

// The keyword line the plain way: each line from `from` on (from counting
// as a line's start), its spaces and tabs, then the keyword and a blank.
size_t keyword_line_one_by_one(text_view s, size_t from, text_view keyword, size_t& line_start) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  for (size_t line = from; line < s.size();) {
    size_t end = s.find(u'\n', line);
    if (end == text_view::npos) end = s.size();
    size_t i = line;
    while (i < end && blank(s[i])) ++i;
    if (i + keyword.size() < end && s.substr(i, keyword.size()) == keyword && blank(s[i + keyword.size()])) {
      line_start = line;
      return i;
    }
    line = end + 1;
  }
  return text_view::npos;
}

// Lines made of keywords, their near misses, blanks and other letters, at
// every start: the keyword found where the plain scan finds it.
TEST(TextScanKeywordLine, FindsTheLineThePlainScanFinds) {
  const char16_t* pieces[] = {u"SET", u"SE", u"SETX", u"FLAG", u"FLA", u" ", u"\t", u"\n", u"S", u"x", u"\r", u"SFX A"};
  std::mt19937 random(5150);
  for (int round = 0; round < 400; ++round) {
    text_t s;
    const size_t parts = random() % 40;
    for (size_t k = 0; k < parts; ++k) s += pieces[random() % std::size(pieces)];
    for (const text_view keyword : {text_view(u"SET"), text_view(u"FLAG")}) {
      for (size_t from = 0; from <= s.size(); ++from) {
        size_t expected_start = 0, start = 0;
        const size_t expected = keyword_line_one_by_one(s, from, keyword, expected_start);
        ASSERT_EQ(find_line_keyword(s, from, keyword, &start), expected) << "round " << round << " from " << from;
        if (expected != text_view::npos) {
          ASSERT_EQ(start, expected_start) << "round " << round << " from " << from;
        }
      }
    }
  }
}

// ---- Appending UTF-8 ------------------------------------------------------------

// What the one encoder writes for the whole text at once.
std::string encoded_at_once(text_view s) {
  std::unique_ptr<char[]> room(new char[utf8_room(s.size()) + 1]);
  return std::string(room.get(), encode_utf8(s.data(), s.data() + s.size(), room.get()));
}

// Long texts are encoded a piece at a time: a pair across the end of a
// piece, a lone high surrogate there and runs of every kind of unit encode
// as the whole text does.
TEST(TextScanAppendUtf8, LongTextsAppendWhatTheEncoderWritesForTheWhole) {
  const char16_t high = 0xD83D, low = 0xDE00;
  std::vector<text_t> texts;
  for (size_t at : {size_t{1022}, size_t{1023}, size_t{1024}, size_t{2047}}) {
    text_t pair(3000, u'a');
    pair[at] = high;
    pair[at + 1] = low;
    texts.push_back(pair);
    text_t lone = pair;
    lone[at + 1] = u'b';
    texts.push_back(lone);
  }
  texts.push_back(text_t(4000, high));  // highs only: no piece can end after one
  text_t pairs;
  for (int i = 0; i < 1500; ++i) pairs += {high, low};
  texts.push_back(pairs);
  std::mt19937 random(5);
  text_t mixed;
  for (int i = 0; i < 10000; ++i) {
    switch (random() % 5) {
      case 0: mixed.push_back(static_cast<char16_t>(0xE9)); break;
      case 1: mixed.push_back(static_cast<char16_t>(0x20AC)); break;
      case 2: mixed += {high, low}; break;
      case 3: mixed.push_back(static_cast<char16_t>(0xD800 + random() % 0x800)); break;
      default: mixed.push_back(static_cast<char16_t>(u'a' + random() % 26));
    }
  }
  texts.push_back(mixed);
  for (size_t k = 0; k < texts.size(); ++k) {
    std::string out = "pre";
    append_utf8(out, texts[k]);
    EXPECT_EQ(out, "pre" + encoded_at_once(texts[k])) << "text " << k;
  }
}

}  // namespace
