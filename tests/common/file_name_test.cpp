// A file name as the system hands it over becomes a text path only when the
// text names the same file again; a name that is not UTF-8 is refused,
// saying so, never met later as a missing file.
#include "common/file_name.h"

#include "common/file.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::make_temp_folder;
using test_support::remove_folder;
using test_support::write_file;

const text_t kOpenRefusal = u"The name of this file is not valid UTF-8, so it cannot be opened:\n";
const text_t kSaveRefusal = u"The name of this file is not valid UTF-8, so it cannot be written:\n";

TEST(FileNamePath, AUtf8NameIsItsTextAndComesBackAsTheSameBytes) {
  const std::string names[] = {
      "/d/words.dic", "/d/caf\xC3\xA9.dat", "/d/\xE2\x82\xAC uro/\xF0\x9F\x98\x80.txt",
      "relative.aff", "/d/\xEF\xBF\xBD.dat",  // a real U+FFFD in a name is a name like any other
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    for (file_name_use use : {file_name_use::open, file_name_use::save}) {
      const file_name_path r = path_from_file_name(name, use);
      EXPECT_EQ(r.refusal, u"");
      EXPECT_EQ(r.path, from_utf8(name));
      EXPECT_EQ(to_utf8(r.path), name);
    }
  }
  const file_name_path none = path_from_file_name("", file_name_use::open);
  EXPECT_EQ(none.path, u"");
  EXPECT_EQ(none.refusal, u"");
}

// Each kind of bytes that UTF-8 does not allow, in the file's name or in a
// folder's: no path, and a refusal naming the file with U+FFFD where the
// bytes were, saying what the name is and nothing about a missing file.
TEST(FileNamePath, ANameThatIsNotUtf8IsRefusedSayingSo) {
  struct refused_case {
    const char* what;
    std::string name;
    text_t shown;
  };
  const refused_case cases[] = {
      {"Latin-1 letter", "/d/caf\xE9.dat", u"/d/caf\uFFFD.dat"},
      {"cut sequence", "/d/ab\xC3", u"/d/ab\uFFFD"},
      {"stray continuation byte", "/d/\x80x.dic", u"/d/\uFFFDx.dic"},
      {"overlong slash", "/d/a\xC0\xAF" "b", u"/d/a\uFFFD\uFFFDb"},
      {"encoded surrogate", "/d/\xED\xA0\x80.aff", u"/d/\uFFFD\uFFFD\uFFFD.aff"},
      {"in a folder's name", "/old/Fran\xE7ois/words.dic", u"/old/Fran\uFFFDois/words.dic"},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.what);
    const file_name_path opened = path_from_file_name(c.name, file_name_use::open);
    EXPECT_EQ(opened.path, u"");
    EXPECT_EQ(opened.refusal, kOpenRefusal + c.shown);
    EXPECT_EQ(opened.refusal.find(u"not found"), text_t::npos);
    const file_name_path saved = path_from_file_name(c.name, file_name_use::save);
    EXPECT_EQ(saved.path, u"");
    EXPECT_EQ(saved.refusal, kSaveRefusal + c.shown);
  }
}

// On a real file system: the text of a UTF-8 name opens its file; the text
// a name of Latin-1 bytes would have had names another, missing file (the
// "File not found" of the issue), so that name has none.
TEST(FileNamePath, OnDiskTheTextPathOfAUtf8NameFindsItsFile) {
  const std::string folder = make_temp_folder("vx_file_name");
  ASSERT_FALSE(folder.empty());
  const std::string utf8 = folder + "/caf\xC3\xA9.dat";
  const std::string latin1 = folder + "/caf\xE9.dat";
  write_file(utf8, "utf-8\n");
  write_file(latin1, "latin-1\n");

  const file_name_path found = path_from_file_name(utf8, file_name_use::open);
  EXPECT_EQ(file_size_by_path(found.path), 6);

  EXPECT_EQ(path_from_file_name(latin1, file_name_use::open).path, u"");
  EXPECT_EQ(file_size_by_path(from_utf8(latin1)), -1);  // why it is refused
  remove_folder(folder);
}

}  // namespace
