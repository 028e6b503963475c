// The numbered files opened for writing make a file only under its own
// name: a link there, even one to nothing, never gets a file made at its
// target.
#include "common/file.h"

#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

class FileCreate : public test_support::temp_folder_test {
 protected:
  FileCreate() : temp_folder_test("vx_file_create") {}
};

struct opening {
  const char* name;
  std::function<int(text_view)> open;
  const char* kept;  // what an existing file holds after the opening and a write of "new"
};

TEST_F(FileCreate, AFileIsMadeOnlyUnderItsOwnName) {
  const opening openings[] = {
      {"file_create", [](text_view p) { return file_create(1, p); }, "new"},
      {"file_open_read_write", [](text_view p) { return file_open_read_write(1, p); }, "newer"},
  };
  for (const opening& o : openings) {
    SCOPED_TRACE(o.name);
    const std::string dangling = path("dangling"), linked = path("linked"), target = path("target");
    std::filesystem::remove(dangling);
    std::filesystem::remove(linked);
    std::filesystem::remove(path("fresh"));
    std::filesystem::remove(path("nowhere"));
    write_bytes("target", "older");

    // A link to nothing: refused, nothing made where it points.
    ASSERT_EQ(symlink(path("nowhere").c_str(), dangling.c_str()), 0);
    EXPECT_EQ(o.open(from_utf8(dangling)), 0);
    EXPECT_FALSE(std::filesystem::exists(path("nowhere")));

    // Nothing there: made.
    ASSERT_NE(o.open(tpath("fresh")), 0);
    file_write_text(1, u"new", FORMAT_UTF8);
    EXPECT_TRUE(file_close_checked(1));
    EXPECT_EQ(read_bytes("fresh"), "new");

    // The user's own link to a file: that file is written, as before.
    ASSERT_EQ(symlink(target.c_str(), linked.c_str()), 0);
    ASSERT_NE(o.open(from_utf8(linked)), 0);
    file_write_text(1, u"new", FORMAT_UTF8);
    EXPECT_TRUE(file_close_checked(1));
    EXPECT_EQ(read_bytes("target"), o.kept);
    EXPECT_TRUE(std::filesystem::is_symlink(linked));

    // A folder is no file to write.
    std::filesystem::create_directory(path("folder"));
    EXPECT_EQ(o.open(tpath("folder")), 0);
  }
}

}  // namespace
