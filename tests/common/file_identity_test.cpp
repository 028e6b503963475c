/*
 * Checks how a file is judged to have changed on disk since the moment it was taken.
 * file_identity_of records a path's kind and size, and file_identity_changed compares two such
 * records. file_identities keeps records for a pair of paths, and changed_on_disk names which of
 * them now differ. changed_on_disk_question turns those names into the text of the question to
 * overwrite. Each case first resets the file, then takes its identity, applies one change and
 * compares again.
 */
#include "common/file_identity.h"

#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

class FileIdentityTest : public test_support::temp_folder_test {
 protected:
  FileIdentityTest() : temp_folder_test("vx_identity_test") {}

  // Sets the file's modification time to a moment long past, so that a
  // write made now moves it whatever the clock's granularity.
  void set_modified(const std::string& name, time_t seconds, long nanoseconds = 0) const {
    // The first entry is the access time, which UTIME_OMIT leaves untouched; the second sets the
    // modification time to seconds plus nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0) << name;
  }
  // Writes bytes at the start of the file in place (same inode).
  void overwrite_in_place(const std::string& name, const std::string& bytes) const {
    // Without O_TRUNC the file keeps its inode and length: writing "2\nxy" over "2\nab\ncd\n"
    // leaves 8 bytes, "2\nxy\ncd\n".
    const int fd = ::open(path(name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
};

// Every case stamps the file with this time before taking it, so each case that moves the time
// compares against a known value.
constexpr time_t kOpened = 1000000000;  // 2001

TEST_F(FileIdentityTest, WhatCountsAsAChangeSinceTheFileWasTaken) {
  struct change_case {
    const char* name;
    std::function<void()> change;
    bool changed;
  };
  const change_case cases[] = {
      {"untouched", [] {}, false},
      {"read again", [this] { EXPECT_EQ(test_support::read_file(path("f.dic")), "2\nab\ncd\n"); },
       false},
      {"content written, same size", [this] { overwrite_in_place("f.dic", "2\nxy"); }, true},
      {"a word appended", [this] { write_bytes("f.dic", "3\nab\ncd\nef\n"); }, true},
      {"only the time moved", [this] { set_modified("f.dic", kOpened + 60); }, true},
      {"only the nanoseconds moved", [this] { set_modified("f.dic", kOpened, 1); }, true},
      {"the time moved back", [this] { set_modified("f.dic", kOpened - 60); }, true},
      {"replaced by another file alike",
       [this] {
         // The new file has the same bytes and the same time as the one it replaces, so only its
         // being another file can count as a change.
         write_bytes("new.dic", "2\nab\ncd\n");
         set_modified("new.dic", kOpened);
         ASSERT_EQ(std::rename(path("new.dic").c_str(), path("f.dic").c_str()), 0);
       },
       true},
      {"deleted", [this] { ASSERT_EQ(::unlink(path("f.dic").c_str()), 0); }, true},
      {"now a folder",
       [this] {
         ASSERT_EQ(::unlink(path("f.dic").c_str()), 0);
         ASSERT_EQ(::mkdir(path("f.dic").c_str(), 0700), 0);
       },
       true},
  };
  for (const change_case& c : cases) {
    ::rmdir(path("f.dic").c_str());
    write_bytes("f.dic", "2\nab\ncd\n");
    set_modified("f.dic", kOpened);
    const file_identity then = file_identity_of(tpath("f.dic"));
    ASSERT_EQ(then.type, file_identity::kind::file) << c.name;
    // The file "2\nab\ncd\n" is 8 bytes.
    EXPECT_EQ(then.size, 8) << c.name;
    c.change();
    EXPECT_EQ(file_identity_changed(then, file_identity_of(tpath("f.dic"))), c.changed) << c.name;
  }
}

TEST_F(FileIdentityTest, AFileMissingThenAndNowIsUnchanged) {
  const file_identity then = file_identity_of(tpath("none.dic"));
  EXPECT_EQ(then.type, file_identity::kind::missing);
  EXPECT_FALSE(file_identity_changed(then, file_identity_of(tpath("none.dic"))));
  // An empty path counts as missing too.
  EXPECT_EQ(file_identity_of(u"").type, file_identity::kind::missing);
  write_bytes("none.dic", "1\na\n");
  // A file appearing where none was counts as a change.
  EXPECT_TRUE(file_identity_changed(then, file_identity_of(tpath("none.dic"))));
}

// A pair names only its files that changed, in the order asked; a target the
// document never had (Save As to another name) is never named.
TEST_F(FileIdentityTest, APairNamesTheFilesThatChanged) {
  write_bytes("d.dic", "1\na\n");
  write_bytes("d.aff", "SET UTF-8\n");
  set_modified("d.dic", kOpened);
  set_modified("d.aff", kOpened);
  const file_identities known{tpath("d.dic"), tpath("d.aff")};
  EXPECT_TRUE(known.changed_on_disk({tpath("d.dic"), tpath("d.aff")}).empty());

  write_bytes("d.aff", "SET UTF-8\nTRY a\n");
  EXPECT_EQ(known.changed_on_disk({tpath("d.dic"), tpath("d.aff")}), std::vector<text_t>{tpath("d.aff")});
  ASSERT_EQ(::unlink(path("d.dic").c_str()), 0);
  // The .aff rewritten earlier still differs from the records, so both files are named, in the
  // order asked.
  EXPECT_EQ(known.changed_on_disk({tpath("d.dic"), tpath("d.aff")}),
            (std::vector<text_t>{tpath("d.dic"), tpath("d.aff")}));

  write_bytes("other.dic", "1\nb\n");
  // Paths the records never held are never named, even when they exist.
  EXPECT_TRUE(known.changed_on_disk({tpath("other.dic"), tpath("other.aff")}).empty());
  EXPECT_TRUE(file_identities().changed_on_disk({tpath("d.dic")}).empty());
}

TEST(FileIdentityQuestion, NamesOneFileOrBoth) {
  EXPECT_EQ(changed_on_disk_question({u"/d/da_DK.dic"}),
            u"/d/da_DK.dic was changed on disk since it was opened.\n\nOverwrite?");
  EXPECT_EQ(changed_on_disk_question({u"/d/da_DK.dic", u"/d/da_DK.aff"}),
            u"/d/da_DK.dic and /d/da_DK.aff were changed on disk since they were opened.\n\nOverwrite?");
}

}  // namespace
