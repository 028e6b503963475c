// Opening files for a load: what is refused (at once, unread), how much of a
// file a load reads, the size cap, and lines far longer than the buffer.
#include "common/file.h"

#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FileOpenTest : public test_support::temp_folder_test {
 public:
  // For the cases of the table, which make their files.
  using temp_folder_test::path;
  using temp_folder_test::write_bytes;

 protected:
  FileOpenTest() : temp_folder_test("vx_file_open_test") {}
  void TearDown() override {
    file_close(-1);
    file_set_size_cap(0);
    temp_folder_test::TearDown();
  }
  void append_bytes(const std::string& name, const std::string& bytes) const {
    const int fd = ::open(path(name).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
};

struct open_case {
  const char* what;
  std::function<std::string(FileOpenTest&)> make;  // the path to open
  file_refusal refusal;
  int64_t size;  // read when opened
};

// A FIFO without a writer would block an ordinary open() for ever; here it
// must come back refused at once (a regression hangs this test until the
// test runner's timeout names it).
TEST_F(FileOpenTest, OpensRegularFilesAndRefusesEverythingElseWithoutWaiting) {
  const open_case cases[] = {
      {"a regular file", [](FileOpenTest& t) { t.write_bytes("a", "abc\n"); return t.path("a"); }, file_refusal::none, 4},
      {"an empty file", [](FileOpenTest& t) { t.write_bytes("e", ""); return t.path("e"); }, file_refusal::none, 0},
      {"a FIFO", [](FileOpenTest& t) { EXPECT_EQ(::mkfifo(t.path("fifo").c_str(), 0600), 0); return t.path("fifo"); },
       file_refusal::not_regular, 0},
      {"a link to a FIFO",
       [](FileOpenTest& t) {
         EXPECT_EQ(::mkfifo(t.path("fifo2").c_str(), 0600), 0);
         EXPECT_EQ(::symlink(t.path("fifo2").c_str(), t.path("to_fifo").c_str()), 0);
         return t.path("to_fifo");
       },
       file_refusal::not_regular, 0},
      {"/dev/zero", [](FileOpenTest&) { return std::string("/dev/zero"); }, file_refusal::not_regular, 0},
      {"/dev/null", [](FileOpenTest&) { return std::string("/dev/null"); }, file_refusal::not_regular, 0},
      {"a folder", [](FileOpenTest& t) { EXPECT_EQ(::mkdir(t.path("d").c_str(), 0700), 0); return t.path("d"); },
       file_refusal::not_regular, 0},
      {"a link to a regular file",
       [](FileOpenTest& t) {
         t.write_bytes("target", "12345");
         EXPECT_EQ(::symlink(t.path("target").c_str(), t.path("link").c_str()), 0);
         return t.path("link");
       },
       file_refusal::none, 5},
      {"a link to nothing",
       [](FileOpenTest& t) {
         EXPECT_EQ(::symlink(t.path("gone").c_str(), t.path("dangling").c_str()), 0);
         return t.path("dangling");
       },
       file_refusal::missing, 0},
      {"a missing file", [](FileOpenTest& t) { return t.path("missing"); }, file_refusal::missing, 0},
      {"an empty path", [](FileOpenTest&) { return std::string(); }, file_refusal::missing, 0},
  };
  for (const open_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = c.make(*this);
    const file_for_reading opened = open_file_for_reading(from_utf8(p));
    EXPECT_EQ(opened.refusal, c.refusal);
    EXPECT_EQ(file_last_refusal(from_utf8(p)), c.refusal);
    EXPECT_EQ(file_refusal_by_path(from_utf8(p)), c.refusal);
    if (c.refusal == file_refusal::none) {
      ASSERT_GE(opened.fd, 0);
      EXPECT_EQ(opened.size, c.size);
      // Reads block again: the whole file comes in one read.
      EXPECT_EQ(::fcntl(opened.fd, F_GETFL) & O_NONBLOCK, 0);
      EXPECT_NE(::fcntl(opened.fd, F_GETFD) & FD_CLOEXEC, 0);
      ::close(opened.fd);
    } else {
      EXPECT_EQ(opened.fd, -1);
    }
    // The numbered files open the same way.
    EXPECT_EQ(file_open_read(1, from_utf8(p)), c.refusal == file_refusal::none ? 1 : 0);
    file_close(1);
    // The load's message says why only where the load's own message cannot.
    const text_t message = file_read_failure_text(from_utf8(p));
    EXPECT_EQ(message.rfind(T("Can't read the file:\n") + from_utf8(p), 0), 0u) << to_utf8(message);
    EXPECT_EQ(message.find(u"not a regular file") != text_t::npos, c.refusal == file_refusal::not_regular)
        << to_utf8(message);
  }
}

TEST_F(FileOpenTest, AFileWithoutReadPermissionIsUnreadable) {
  write_bytes("secret", "x");
  ASSERT_EQ(::chmod(path("secret").c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  // Root reads everything: the check runs as nobody then.
  EXPECT_TRUE(test_support::run_without_write_access([this] {
    const file_for_reading opened = open_file_for_reading(tpath("secret"));
    return opened.fd < 0 && opened.refusal == file_refusal::unreadable &&
           file_refusal_by_path(tpath("secret")) == file_refusal::unreadable;
  }));
}

TEST_F(FileOpenTest, AFileAboveTheSizeCapIsRefusedBeforeItIsRead) {
  write_bytes("ten", std::string(10, 'a'));
  write_bytes("eleven", std::string(11, 'a'));
  file_set_size_cap(10);
  EXPECT_EQ(file_size_cap(), 10);
  EXPECT_EQ(open_file_for_reading(tpath("eleven")).refusal, file_refusal::too_large);
  EXPECT_EQ(file_refusal_by_path(tpath("eleven")), file_refusal::too_large);
  EXPECT_TRUE(file_refused_unread(tpath("eleven")));
  EXPECT_EQ(file_open_read(1, tpath("eleven")), 0);
  const text_t message = file_read_failure_text(tpath("eleven"));
  EXPECT_NE(message.find(u"too large"), text_t::npos) << to_utf8(message);
  EXPECT_NE(message.find(u"11 bytes"), text_t::npos) << to_utf8(message);
  EXPECT_NE(message.find(u"10 bytes"), text_t::npos) << to_utf8(message);

  file_for_reading ten = open_file_for_reading(tpath("ten"));
  ASSERT_GE(ten.fd, 0);
  ::close(ten.fd);
  EXPECT_FALSE(file_refused_unread(tpath("ten")));
  // The machine's own cap is back, and holds any file of a test.
  file_set_size_cap(0);
  EXPECT_GT(file_size_cap(), int64_t{1} << 26);
  EXPECT_EQ(open_file_for_reading(tpath("eleven")).refusal, file_refusal::none);
}

// Another program appends while a load reads: the load gets the file as it
// was when it was opened, in every way of reading it.
TEST_F(FileOpenTest, ALoadReadsNoFurtherThanTheSizeAtItsOpening) {
  std::string original;
  for (int i = 0; i < 20000; ++i) original += "line " + std::to_string(i) + " \xC3\xA9t\xC3\xA9\n";
  ASSERT_GT(original.size(), 3u * 64 * 1024);  // several buffers
  const std::string appended = std::string(200000, 'z') + "\xFF\n";

  write_bytes("grows", original);
  ASSERT_EQ(file_open_read(1, tpath("grows")), 1);
  append_bytes("grows", appended);
  EXPECT_EQ(file_detect_format(1), FORMAT_UTF8);  // the appended invalid byte is not seen
  EXPECT_EQ(file_mixed_utf8_line(1), 0);
  EXPECT_EQ(file_length(1), static_cast<int64_t>(original.size()));
  EXPECT_EQ(file_read_line(1, FORMAT_UTF8 | FILE_READ_REST), from_utf8(original));
  file_close(1);

  // Nor do the checks of what a byte-order mark promises look past it: a
  // marked UTF-8 or UTF-16 file that gains bytes that break its encoding
  // (an invalid byte, an odd last byte) is still read as it was.
  const struct {
    std::string bytes;
    int format;
  } marked[] = {{"\xEF\xBB\xBF" "caf\xC3\xA9\n", FORMAT_UTF8}, {std::string("\xFF\xFE" "a\0\n\0", 6), FORMAT_UTF16LE}};
  for (const auto& m : marked) {
    write_bytes("marked", m.bytes);
    ASSERT_EQ(file_open_read(1, tpath("marked")), 1);
    append_bytes("marked", "\xFF");
    EXPECT_EQ(file_detect_format(1), m.format);
    EXPECT_EQ(file_mark_mismatch_line(1), 0) << m.format;
    file_close(1);
  }

  // The file grows again while its lines are taken.
  write_bytes("grows", original);
  ASSERT_EQ(file_open_read(1, tpath("grows")), 1);
  int64_t lines = 0, last_position = 0;
  EXPECT_TRUE(file_read_lines(1, FORMAT_UTF8, [&](text_view line, int64_t position) {
    if (lines == 0) append_bytes("grows", appended);
    EXPECT_EQ(line, from_utf8("line " + std::to_string(lines) + " \xC3\xA9t\xC3\xA9"));
    ++lines;
    last_position = position;
    return true;
  }));
  EXPECT_EQ(lines, 20000);
  EXPECT_EQ(last_position, static_cast<int64_t>(original.size()));
  EXPECT_EQ(file_at_end(1), 1);
  file_close(1);
}

// A line of several megabytes (far beyond the read buffer) arrives whole and
// exact, whatever it holds: plain ASCII, other letters, zeros and runs of them.
TEST_F(FileOpenTest, LinesOfSeveralMegabytesReadExactly) {
  std::string chunk;
  for (int i = 0; i < 1000; ++i) chunk += "abc\xC3\xA9\xE2\x82\xAC";
  std::string long_line;
  while (long_line.size() < 3u << 20) long_line += chunk;
  std::string with_zeros = long_line;
  with_zeros[12345] = '\0';
  with_zeros.replace(1 << 20, 70000, std::string(70000, '\0'));
  const std::string bytes = long_line + "\nshort\n" + with_zeros + "\r\n" + long_line;
  write_bytes("long", bytes);

  auto decoded = [](std::string line) {
    text_t t;
    for (size_t start = 0;;) {
      const size_t zero = line.find('\0', start);
      t += from_utf8(line.substr(start, zero == std::string::npos ? std::string::npos : zero - start));
      if (zero == std::string::npos) return t;
      t += u'\uFFFD';
      start = zero + 1;
    }
  };
  const std::vector<text_t> want = {from_utf8(long_line), u"short", decoded(with_zeros), from_utf8(long_line)};

  ASSERT_EQ(file_open_read(1, tpath("long")), 1);
  std::vector<text_t> by_line;
  while (!file_at_end(1)) by_line.push_back(file_read_line(1, FORMAT_UTF8));
  EXPECT_TRUE(by_line == want);
  file_close(1);

  ASSERT_EQ(file_open_read(1, tpath("long")), 1);
  std::vector<text_t> in_one_pass;
  file_read_lines(1, FORMAT_UTF8, [&](text_view line, int64_t) {
    in_one_pass.emplace_back(line);
    return true;
  });
  EXPECT_TRUE(in_one_pass == want);
  file_close(1);

  // One byte per character: every zero still reads as U+FFFD.
  ASSERT_EQ(file_open_read(1, tpath("long")), 1);
  file_read_line(1, FORMAT_ASCII);
  file_read_line(1, FORMAT_ASCII);
  const text_t third = file_read_line(1, FORMAT_ASCII);
  ASSERT_EQ(third.size(), with_zeros.size());
  EXPECT_EQ(third[12345], u'\uFFFD');
  EXPECT_EQ(third[(1 << 20) + 69999], u'\uFFFD');
  EXPECT_EQ(third[3], u'\u00C3');
  file_close(1);
}

}  // namespace
