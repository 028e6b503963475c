/*
 * Tests the two parsing stages of a thesaurus .dat on raw bytes, with no window.
 * parse_thesaurus_format reads the first line into a format. parse_thesaurus_entries then cuts the
 * rest into entries, reporting positions through a callback whose false return stops it. parse()
 * runs both stages in that order and converts the results to UTF-8 strings.
 */
#include "editors/thesaurus/thesaurus_parse.h"

#include "common/long_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct parsed {
  thesaurus_file_status status = thesaurus_file_status::ok;
  std::string encoding;
  std::vector<std::string> entries;  // as UTF-8
  int64_t meanings = 0;
  // The last position the progress callback received; every accepted case expects it to equal the
  // byte count.
  size_t last_position = 0;
};

parsed parse(const std::string& dat) {
  parsed p;
  headless_long_job_host host;
  thesaurus_dat_format format;
  // If the format stage refuses, only the status is returned and the entries stay empty.
  p.status = parse_thesaurus_format(dat, u"th.dat", host, format).status;
  if (p.status != thesaurus_file_status::ok) return p;
  thesaurus_dat_record read;
  p.status = parse_thesaurus_entries(dat, format, read, [&](size_t at) {
    p.last_position = at;
    return true;
  });
  p.encoding = to_utf8(read.encoding);
  for (text_view e : read.entries) p.entries.push_back(to_utf8(e));
  p.meanings = read.meanings;
  return p;
}

TEST(ThesaurusParse, EntriesFromTheBytes) {
  // "two entries" accepts a \r\n ending and sums the header counts 2 + 1 = 3. "missing meaning
  // lines" pads w|3 with two empty lines. Lines without "|count" become entries of their own and
  // count nothing. The explicit length 16 keeps the zero bytes of the UTF-16 case.
  const struct {
    const char* name;
    std::string dat;
    std::string encoding;
    std::vector<std::string> entries;
    int64_t meanings;
  } cases[] = {
      {"two entries", "UTF-8\nw\xC3\xA9|2\n(n)|a\n(v)|b\nx|1\r\n(n)|c", "UTF-8",
       {"w\xC3\xA9|2\n(n)|a\n(v)|b", "x|1\n(n)|c"}, 3},
      // Lines the file lacks read empty, as libmythes reads them.
      {"missing meaning lines", "UTF-8\nw|3\n(n)|a\n", "UTF-8", {"w|3\n(n)|a\n\n"}, 3},
      {"a header without a count", "UTF-8\nw\n(n)|a\n", "UTF-8", {"w", "(n)|a"}, 0},
      {"the first line only", "UTF-8\n", "UTF-8", {""}, 0},
      {"ISO8859-2 by its first line", "ISO8859-2\n\xB3\xF3\xBF|1\n-|\xB1\n", "ISO8859-2",
       {"\xC5\x82\xC3\xB3\xC5\xBC|1\n-|\xC4\x85"}, 1},
      {"a UTF-16 mark", std::string("\xFF\xFE" "U\0\n\0w\0|\0" "1\0\n\0x\0", 16), "U", {"w|1\nx"}, 1},
  };
  for (const auto& c : cases) {
    const parsed p = parse(c.dat);
    ASSERT_EQ(p.status, thesaurus_file_status::ok) << c.name;
    EXPECT_EQ(p.encoding, c.encoding) << c.name;
    EXPECT_EQ(p.entries, c.entries) << c.name;
    EXPECT_EQ(p.meanings, c.meanings) << c.name;
    EXPECT_EQ(p.last_position, c.dat.size()) << c.name;
  }
}

TEST(ThesaurusParse, RefusalsAndStops) {
  // The limit is 100 meanings per entry: 101 is refused and 100 accepted.
  EXPECT_EQ(parse("UTF-8\nw|101\n").status, thesaurus_file_status::too_many_meanings);
  EXPECT_EQ(parse("UTF-8\nw|100\n").status, thesaurus_file_status::ok);
  EXPECT_EQ(parse("KLINGON-8\nw|1\nx\n").status, thesaurus_file_status::unknown_charset);

  headless_long_job_host host;
  const std::string dat = "UTF-8\na|0\nb|0\nc|0\n";
  thesaurus_dat_format format;
  ASSERT_EQ(parse_thesaurus_format(dat, u"th.dat", host, format).status, thesaurus_file_status::ok);
  thesaurus_dat_record read;
  // A callback that returns false stops the entries stage with aborted.
  EXPECT_EQ(parse_thesaurus_entries(dat, format, read, [](size_t) { return false; }), thesaurus_file_status::aborted);
}

}  // namespace
