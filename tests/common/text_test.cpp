/*
 * Checks the text library against fixed tables, against GLib's case mapping and against small
 * reference routines kept in the file, such as a one-code-point-at-a-time UTF-8 encoder. The cases
 * cover UTF-8 decoding and encoding, with the group sizes of the fast paths covered by sweeping
 * lengths and offsets. Further cases cover case mapping, parsing and printing of integers and
 * floats, finding and counting, fields, replacing, parts and trimming, number formatting,
 * rounding, and cutting long text for messages. Each test builds its own inputs and shares no
 * state. The random tests use fixed seeds, so a failure names a round that can be run again.
 */
#include "common/text.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

// ---- UTF-8 and Latin-1 -------------------------------------------------------

struct DecodeCase {
  // Label printed with a failing expectation, so that one case in the table can be told from
  // another.
  const char* name;
  std::string bytes;
  // The UTF-16 units that from_utf8 must give, with each invalid byte or cut-short sequence
  // replaced by U+FFFD.
  text_t expected;
  // Whether survey_utf8 must report no invalid bytes for the same input; it is checked apart from
  // the decoded text, since the two can disagree.
  bool valid;
};

// The overlong, surrogate and out-of-range cases expect one U+FFFD for each of their bytes, while
// a sequence cut short expects a single U+FFFD for the whole piece.
TEST(TextUtf8, DecodesAndReplacesInvalidSequences) {
  const DecodeCase cases[] = {
      {"ascii", "abc", u"abc", true},
      {"two-byte", "\xC3\xA4", u"\u00E4", true},
      {"three-byte", "\xE2\x8C\x9A", u"\u231A", true},
      {"four-byte gives a pair", "\xF0\x9F\x98\x80", u"\U0001F600", true},
      {"real U+FFFD", "\xEF\xBF\xBD", u"\uFFFD", true},
      {"lone continuation", "a\x80z", u"a\uFFFDz", false},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"truncated at end", "ab\xE2\x8C", u"ab\uFFFD", false},
      {"truncated then ascii", "\xE2\x8Cx", u"\uFFFDx", false},
      {"latin-1 byte", "caf\xE9", u"caf\uFFFD", false},
      {"FF byte", "\xFF", u"\uFFFD", false},
      {"zero byte ends the text", std::string("ab\0cd", 5), u"ab", true},
      {"zero byte after long ascii", std::string("abcdefghijk\0lm", 14), u"abcdefghijk", true},
      {"long ascii then accent", "abcdefghijklmnop\xC3\xA9", u"abcdefghijklmnop\u00E9", true},
  };
  for (const auto& c : cases) {
    // The zero-byte cases expect decoding to stop at the zero, with the bytes after it dropped
    // from the text.
    EXPECT_EQ(from_utf8(c.bytes), c.expected) << c.name;
    // A zero byte is well-formed UTF-8 even though a text stops there.
    EXPECT_EQ(survey_utf8(c.bytes).invalid == 0, c.valid) << c.name;
  }
}

// ASCII is decoded sixteen bytes at a time: whatever stops a group (a letter
// beyond ASCII, an invalid byte, a zero byte that ends the text) is found at
// every place in and around the groups.
TEST(TextUtf8, DecodingStopsAtEveryPlaceOfTheAsciiGroups) {
  // One kind of byte that ends a run of ASCII, with the units it decodes to and whether it also
  // ends the text.
  const struct {
    std::string bytes;
    text_t units;
    bool ends_text;
  } stops[] = {{"\xC3\xA9", u"\u00E9", false},
               {"\xFF", u"\uFFFD", false},
               {"\xF0\x9F\x98\x80", u"\U0001F600", false},
               {std::string(1, '\0'), u"", true}};
  // Places in the first groups, and around the end of the decoder's first
  // piece of 1,024 units.
  std::vector<size_t> places;
  // Offsets 0 to 34 put the stop at every place in the first two sixteen-byte groups and at the
  // start of a third.
  for (size_t before = 0; before <= 34; ++before) places.push_back(before);
  for (size_t before = 1000; before <= 1040; ++before) places.push_back(before);
  for (const size_t before : places) {
    for (const auto& stop : stops) {
      // Seventeen 'b's follow, so at least one full sixteen-byte group comes after the stop. For
      // example, with before = 1023 the accent's two bytes straddle the 1,024-unit point.
      const std::string bytes = std::string(before, 'a') + stop.bytes + std::string(17, 'b');
      // A zero byte ends the text, so nothing after it is expected, not even the 'b's.
      const text_t expected = text_t(before, u'a') + stop.units + (stop.ends_text ? text_t() : text_t(17, u'b'));
      EXPECT_EQ(from_utf8(bytes), expected) << before << " bytes before " << stop.bytes.size();
    }
  }
}

// A lone surrogate of either kind must come out as the three bytes of U+FFFD, while a high unit
// followed by a low one forms one four-byte character.
TEST(TextUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  struct Case {
    const char* name;
    text_t units;
    std::string expected;
  };
  const Case cases[] = {
      {"ascii", u"word", "word"},
      {"accent", u"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high", text_t(1, char16_t(0xD800)) + u"a", "\xEF\xBF\xBD" "a"},
      {"lone low", u"a" + text_t(1, char16_t(0xDC00)), "a\xEF\xBF\xBD"},
      {"high at end", u"ab" + text_t(1, char16_t(0xDBFF)), "ab\xEF\xBF\xBD"},
      {"two highs then low", text_t{char16_t(0xD800), char16_t(0xD83D), char16_t(0xDE00)},
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"empty", u"", ""},
      {"zero unit", text_t(1, u'\0'), std::string(1, '\0')},
      {"last of one byte", u"\u007F", "\x7F"},
      {"first and last of two bytes", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
      {"first of three bytes", u"\u0800", "\xE0\xA0\x80"},
      {"after the surrogates", u"\uE000\uFFFF", "\xEE\x80\x80\xEF\xBF\xBF"},
      {"lone low at start", text_t(1, char16_t(0xDFFF)) + u"abcdefghij", "\xEF\xBF\xBD" "abcdefghij"},
      {"lone high in the middle", u"abcdefgh" + text_t(1, char16_t(0xDBFF)) + u"ijklmnop",
       "abcdefgh\xEF\xBF\xBDijklmnop"},
      {"lone low in the middle", u"abcdefg" + text_t(1, char16_t(0xDC00)) + u"\u00E9",
       "abcdefg\xEF\xBF\xBD\xC3\xA9"},
      {"low then high", text_t{char16_t(0xDC00), char16_t(0xD800)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"pair after seven", u"abcdefg\U0001F600", "abcdefg\xF0\x9F\x98\x80"},
      {"pair split by the end of a group", u"abcdefg\U00010348xyzabcdefgh",
       "abcdefg\xF0\x90\x8D\x88xyzabcdefgh"},
  };
  // Each case goes through both to_utf8 and append_utf8. The "pre" prefix checks that appending
  // keeps what the string already held.
  for (const auto& c : cases) {
    EXPECT_EQ(to_utf8(c.units), c.expected) << c.name;
    std::string out = "pre";
    append_utf8(out, c.units);
    EXPECT_EQ(out, "pre" + c.expected) << c.name;
  }
}

// ASCII goes eight or four units at a time: runs of every length around
// those widths, alone and on either side of characters of two, three and
// four bytes, encode into exactly the room promised and no further.
TEST(TextUtf8, AsciiRunsOfEveryLengthAroundTheFastPath) {
  // The piece placed between the ASCII runs. The LF pieces also feed the check of
  // encode_utf8_first_lf_as_tab below.
  const struct {
    text_t units;
    std::string bytes;
  } others[] = {{u"", ""}, {u"\u00E9", "\xC3\xA9"}, {u"\u20AC", "\xE2\x82\xAC"},
                {u"\U0001F600", "\xF0\x9F\x98\x80"}, {text_t(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
                {u"\n", "\n"}, {u"\n\n", "\n\n"}, {u"\u00E9\n\u00E9", "\xC3\xA9\n\xC3\xA9"}};
  // Runs of 0 to 19 units before the piece cover every remainder for both the four- and eight-unit
  // steps.
  for (size_t before = 0; before <= 19; ++before) {
    // Lengths after the piece sit on each side of 4 and 8, and 17 covers two full eight-unit steps
    // and one more unit.
    for (size_t after : {size_t{0}, size_t{3}, size_t{4}, size_t{7}, size_t{8}, size_t{9}, size_t{17}}) {
      for (const auto& o : others) {
        text_t units;
        std::string expected;
        for (size_t i = 0; i < before; ++i) {
          units += static_cast<char16_t>(u'a' + i % 26);
          expected += static_cast<char>('a' + i % 26);
        }
        units += o.units;
        expected += o.bytes;
        for (size_t i = 0; i < after; ++i) {
          units += static_cast<char16_t>(u'0' + i % 10);
          expected += static_cast<char>('0' + i % 10);
        }
        // Exactly the promised room, so that a write past it is caught.
        std::unique_ptr<char[]> room(new char[utf8_room(units.size()) + 1]);
        char* const end = encode_utf8(units.data(), units.data() + units.size(), room.get());
        // The encoder returns its end pointer, and the length it wrote must not pass utf8_room(n)
        // for n units. The buffer has exactly that room plus one byte.
        ASSERT_LE(end - room.get(), static_cast<std::ptrdiff_t>(utf8_room(units.size())));
        EXPECT_EQ(std::string(room.get(), end), expected) << before << " + " << o.bytes.size() << " + " << after;
        EXPECT_EQ(to_utf8(units), expected);
        // A .dic line: its first LF (and no other) is written as a TAB.
        std::string tabbed = expected;
        // The if-initializer changes only the first LF. Later LFs, as in the "\n\n" piece, stay
        // LFs.
        if (const size_t lf = tabbed.find('\n'); lf != std::string::npos) tabbed[lf] = '\t';
        // The same room is reused; its bytes are overwritten from the start, and the result is
        // read only up to tab_end.
        char* const tab_end = encode_utf8_first_lf_as_tab(units.data(), units.data() + units.size(), room.get());
        EXPECT_EQ(std::string(room.get(), tab_end), tabbed) << before << " + " << o.bytes.size() << " + " << after;
      }
    }
  }
}

// The encoder one code point at a time, pushing each byte, as the program
// first did: what the fast encoder must give on any text.
std::string utf8_one_byte_at_a_time(text_view s) {
  std::string out;
  // Picks the byte count from the code point's range. For example, 0xE9 is below 0x800 and gives
  // 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
  auto put = [&out](char32_t cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Only code points from surrogate pairs reach here, and they are at most 0x10FFFF, so cp>>18
      // is at most 4 and the lead byte stays within 0xF0 to 0xF4.
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    // A pair is taken only when a low unit follows directly. A high unit at the end, or before
    // anything else, falls to the replacement below.
    if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // For example, 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The loop's
      // ++i then skips the low unit already used.
      put(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
      ++i;
    } else {
      // Any surrogate left unpaired, high or low, is written as U+FFFD; every other unit is its
      // own code point.
      put(high || low ? 0xFFFD : u);
    }
  }
  return out;
}

// Seeded random texts mixing long ASCII runs with every other kind of unit.
TEST(TextUtf8, FastEncoderGivesWhatTheUnitByUnitEncoderGives) {
  std::mt19937 random(4812);
  // Draws one unit from a range picked at random. The ranges are two-byte units (0x80 to 0x7FF),
  // three-byte units below the surrogates, high surrogates, low surrogates, and 0xE000 to 0xFFFF.
  // The default branch, three chances in eight, gives ASCII, zero included.
  auto unit = [&random]() -> char16_t {
    switch (random() % 8) {
      case 0: return static_cast<char16_t>(0x80 + random() % 0x780);
      case 1: return static_cast<char16_t>(0x800 + random() % (0xD800 - 0x800));
      case 2: return static_cast<char16_t>(0xD800 + random() % 0x400);
      case 3: return static_cast<char16_t>(0xDC00 + random() % 0x400);
      case 4: return static_cast<char16_t>(0xE000 + random() % 0x2000);
      default: return static_cast<char16_t>(random() % 0x80);
    }
  };
  for (int round = 0; round < 20000; ++round) {
    text_t s;
    // Lengths run from 0 to 71, enough for several eight-unit steps and for a short remainder
    // after them.
    const size_t n = random() % 72;
    // Some texts are long ASCII runs with a rare other unit.
    const bool mostly_ascii = random() % 2 == 0;
    for (size_t i = 0; i < n; ++i)
      s.push_back(mostly_ascii && random() % 10 != 0 ? static_cast<char16_t>(u'a' + random() % 26) : unit());
    // Every fourth round, a text with at least one unit gets an LF at a random place, so the
    // first-LF-as-TAB encoder has one to change. The random units can also hold LFs of their own.
    if (round % 4 == 0 && n > 0) s[random() % n] = u'\n';
    // The prefix checks that append_utf8 adds to the string's end and does not replace what was
    // there.
    std::string out = "pre";
    append_utf8(out, s);
    ASSERT_EQ(out, "pre" + utf8_one_byte_at_a_time(s)) << "round " << round;
    // A .dic line: the same bytes, its first LF as a TAB.
    std::string tabbed = utf8_one_byte_at_a_time(s);
    if (const size_t lf = tabbed.find('\n'); lf != std::string::npos) tabbed[lf] = '\t';
    std::unique_ptr<char[]> room(new char[utf8_room(s.size()) + 1]);
    char* const end = encode_utf8_first_lf_as_tab(s.data(), s.data() + s.size(), room.get());
    ASSERT_EQ(std::string(room.get(), end), tabbed) << "round " << round;
  }
}

TEST(TextUtf8, RoundTripsEveryBmpUnitAndAPlaneOneCharacter) {
  text_t all;
  // Starts at 1 because a zero byte ends a decoded text. Surrogates are left out because alone
  // they would come back as U+FFFD, not as themselves.
  for (uint32_t u = 1; u < 0x10000; ++u)
    if (u < 0xD800 || u > 0xDFFF) all.push_back(static_cast<char16_t>(u));
  // One character above the BMP, stored as a pair, checks that four-byte sequences also go both
  // ways.
  all += u"\U00010348";
  std::string bytes = to_utf8(all);
  EXPECT_EQ(survey_utf8(bytes).invalid, 0u);
  EXPECT_EQ(from_utf8(bytes), all);
}

// Decoding into a text that held a longer one leaves nothing of it behind.
TEST(TextUtf8, DecodingIntoAReusedTextGivesWhatAFreshOneGives) {
  // The first text is longer than every input below, so a decode that only overwrote the start of
  // the text would leave its tail behind and fail.
  text_t reused = T("a much longer text than any of the lines below, \xc3\xa9t\xc3\xa9");
  // The inputs include an empty one and ones cut short or invalid, so reuse is checked on the
  // paths that give U+FFFD as well.
  for (const char* s : {"Stra\xc3\x9f" "e", "", "plain", "\xf0\x9f\x98\x80x", "bad\xc3", "\xe2\x82", "\xff\xfe"}) {
    from_utf8_into(reused, s);
    EXPECT_EQ(reused, from_utf8(s)) << s;
  }
}

// ---- Case mapping ------------------------------------------------------------

// The tables built into the program map every unit as GLib does, but for
// mappings that one unit cannot hold.
// The upper-case table through its one user, a unit at a time.
char16_t upper_unit(char16_t u) { return string_to_upper(text_view(&u, 1))[0]; }

// Every unit from 0 to 0xFFFF is compared with GLib. The mismatches are counted, not reported one
// by one, so one broken range does not flood the output.
TEST(TextCase, TablesAgreeWithGlibForEveryUnit) {
  int differences = 0;
  for (uint32_t u = 0; u < 0x10000; ++u) {
    const char16_t unit = static_cast<char16_t>(u);
    // GLib's mapping counts only when it fits in one unit that is not a surrogate and not zero.
    // Otherwise the unit must map to itself, as sharp s does for upper case.
    auto expected = [&](gunichar mapped) {
      const bool one_unit = !(u >= 0xD800 && u <= 0xDFFF) && mapped != 0 && mapped < 0x10000 &&
                            !(mapped >= 0xD800 && mapped <= 0xDFFF);
      return one_unit ? static_cast<char16_t>(mapped) : unit;
    };
    // A bool added to an int counts 1 for each mismatch.
    differences += unit_to_lower(unit) != expected(g_unichar_tolower(u));
    differences += upper_unit(unit) != expected(g_unichar_toupper(u));
    // GLib is asked about surrogate values as code points, so the expected answer for them is set
    // to false here and not taken from GLib.
    const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
    differences += unit_is_letter_or_mark(unit) != (!surrogate && (g_unichar_isalpha(u) || g_unichar_ismark(u)));
    differences += unit_is_upper_or_title(unit) != (!surrogate && (g_unichar_isupper(u) || g_unichar_istitle(u)));
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(unit_to_lower(u'\u0130'), u'i');  // dotted capital I
  EXPECT_EQ(upper_unit(u'\u00df'), u'\u00df');  // sharp s has no one-unit capital
  EXPECT_EQ(upper_unit(u'\u0101'), u'\u0100');
}

TEST(TextCase, LettersMarksAndCapitals) {
  const struct {
    char16_t unit;
    bool letter_or_mark, upper_or_title;
  } cases[] = {
      {u'a', true, false},      {u'\u00C4', true, true}, {u'\u01C5', true, true},  // Dz title case
      {u'\u0301', true, false}, {u'1', false, false},    {u'\'', false, false},
      {u' ', false, false},     {char16_t(0xD801), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit_is_letter_or_mark(c.unit), c.letter_or_mark) << int(c.unit);
    EXPECT_EQ(unit_is_upper_or_title(c.unit), c.upper_or_title) << int(c.unit);
  }
}

TEST(TextCase, SimpleMappingUnitByUnit) {
  struct Case {
    char16_t unit, lower, upper;
  };
  const Case cases[] = {
      {u'A', u'a', u'A'},
      {u'z', u'z', u'Z'},
      {u'\u00C4', u'\u00E4', u'\u00C4'},
      {u'\u00E9', u'\u00E9', u'\u00C9'},
      {u'\u0394', u'\u03B4', u'\u0394'},  // Greek delta
      {u'\u042F', u'\u044F', u'\u042F'},  // Cyrillic ya
      {u'\u0131', u'\u0131', u'I'},       // dotless i
      {u'\u00DF', u'\u00DF', u'\u00DF'},  // sharp s has no one-unit upper
      {u'1', u'1', u'1'},
      {char16_t(0xD801), char16_t(0xD801), char16_t(0xD801)},  // surrogates stay
      {char16_t(0xDC28), char16_t(0xDC28), char16_t(0xDC28)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit_to_lower(c.unit), c.lower) << int(c.unit);
    EXPECT_EQ(upper_unit(c.unit), c.upper) << int(c.unit);
  }
  // Sharp s has no one-unit lower or upper form, so it passes through the whole-string mapping
  // unchanged.
  EXPECT_EQ(string_to_lower(u"\u00C4PFEL Stra\u00DFe"), u"\u00E4pfel stra\u00DFe");
  EXPECT_EQ(string_to_upper(u"\u00E4pfel"), u"\u00C4PFEL");
  // A pair (Deseret) is left alone: the mapping works on single units.
  EXPECT_EQ(string_to_lower(u"\U00010400"), u"\U00010400");
}

// ---- Integer parsing and printing -----------------------------------------

TEST(TextNumbers, StringToInt) {
  struct Case {
    const char16_t* text;
    int64_t expected;
  };
  // '$' starts hexadecimal and '%' binary, and a sign may come before either. Parsing stops at the
  // first digit that is not allowed: "%102" reads "10" in binary, giving 2. Values out of range
  // clamp to the int64_t limits.
  const Case cases[] = {
      {u"  -12abc", -12},
      {u"\t+7", 7},
      {u"$ff", 255},
      {u"$FFz", 255},
      {u"-$10", -16},
      {u"%101", 5},
      {u"%102", 2},
      {u"abc", 0},
      {u"", 0},
      {u"-", 0},
      {u"$", 0},
      {u"12 34", 12},
      {u"\n5", 0},  // only blanks and TABs are skipped
      {u"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {u"9223372036854775808", std::numeric_limits<int64_t>::max()},
      {u"99999999999999999999999", std::numeric_limits<int64_t>::max()},
      {u"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
      {u"$FFFFFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
  };
  // to_utf8 turns the case's text into bytes that the test output can print.
  for (const auto& c : cases) EXPECT_EQ(string_to_int(c.text), c.expected) << to_utf8(c.text);
}

TEST(TextNumbers, StringFromInt) {
  EXPECT_EQ(string_from_int(0), u"0");
  EXPECT_EQ(string_from_int(-42), u"-42");
  EXPECT_EQ(string_from_int(1234567), u"1234567");
  // The smallest int64_t has no positive counterpart, so this case checks that its digits are
  // printed correctly.
  EXPECT_EQ(string_from_int(std::numeric_limits<int64_t>::min()), u"-9223372036854775808");
}


// ---- Comparison ------------------------------------------------------------

TEST(TextCompare, LengthCountsUnits) {
  EXPECT_EQ(string_length(u"\U0001F600"), 2);  // units, not characters
}

// ---- Finding, counting, fields -------------------------------------------

TEST(TextFind, FindTable) {
  // Positions are 1-based and 0 means not found: "b" in "abcabc" is at 2. An empty needle also
  // gives 0.
  EXPECT_EQ(string_find(u"", u"a"), 0);
  EXPECT_EQ(string_find(u"abcabc", u"b"), 2);
  EXPECT_EQ(string_find(u"ABC", u"b"), 0);  // case-sensitive
  EXPECT_EQ(string_find(u"abcabc", u"ca"), 3);
  EXPECT_EQ(string_find(u"abc", u""), 0);
}

TEST(TextFind, CountAndFields) {
  // Matches do not overlap: in "aaaa" the second "aa" starts after the first, giving 2, and "aaa"
  // has room for only one.
  EXPECT_EQ(string_count_occurrences(u"aaaa", u"aa"), 2);
  EXPECT_EQ(string_count_occurrences(u"aaa", u"aa"), 1);
  EXPECT_EQ(string_count_occurrences(u"aAa", u"A"), 1);
  EXPECT_EQ(string_count_occurrences(u"abc", u""), 0);
  EXPECT_EQ(string_count_occurrences(u"", u"a"), 0);

  struct Case {
    const char16_t* s;
    int64_t index;
    const char16_t* separator;
    const char16_t* expected;
  };
  // Fields count from 1, and empty fields between separators still count. An index of zero, below
  // zero or past the last field gives an empty text. A separator that never occurs, or is empty,
  // makes the whole text field 1.
  const Case cases[] = {
      {u"a|b|c", 1, u"|", u"a"},
      {u"a|b|c", 3, u"|", u"c"},
      {u"a|b|c", 4, u"|", u""},
      {u"a|b|c", 0, u"|", u""},
      {u"a|b|c", -1, u"|", u""},
      {u"abc", 1, u"|", u"abc"},
      {u"abc", 2, u"|", u""},
      {u"a||c", 2, u"|", u""},
      {u"a||c", 3, u"|", u"c"},
      {u"a  b", 2, u" ", u""},
      {u"a  b", 3, u" ", u"b"},
      {u"one::two::three", 2, u"::", u"two"},
      {u"a|", 2, u"|", u""},
      {u"", 1, u"|", u""},
      {u"abc", 1, u"", u"abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(string_nth_field(c.s, c.index, c.separator), c.expected) << to_utf8(c.s) << " #" << c.index;
}

// ---- Replacing ---------------------------------------------------------------

TEST(TextReplace, ReplaceTable) {
  struct Case {
    const char16_t* s;
    const char16_t* find;
    const char16_t* replacement;
    int mode;
    int64_t start, count;
    const char16_t* expected;
  };
  // In the mode column, the cases show 0 matching case exactly and 1 ignoring case. Start is a
  // 1-based unit position where the search begins: from 3, "x x x x" keeps its first x. A count of
  // -1 replaces all matches and 0 replaces none. A start past the end changes nothing.
  const Case cases[] = {
      {u"a.b.c", u".", u"..", 0, 1, -1, u"a..b..c"},  // the replacement is not rescanned
      {u"aaaa", u"aa", u"b", 0, 1, -1, u"bb"},
      {u"aXbxc", u"x", u"-", 0, 1, -1, u"aXb-c"},
      {u"aXbxc", u"x", u"-", 1, 1, -1, u"a-b-c"},
      {u"x x x x", u"x", u"y", 0, 3, -1, u"x y y y"},
      {u"x x x x", u"x", u"y", 0, 1, 2, u"y y x x"},
      {u"x x x x", u"x", u"y", 0, 2, 1, u"x y x x"},
      {u"x x", u"x", u"y", 0, 1, 0, u"x x"},
      {u"abc", u"", u"y", 0, 1, -1, u"abc"},
      {u"", u"a", u"y", 0, 1, -1, u""},
      {u"abc", u"abc", u"", 0, 1, -1, u""},
      {u"\u00C4\u00E4", u"\u00E4", u"ae", 1, 1, -1, u"aeae"},
      {u"abc", u"c", u"d", 0, 99, -1, u"abc"},
      {u"abab", u"b", u"c", 2, 1, -1, u"acac"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(string_replace_ex(c.s, c.find, c.replacement, c.mode, c.start, c.count), c.expected)
        << to_utf8(c.s) << " " << to_utf8(c.find);
  // Every tab is replaced, including the last one, and the longer replacement still gives the
  // expected text.
  EXPECT_EQ(string_replace(u"a\tb\tc", u"\t", u", "), u"a, b, c");
  EXPECT_EQ(string_remove_all(u"\\/a\\/", u"\\/"), u"a");
}

TEST(TextReplace, InPlace) {
  text_t entry = u"word/AB\ntag one\ntag two";
  // Start 1 and count 1 replace only the first LF, turning a .dic entry's first line end into a
  // TAB.
  string_replace_in_place(entry, u"\n", u"\t", 1, 1);
  EXPECT_EQ(entry, u"word/AB\ttag one\ntag two");
  text_t all = u"a|b|c";
  string_replace_in_place(all, u"|", u"\t", 1, -1);
  EXPECT_EQ(all, u"a\tb\tc");
  text_t from = u"a|b|c";
  // From position 3 the search skips the '|' at position 2, so only the second one changes.
  string_replace_in_place(from, u"|", u"\t", 3, -1);
  EXPECT_EQ(from, u"a|b\tc");
  // Different lengths still give the right text.
  text_t longer = u"a|b";
  // A replacement longer than what it replaces grows the text in place.
  string_replace_in_place(longer, u"|", u" | ", 1, -1);
  EXPECT_EQ(longer, u"a | b");
}

// ---- Parts, trimming, characters ------------------------------------------

TEST(TextParts, HeadAndTail) {
  // A length of zero or below gives an empty text, and a length past the end gives the whole text.
  EXPECT_EQ(string_head(u"abc", -1), u"");
  EXPECT_EQ(string_head(u"abc", 0), u"");
  EXPECT_EQ(string_head(u"abc", 2), u"ab");
  EXPECT_EQ(string_head(u"abc", 99), u"abc");
  EXPECT_EQ(string_tail(u"abc", 5), u"abc");
  EXPECT_EQ(string_tail(u"abc", 1), u"c");
  EXPECT_EQ(string_tail(u"abc", -2), u"");
}

TEST(TextParts, TrimAndSpaces) {
  // Only spaces are trimmed; the TABs at each end stay.
  EXPECT_EQ(string_trim_spaces(u"  \ta b\t  "), u"\ta b\t");
  EXPECT_EQ(string_trim_spaces(u"    "), u"");

  EXPECT_EQ(string_of_spaces(3), u"   ");
  EXPECT_EQ(string_of_spaces(0), u"");
  EXPECT_EQ(string_of_spaces(-4), u"");
}

// ---- Floats and number formatting ----------------------------------------

TEST(TextNumbers, StringToFloat) {
  struct Case {
    const char16_t* text;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Parsing takes the longest valid prefix. "1,5" stops at the comma and gives 1, "1e" drops the
  // lone exponent mark, and "0x10" reads only the zero. Results too large become infinity and too
  // small become zero.
  const Case cases[] = {
      {u"", 0.0f},          {u"abc", 0.0f},       {u"1.5", 1.5f},        {u"  -2.25x", -2.25f},
      {u"+3", 3.0f},        {u".5", 0.5f},        {u"5.", 5.0f},         {u"1e3", 1000.0f},
      {u"1e", 1.0f},        {u"2E-1", 0.2f},      {u"1,5", 1.0f},        {u"+Infinity", inf},
      {u"-infinity", -inf}, {u"INFINITY", inf},   {u"1e100", inf},       {u"-1e100", -inf},
      {u"1e-100", 0.0f},    {u"0x10", 0.0f},      {u".", 0.0f},          {u"-", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(string_to_float(c.text), c.expected) << to_utf8(c.text);
  EXPECT_TRUE(std::isnan(string_to_float(u"NaN")));
  EXPECT_TRUE(std::isnan(string_to_float(u"nan")));
  // A huge digit string does not overflow anything.
  EXPECT_EQ(string_to_float(text_t(5000, u'9')), inf);
}

TEST(TextNumbers, StringFromFloat) {
  struct Case {
    int decimals;
    float v;
    const char16_t* expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // With decimals of -1, the expected texts carry no trailing zeros and no point for a whole
  // number. The cases also expect negative zero, and small negatives that round to zero, to print
  // without a sign.
  const Case cases[] = {
      {2, 1.0f / 3.0f, u"0.33"},
      {2, 2.675f, u"2.67"},  // the single-precision value is just below 2.675
      {0, 2.5f, u"2"},
      {1, 1.5f, u"1.5"},
      {3, -1.5f, u"-1.500"},
      {2, -0.0f, u"0.00"},
      {2, -0.001f, u"0.00"},
      {0, -0.0f, u"0"},
      {2, inf, u"+Infinity"},
      {2, -inf, u"-Infinity"},
      {2, std::numeric_limits<float>::quiet_NaN(), u"NaN"},
      {-1, 1.25f, u"1.25"},
      {-1, 3.0f, u"3"},
      {-1, 0.1f, u"0.1000000015"},
      {-1, -0.0f, u"0"},
      {1, 3.4e38f, u"339999995214436424907732413799364296704.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(string_from_float(c.decimals, c.v), c.expected) << c.v;
  // 512 decimals after "1." make 514 units. A larger request gives the same length, as the cap
  // holds.
  EXPECT_EQ(string_from_float(512, 1.0f).size(), 514u);
  EXPECT_EQ(string_from_float(100000, 1.0f).size(), 514u);  // capped at 512 decimals
}

TEST(TextNumbers, FormatNumberAndRounding) {
  struct Case {
    int decimals;
    const char16_t* point;
    const char16_t* separator;
    double v;
    const char16_t* expected;
  };
  // Digits are grouped by three from the point, with the separator as given, even a multi-unit
  // one. An empty separator gives no grouping, and the point text replaces '.', as in the
  // "1.234,50" case.
  const Case cases[] = {
      {0, u".", u",", 1234567, u"1,234,567"},
      {0, u".", u"", 1234567, u"1234567"},
      {0, u".", u",", 1000000, u"1,000,000"},
      {0, u".", u",", 999, u"999"},
      {0, u".", u",", 1000, u"1,000"},
      {0, u".", u",", -1234567, u"-1,234,567"},
      {0, u".", u",", -123, u"-123"},
      {0, u".", u"\u2009", 12345, u"12\u2009345"},
      {2, u",", u".", 1234.5, u"1.234,50"},
      {0, u".", u",", 0, u"0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(string_format_number(c.decimals, c.point, c.separator, c.v), c.expected) << c.v;

  // The second argument picks a rule. With 0, the cases show 2.5 going to 2 and -2.5 to -3, both
  // downward. With 1, 2.1 goes up to 3, and with 2, 2.5 and -2.5 go away from zero.
  EXPECT_EQ(math_round(2.5, 0), 2.0);
  EXPECT_EQ(math_round(2.1, 1), 3.0);
  EXPECT_EQ(math_round(2.5, 2), 3.0);
  EXPECT_EQ(math_round(-2.5, 2), -3.0);
  EXPECT_EQ(math_round(-2.5, 0), -3.0);
}

}  // namespace

// Text from a file goes into a message cut to a readable length, at a whole
// character, with "..." when anything was left out.
TEST(TextQuotedInMessage, CutsLongTextAtAWholeCharacter) {
  // One character above the BMP, two units long, used to check that a cut never splits a pair.
  const text_t pair = u"\U0001F600";
  struct Case {
    const char* name;
    text_t given;
    size_t limit;
    text_t shown;
  } cases[] = {
      {"short", u"ISO8859-2", 200, u"ISO8859-2"},
      {"empty", u"", 200, u""},
      {"exactly the limit", text_t(200, u'x'), 200, text_t(200, u'x')},
      {"one over", text_t(201, u'x'), 200, text_t(200, u'x') + u"..."},
      {"a pair across the cut", u"abc" + pair + u"d", 4, u"abc..."},
      {"a pair before the cut", u"ab" + pair + u"cd", 4, u"ab" + pair + u"..."},
  };
  // With a limit of 4, "abc" plus the pair is five units and the cut would fall between the pair's
  // units, so only "abc" is kept. "ab" plus the pair fits in exactly four units.
  for (const Case& c : cases) EXPECT_EQ(text_quoted_in_message(c.given, c.limit), c.shown) << c.name;
  // Megabytes come back as about the limit, the default one.
  EXPECT_EQ(text_quoted_in_message(text_t(10 << 20, u'A')).size(), kQuotedTextLimit + 3);
}
