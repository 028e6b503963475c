// The settings reader over bytes: lines cut and decoded as the file layer
// reads them, little-endian integers, and the end of the bytes failing the
// read that needs more.
#include "common/format.h"
#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<text_t> lines_of(text_view text) {
  std::vector<text_t> lines;
  // next_text_line moves at past the line and its ending, so the loop stops once every unit is
  // used and a final terminator adds no empty line.
  for (size_t at = 0; at < text.size();) lines.emplace_back(next_text_line(text, at));
  return lines;
}

TEST(NextTextLine, CutsAtLfCrAndCrLf) {
  const struct {
    const char16_t* text;
    std::vector<text_t> lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\r\r\nb\r", {u"a", u"", u"b"}},
      {u"\n\n", {u"", u""}},
      {u"a\n\rb", {u"a", u"", u"b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << to_utf8(c.text);
}

TEST(SettingsReader, LinesAreCutAndDecodedAsTheFileLayerReadsThem) {
  // The first line "41" is what framed() accepts; the lone CR in "ab\rc" ends a line just as CR LF
  // and LF do.
  const std::string bytes = std::string("41\r\nab\rc\xC3\xA4\xFF\n") + std::string(1, '\0') + "z\r\n";
  settings_reader in(bytes);
  EXPECT_TRUE(in.framed());
  EXPECT_EQ(in.line(), u"ab");
  EXPECT_EQ(in.line(), u"c\u00E4\uFFFD");  // an invalid byte reads as U+FFFD
  EXPECT_EQ(in.line(), u"\uFFFDz");        // so does a zero byte: a text holds none
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.at_end());
  // Reading past the end returns an empty text and makes ok() false.
  EXPECT_EQ(in.line(), u"");
  EXPECT_FALSE(in.ok());
}

TEST(SettingsReader, IntegersAreLittleEndianSignedAndNeedAllTheirBytes) {
  const struct {
    std::string bytes;
    int width;
    int64_t value;
    bool ok;
  } cases[] = {
      {"\x80", 1, -128, true},
      {"\x7F", 1, 127, true},
      {"\xFF\xFF\xFF\xFF", 4, -1, true},
      {"\x01\x02\x03\x04", 4, 0x04030201, true},
      {std::string("\x01\x00\x00\x00\x00\x00\x00\x80", 8), 8, INT64_MIN + 1, true},
      {"\x01\x02\x03", 4, 0, false},
      {"\x01\x02\x03\x04\x05\x06\x07", 8, 0, false},
  };
  for (const auto& c : cases) {
    settings_reader in(c.bytes);
    // The width picks the reader; too few bytes give 0 and make ok() false, for example three
    // bytes read as int32.
    const int64_t v = c.width == 1 ? in.int8() : c.width == 4 ? in.int32() : in.int64();
    EXPECT_EQ(v, c.value) << c.bytes.size();
    EXPECT_EQ(in.ok(), c.ok) << c.bytes.size();
  }
}

TEST(SettingsReader, NoBytesAndOtherFirstLinesAreNotFramed) {
  // A byte order mark or a leading space before 41 is enough to fail framing, as is any other
  // number.
  for (const std::string bytes : {"", "42\n", "\xEF\xBB\xBF" "41\n", " 41\n"}) {
    settings_reader in(bytes);
    EXPECT_FALSE(in.framed()) << bytes;
  }
  // The first line needs no line ending to be framed.
  settings_reader no_end("41");
  EXPECT_TRUE(no_end.framed());
}

TEST(SettingsReader, DecimalLinesTakeUpToNineDigits) {
  const struct {
    const char* bytes;
    int64_t value;
    bool ok;
  } cases[] = {
      {" 12 \n", 12, true}, {"123456789\n", 123456789, true}, {"1234567890\n", -1, false},
      {"-1\n", -1, false},  {"\n", -1, false},                {"1x\n", -1, false},
  };
  for (const auto& c : cases) {
    settings_reader in{std::string_view(c.bytes)};
    // Spaces around the digits are trimmed; ten digits, a sign, an empty line or a trailing letter
    // give -1 and make ok() false.
    EXPECT_EQ(in.decimal_line(), c.value) << c.bytes;
    EXPECT_EQ(in.ok(), c.ok) << c.bytes;
  }
}

}  // namespace
