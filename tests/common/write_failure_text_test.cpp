// The one text of a file that could not be written.
#include "common/write_failure_text.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a path and a consequence with the exact text expected: the path sits on its own
// line after the heading, and a non-empty consequence follows after one blank line.
TEST(WriteFailureText, PathOnItsOwnLineThenWhatItMeans) {
  struct row {
    const char16_t* path;
    const char16_t* consequence;
    const char16_t* expected;
  };
  const row rows[] = {
      {u"/tmp/a.txt", u"", u"Can't write the file:\n/tmp/a.txt"},
      {u"/tmp/a.txt", u"The old file is kept.", u"Can't write the file:\n/tmp/a.txt\n\nThe old file is kept."},
      {u"", u"", u"Can't write the file:\n"},
      {u"/t\u00e9st/\u00e4.dic", u"x", u"Can't write the file:\n/t\u00e9st/\u00e4.dic\n\nx"},
  };
  for (const row& r : rows) EXPECT_EQ(cant_write_file_text(r.path, r.consequence), r.expected);
  // Called without a consequence, the text matches the empty-consequence row: nothing trails the
  // path.
  EXPECT_EQ(cant_write_file_text(u"/p"), u"Can't write the file:\n/p");
}

}  // namespace
