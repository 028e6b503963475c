// What the parts of the file layer share (file.cpp, file_decode.cpp,
// file_save.cpp, file_paths.cpp): the numbered files' slots, the failures
// tests inject and the plain system calls. Callers include common/file.h.
#pragma once

#include "common/file.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace file_internal {

constexpr size_t BUFFER_SIZE = 64 * 1024;
constexpr char16_t kReplacement = 0xFFFD;

// True when a test made this call fail (errno is then EIO).
bool fault_now(file_fault op);
int rename_path(const std::string& from, const std::string& to);
int link_path(const std::string& from, const std::string& to);
int remove_path(const std::string& path);

// Writes all bytes, resuming after short writes and signals.
bool write_all(int fd, const void* data, size_t size);
// Reads up to size bytes; -1 on an error.
ssize_t read_some(int fd, void* data, size_t size);
ssize_t pread_some(int fd, void* data, size_t size, off_t offset);

// Opens without waiting (O_NONBLOCK: an open of a FIFO would wait for a
// writer) and keeps regular files only; reads and writes block again.
// -1 when the system refused (errno says why), -2 for what is not a regular
// file.
int open_regular(text_view path, int flags, struct stat& st);
int open_regular(text_view path, int flags);

// A numbered file, or bytes already in memory that a load looks at the same
// way (fd -1: the read buffer is those bytes, and nothing is written).
struct file_slot {
  int fd = -1;
  unsigned char* rbuf = nullptr;  // the read buffer, or the bytes in memory
  std::unique_ptr<unsigned char[]> owned_rbuf;
  bool in_memory = false;
  size_t rpos = 0, rend = 0;
  std::string wbuf;
  int64_t fd_offset = 0;  // where the descriptor stands
  // A file opened for a load reads no further than the size it had then
  // (a file another program appends to gives the prefix it had); -1: no end.
  int64_t read_limit = -1;
  bool write_ok = true;
  bool read_ok = true;
  int default_format = FORMAT_UTF8;
  int64_t mixed_utf8_line = 0;
  int64_t mark_mismatch_line = 0;

  file_slot() = default;
  explicit file_slot(std::string_view bytes)
      : rbuf(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()))),
        in_memory(true),
        rend(bytes.size()),
        fd_offset(static_cast<int64_t>(bytes.size())),
        read_limit(static_cast<int64_t>(bytes.size())) {}
  file_slot(const file_slot&) = delete;
  file_slot& operator=(const file_slot&) = delete;
  ~file_slot() {
    if (fd >= 0) {
      flush();
      ::close(fd);
    }
  }

  int64_t position() const {
    return fd_offset - static_cast<int64_t>(rend - rpos) + static_cast<int64_t>(wbuf.size());
  }

  void flush() {
    if (wbuf.empty()) return;
    if (write_all(fd, wbuf.data(), wbuf.size())) {
      fd_offset += static_cast<int64_t>(wbuf.size());
    } else {
      write_ok = false;
      off_t now = ::lseek(fd, 0, SEEK_CUR);
      if (now >= 0) fd_offset = now;
    }
    wbuf.clear();
  }

  // Writes follow the logical position: unread buffered bytes are given back.
  void prepare_write() {
    if (rend > rpos) {
      int64_t pos = position();
      if (::lseek(fd, pos, SEEK_SET) >= 0) fd_offset = pos;
    }
    rpos = rend = 0;
  }

  void prepare_read() {
    if (!wbuf.empty()) flush();
  }

  // Makes at least want bytes available in the read buffer when the file has
  // them; false when fewer remain.
  bool ensure(size_t want) {
    size_t have = rend - rpos;
    if (have >= want) return true;
    if (in_memory) return false;
    if (!rbuf) {
      owned_rbuf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
      rbuf = owned_rbuf.get();
    }
    if (have > 0 && rpos > 0) std::memmove(rbuf, rbuf + rpos, have);
    rpos = 0;
    rend = have;
    while (rend < want) {
      size_t room = BUFFER_SIZE - rend;
      if (read_limit >= 0)
        room = static_cast<size_t>(std::clamp<int64_t>(read_limit - fd_offset, 0, static_cast<int64_t>(room)));
      if (room == 0) return false;
      ssize_t got = read_some(fd, rbuf + rend, room);
      if (got <= 0) {
        if (got < 0) read_ok = false;
        return false;
      }
      rend += static_cast<size_t>(got);
      fd_offset += got;
    }
    return true;
  }

  void seek(int64_t pos) {
    if (in_memory) {
      rpos = static_cast<size_t>(std::clamp<int64_t>(pos, 0, static_cast<int64_t>(rend)));
      return;
    }
    flush();
    rpos = rend = 0;
    if (::lseek(fd, pos, SEEK_SET) >= 0) fd_offset = pos;
  }

  // Up to want bytes from offset on, for the scans that look the file over
  // before it is read: in memory where they stand, else read into buf.
  // got: how many (0 at the end, -1 on a read error).
  const unsigned char* window(int64_t offset, size_t want, unsigned char* buf, ssize_t& got) {
    if (read_limit >= 0)
      want = static_cast<size_t>(std::clamp<int64_t>(read_limit - offset, 0, static_cast<int64_t>(want)));
    if (in_memory) {
      got = static_cast<ssize_t>(want);
      return rbuf + offset;
    }
    got = want == 0 ? 0 : pread_some(fd, buf, want, offset);
    return buf;
  }

  void put(const void* data, size_t size) {
    prepare_write();
    wbuf.append(static_cast<const char*>(data), size);
    if (wbuf.size() >= BUFFER_SIZE) flush();
  }

  size_t get(void* data, size_t size) {
    prepare_read();
    auto* out = static_cast<unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
      if (!ensure(1)) break;
      size_t take = std::min(size - done, rend - rpos);
      std::memcpy(out + done, rbuf + rpos, take);
      rpos += take;
      done += take;
    }
    return done;
  }
};

file_slot* find_file(int n);
int effective_format(const file_slot& f, int format);

// ---- What the atomic writer and the pair save share (file_save.cpp) ----------

std::string folder_of(const std::string& path);  // with its trailing '/'; "" for none
std::string name_of(const std::string& path);
std::string absolute_path(const std::string& path);
// True when the folder's entries reached the disk (or its file system has
// nothing to sync for a folder).
bool sync_folder(const std::string& folder);
// Calls the test's commit hook, if any.
void reached(commit_point point);
// The file a save of path replaces, a link there followed link by link;
// "" when a link on the way is one the program must not write through (the
// kernel's rule for links in shared sticky folders), naming it in refused.
std::string target_for_writing(const std::string& path, std::string* refused = nullptr);
// The names a save makes beside a file: "." + its name (cut to 200 bytes)
// + suffix.
std::string dotted_name(std::string name, std::string_view suffix);
// Named temporaries of a file are ".<name>.tmp" and 8 hexadecimal digits.
std::string temporary_prefix(std::string name);
// Whether entry is prefix followed by 8 hexadecimal digits.
bool is_temporary_of(std::string_view entry, const std::string& prefix);
// 8 hexadecimal digits that differ from call to call and process to process.
std::string hex_suffix();
// A save holds a lock on its temporary while it runs; a killed one holds
// none. One that cannot be looked at (another user's) counts as held.
bool held_by_a_save(const std::string& path);
// Removes the named temporaries that killed saves of folder + each name
// left, in one look at the folder: only the user's own regular files that no
// running save holds, and none while the folder holds a save's journal
// (its files stay as they are until the journal is dealt with).
void remove_leftover_temporaries(const std::string& folder, std::initializer_list<std::string> names);
// The journal of a pair save is ".<second's name>.saving" and 8 hexadecimal
// digits (the name before the digits: journal_prefix).
std::string journal_prefix(const std::string& second_name);
// A journal is written under journal_temporary_prefix and 8 hexadecimal
// digits where the file system has no unnamed files, then renamed.
std::string journal_temporary_prefix(const std::string& second_name);
bool looks_like_a_journal(std::string_view entry);
// rename that never replaces a file at `to` (errno EEXIST then).
int rename_no_replace(const std::string& from, const std::string& to);
// An unnamed file in folder (-1 where the file system has none, or where
// it could not be named later through /proc).
int open_unnamed(const std::string& folder);
// A new file folder + prefix + 8 hexadecimal digits that no file had, opened
// with flags and made with mode (never through a link); path gets its name.
// -1 when none could be made.
int create_exclusive(const std::string& folder, const std::string& prefix, int flags, mode_t mode,
                     std::string& path);
// Gives the unnamed file fd the name folder + prefix + 8 hexadecimal
// digits, never replacing a file; "" when it cannot.
std::string link_unnamed(int fd, const std::string& folder, const std::string& prefix);

}  // namespace file_internal
