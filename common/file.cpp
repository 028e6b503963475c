// Numbered files over POSIX descriptors with one 64 KiB read buffer and one
// write buffer each: opening (for a load, regular files up to the size cap),
// closing, raw reads and writes, and the failures tests inject.
#include "common/file.h"

#include "common/file_internal.h"
#include "common/format.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace file_internal {

namespace {

// Failures injected by tests: skip[op] calls succeed, then times[op] fail.
constexpr int kFaultKinds = static_cast<int>(file_fault::count);
// Per-kind counters indexed by the file_fault value; when times is zero, that kind is not
// injected.
struct fault_plan {
  int skip[kFaultKinds] = {};
  int times[kFaultKinds] = {};
};

// A function-local static, so the plan exists before the first file call and lasts for the
// process.
fault_plan& injected_faults() {
  static fault_plan plan;
  return plan;
}

}  // namespace

// Once times[k] is zero the operation runs normally. Otherwise the first skip[k] calls pass, and
// each later call uses up one failure and sets errno to EIO. Example: after 2, times 1 lets two
// calls through and fails only the third.
bool fault_now(file_fault op) {
  fault_plan& plan = injected_faults();
  const int k = static_cast<int>(op);
  if (plan.times[k] == 0) return false;
  if (plan.skip[k] > 0) {
    --plan.skip[k];
    return false;
  }
  --plan.times[k];
  errno = EIO;
  return true;
}

// -1 with errno EIO on an injected failure, otherwise the system call's own result; the same holds
// for link_path and remove_path.
int rename_path(const std::string& from, const std::string& to) {
  return fault_now(file_fault::rename) ? -1 : ::rename(from.c_str(), to.c_str());
}

int link_path(const std::string& from, const std::string& to) {
  return fault_now(file_fault::link) ? -1 : ::link(from.c_str(), to.c_str());
}

int remove_path(const std::string& path) {
  return fault_now(file_fault::remove) ? -1 : ::unlink(path.c_str());
}

// Writes all bytes, resuming after short writes and signals.
bool write_all(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t done = ::write(fd, p, size);
    // A write interrupted by a signal is retried with the same bytes.
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that moves no bytes while some are left counts as a failure instead of looping
    // forever.
    if (done == 0) return false;
    p += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

// Reads up to size bytes; -1 on an error.
ssize_t read_some(int fd, void* data, size_t size) {
  // An injected failure returns -1 with errno EIO before anything is read.
  if (fault_now(file_fault::read)) return -1;
  for (;;) {
    ssize_t got = ::read(fd, data, size);
    // Only EINTR is retried; end of file (0) and other errors go back to the caller.
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

ssize_t pread_some(int fd, void* data, size_t size, off_t offset) {
  if (fault_now(file_fault::read)) return -1;
  for (;;) {
    // pread reads at offset without moving the descriptor's file offset.
    ssize_t got = ::pread(fd, data, size, offset);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

// Opens without waiting (O_NONBLOCK: an open of a FIFO would wait for a
// writer) and keeps regular files only; reads and writes block again.
// -1 when the system refused (errno says why), -2 for what is not a regular
// file.
int open_regular(text_view path, int flags, struct stat& st) {
  // An empty UTF-8 path is refused as missing without a system call.
  std::string p = to_utf8(path);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
  // descriptor out of child programs; 0666 applies only with O_CREAT, before the umask.
  int fd = ::open(p.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0) {
    // errno is saved because close may change it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    // -2 carries no errno; callers tell it apart from -1.
    return -2;
  }
  // If F_GETFL fails, the descriptor keeps O_NONBLOCK.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

// Callers that only need success or failure get -1 for both refusals.
int open_regular(text_view path, int flags) {
  struct stat st;
  const int fd = open_regular(path, flags, st);
  return fd < 0 ? -1 : fd;
}

namespace {

// Slots keyed by the caller's file number; each slot sits behind a unique_ptr, so its address
// survives rehashing and find_file's pointer stays valid until the slot is closed.
std::unordered_map<int, std::unique_ptr<file_slot>>& file_slots() {
  static std::unordered_map<int, std::unique_ptr<file_slot>> slots;
  return slots;
}

}  // namespace

// Null for a number with no open slot.
file_slot* find_file(int n) {
  auto& slots = file_slots();
  auto it = slots.find(n);
  return it == slots.end() ? nullptr : it->second.get();
}

// Only the low byte counts, and 0 there selects the slot's default. Example: 0x100 & 0xFF is 0, so
// the default applies.
int effective_format(const file_slot& f, int format) {
  format &= 0xFF;
  return format == 0 ? f.default_format : format;
}

}  // namespace file_internal

using namespace file_internal;

namespace {

// Replaces any slot under n; callers close n first. Returns 1 so the openers can return it
// directly.
int install_file(int n, int fd) {
  auto slot = std::make_unique<file_slot>();
  slot->fd = fd;
  file_slots()[n] = std::move(slot);
  return 1;
}

// Does nothing for an unknown number; the bytes go through the slot's put.
void write_le(int n, int64_t v, int bytes) {
  file_slot* f = find_file(n);
  if (!f) return;
  std::string b;
  append_little_endian(b, v, bytes);
  f->put(b.data(), b.size());
}

int64_t read_le(int n, int bytes) {
  file_slot* f = find_file(n);
  if (!f) return 0;
  unsigned char b[8];
  // An unknown number and a short read both give 0.
  if (f->get(b, static_cast<size_t>(bytes)) != static_cast<size_t>(bytes)) return 0;
  uint64_t u = 0;
  // Bytes are assembled least significant first.
  for (int i = 0; i < bytes; ++i) u |= static_cast<uint64_t>(b[i]) << (8 * i);
  // Sign-extend from the top bit of the value's width.
  int shift = 64 - 8 * bytes;
  // Sign extension by shifting up and back. Example: one byte 0xFF gives shift 56, and u << 56
  // shifted back arithmetically is -1.
  return static_cast<int64_t>(u << shift) >> shift;
}

// Zero means no test cap, so file_size_cap uses the computed one.
int64_t cap_set_by_test = 0;

// What the last open_file_for_reading saw; openings counts every attempt, whether it succeeded or
// was refused.
struct last_refusal_record {
  uint64_t openings = 0;
  text_t path;
  file_refusal why = file_refusal::none;
  int64_t size = 0;
};

last_refusal_record& last_refusal() {
  static last_refusal_record r;
  return r;
}

// Errors meaning nothing is at the path map to missing; every other errno maps to unreadable.
file_refusal refusal_of_errno(int error) {
  return error == ENOENT || error == ENOTDIR || error == ELOOP ? file_refusal::missing : file_refusal::unreadable;
}

// The memory this process may use: the machine's, or less under a memory
// limit of its control group or its address space.
int64_t usable_memory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page = ::sysconf(_SC_PAGE_SIZE);
  // 2^32 bytes when sysconf cannot tell the memory size.
  int64_t memory = pages > 0 && page > 0 ? static_cast<int64_t>(pages) * page : int64_t{1} << 32;
  // The limit of the control group, in either version's file ("max" or a
  // huge number when there is none).
  for (const char* limit_file : {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
    const int fd = ::open(limit_file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    char text[32] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // Only text starting with a digit is parsed, so a "max" limit leaves memory unchanged.
    if (got > 0 && text[0] >= '0' && text[0] <= '9') {
      const long long limit = std::strtoll(text, nullptr, 10);
      // A huge value meaning no limit loses to the physical memory in the min.
      if (limit > 0) memory = std::min<int64_t>(memory, limit);
    }
  }
  struct rlimit as;
  // An address-space limit lowers the figure too; an infinite one is ignored.
  if (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY)
    memory = std::min<int64_t>(memory, static_cast<int64_t>(as.rlim_cur));
  return memory;
}

}  // namespace

// Writes the low bytes of v's two's-complement form, least significant first; bytes above the
// width are dropped.
void append_little_endian(std::string& out, int64_t v, int bytes) {
  auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

// Replaces any earlier plan for this kind.
void file_inject_fault(file_fault op, int after, int times) {
  injected_faults().skip[static_cast<int>(op)] = after;
  injected_faults().times[static_cast<int>(op)] = times;
}

void file_clear_faults() { injected_faults() = fault_plan{}; }

// ---- Opening and closing ---------------------------------------------------

file_for_reading open_file_for_reading(text_view path) {
  file_for_reading r;
  struct stat st;
  const int fd = open_regular(path, O_RDONLY, st);
  // -2: something exists at the path but is not a regular file.
  if (fd == -2) {
    r.refusal = file_refusal::not_regular;
  } else if (fd < 0) {
    r.refusal = refusal_of_errno(errno);
  } else if (st.st_size > file_size_cap()) {
    ::close(fd);
    // A file over the cap is closed at once; its size is kept for the message.
    r.refusal = file_refusal::too_large;
    r.size = st.st_size;
  } else {
    r.fd = fd;
    r.size = st.st_size;
  }
  // Every call, whether it succeeds or is refused, replaces the record and counts one more
  // opening; refusal none marks success.
  last_refusal_record& last = last_refusal();
  last = {last.openings + 1, text_t(path), r.refusal, r.size};
  return r;
}

bool read_file_bytes(text_view path, file_bytes& bytes) {
  bytes = file_bytes();
  return read_file_bytes_into(
      path,
      [&](size_t size) {
        // Left uninitialized because the read overwrites it; at least one byte, so an empty file
        // still gets a buffer.
        bytes.data = std::make_unique_for_overwrite<char[]>(std::max<size_t>(size, 1));
        return bytes.data.get();
      },
      bytes.size);
}

bool read_file_bytes_into(text_view path, const std::function<char*(size_t)>& place, size_t& size) {
  size = 0;
  const file_for_reading opened = open_file_for_reading(path);
  if (opened.fd < 0) return false;
  const size_t expected = static_cast<size_t>(opened.size);
  char* data = nullptr;
  try {
    // place may throw; the descriptor is closed before the exception goes on.
    data = place(expected);
  } catch (...) {
    ::close(opened.fd);
    throw;
  }
  size_t have = 0;
  bool ok = true;
  // Reads up to the size seen at opening; a file that has grown since is read only that far.
  while (have < expected) {
    const ssize_t got = read_some(opened.fd, data + have, expected - have);
    // An error makes the result false, while size still reports the bytes read before it.
    if (got <= 0) {
      ok = got == 0;  // a file cut shorter since: what it holds now
      break;
    }
    have += static_cast<size_t>(got);
  }
  ::close(opened.fd);
  size = have;
  return ok;
}

int64_t file_size_cap() {
  if (cap_set_by_test > 0) return cap_set_by_test;
  // Computed once per process as a quarter of usable memory; a test cap overrides it on each call
  // while it is set.
  static const int64_t cap = usable_memory() / 4;
  return cap;
}

// A negative value becomes 0, which brings back the computed cap.
void file_set_size_cap(int64_t bytes) { cap_set_by_test = std::max<int64_t>(bytes, 0); }

uint64_t file_openings_for_reading() { return last_refusal().openings; }

text_t file_last_opened_for_reading() { return last_refusal().path; }

// Only the last opening is remembered; for any other path the answer is none.
file_refusal file_last_refusal(text_view path) {
  const last_refusal_record& last = last_refusal();
  return last.path == path ? last.why : file_refusal::none;
}

text_t file_refusal_reason(file_refusal why, int64_t size) {
  switch (why) {
    case file_refusal::not_regular:
      return T("It is not a regular file (a folder, a device or a FIFO), so it is not read.");
    case file_refusal::too_large:
      // The message gives the file's size and the cap in force now.
      return T("It is too large to load:") + format_file_size(u" ", size, 0) + T(". Files of up to") +
             format_file_size(u" ", file_size_cap(), 0) +
             T(" can be loaded here (a quarter of the memory Vocabrix may use), since a load needs up to four times"
               " the size of its file.");
    default: return text_t();
  }
}

text_t file_read_failure_reason(text_view path) {
  const last_refusal_record& last = last_refusal();
  file_refusal why = last.why;
  int64_t size = last.size;
  // When the last opening was of another path, the reason is found again through stat.
  if (last.path != path) why = file_refusal_by_path(path, &size);
  return file_refusal_reason(why, size);
}

text_t file_read_failure_text(text_view path) {
  const text_t reason = file_read_failure_reason(path);
  // The reason follows a blank line, and only when there is one.
  return T("Can't read the file:\n") + text_t(path) + (reason.empty() ? text_t() : T("\n\n") + reason);
}

file_refusal file_refusal_by_path(text_view path, int64_t* size) {
  const std::string p = to_utf8(path);
  struct stat st;
  // An empty path is missing; a stat failure is classified by its errno.
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return p.empty() ? file_refusal::missing : refusal_of_errno(errno);
  // The size is set even for a path that is not a regular file.
  if (size) *size = st.st_size;
  if (!S_ISREG(st.st_mode)) return file_refusal::not_regular;
  // Checked in this order: regular file, then size cap, then read permission through access, which
  // uses the real user and group IDs.
  if (st.st_size > file_size_cap()) return file_refusal::too_large;
  if (::access(p.c_str(), R_OK) != 0) return file_refusal::unreadable;
  return file_refusal::none;
}

// True only for not a regular file and too large; missing or unreadable paths give false.
bool file_refused_unread(text_view path) {
  const file_refusal why = file_refusal_by_path(path);
  return why == file_refusal::not_regular || why == file_refusal::too_large;
}

// Any file under n is closed first, even when the new opening fails.
int file_open_read(int n, text_view path) {
  file_close(n);
  const file_for_reading opened = open_file_for_reading(path);
  if (opened.fd < 0) return 0;
  install_file(n, opened.fd);
  // read_limit keeps the size at opening, which file_length then reports without a stat.
  find_file(n)->read_limit = opened.size;
  return 1;
}

namespace {

// Opens a regular file for writing, making it when nothing stands at the
// name: made only under the name itself (O_EXCL: never through a link, not
// even one to nothing); an existing file, or a link to one, is opened as it
// stands, where the kernel applies its rule for links in shared folders.
int open_for_writing(text_view path, int flags) {
  struct stat st;
  // Alternates creating and opening. If a file vanishes after EEXIST, or the name is a link to
  // nothing, the open fails with ENOENT and creation is tried again, for up to 100 rounds.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // With O_CREAT, O_EXCL fails with EEXIST for any existing name, a symbolic link included, and
    // never follows one.
    int fd = open_regular(path, O_RDWR | O_CREAT | O_EXCL, st);
    // Created, not regular, or a failure other than EEXIST ends the loop.
    if (fd >= 0 || fd == -2 || errno != EEXIST) return fd;
    fd = open_regular(path, O_RDWR | flags, st);
    // ENOENT: a link to nothing, or the file went in between.
    if (fd >= 0 || fd == -2 || errno != ENOENT) return fd;
  }
  // After 100 rounds of the name appearing and vanishing, gives up with -1, errno as the last open
  // left it.
  return -1;
}

}  // namespace

int file_open_read_write(int n, text_view path) {
  file_close(n);
  ignore_file_size_signal();
  // Flags 0 keep the existing contents; file_create passes O_TRUNC to empty them.
  int fd = open_for_writing(path, 0);
  return fd < 0 ? 0 : install_file(n, fd);
}

int file_create(int n, text_view path) {
  file_close(n);
  ignore_file_size_signal();
  int fd = open_for_writing(path, O_TRUNC);
  return fd < 0 ? 0 : install_file(n, fd);
}

void file_close(int n) {
  auto& slots = file_slots();
  // n == -1 closes every file; unlike file_close_checked, no result is reported.
  if (n == -1) {
    slots.clear();
  } else {
    slots.erase(n);
  }
}

bool file_close_checked(int n) {
  auto& slots = file_slots();
  auto it = slots.find(n);
  if (it == slots.end()) return false;
  // The slot leaves the map before flushing, so the number is free whatever happens next.
  std::unique_ptr<file_slot> f = std::move(it->second);
  slots.erase(it);
  f->flush();
  bool ok = f->write_ok;
  if (::close(f->fd) != 0) ok = false;
  // ok combines the slot's write status after the flush with close's result; fd -1 marks the
  // descriptor as closed before the slot is destroyed.
  f->fd = -1;
  return ok;
}

// False for an unknown number.
bool file_read_ok(int n) {
  file_slot* f = find_file(n);
  return f && f->read_ok;
}

// ---- Integers ----------------------------------------------------------------

void file_write_int8(int n, int64_t v) { write_le(n, v, 1); }
void file_write_int32(int n, int64_t v) { write_le(n, v, 4); }
void file_write_int64(int n, int64_t v) { write_le(n, v, 8); }
// Reads sign-extend, so an int8 byte 0xFF reads back as -1.
int64_t file_read_int8(int n) { return read_le(n, 1); }
int64_t file_read_int32(int n) { return read_le(n, 4); }
int64_t file_read_int64(int n) { return read_le(n, 8); }

// ---- State -----------------------------------------------------------------------

int64_t file_length(int n) {
  file_slot* f = find_file(n);
  if (!f) return -1;
  // For a file opened for reading, this is the size at opening, even if the file has changed
  // since.
  if (f->read_limit >= 0) return f->read_limit;
  // Buffered writes go out first so fstat counts them.
  f->flush();
  struct stat st;
  if (::fstat(f->fd, &st) != 0) return -1;
  return st.st_size;
}

int64_t file_position(int n) {
  file_slot* f = find_file(n);
  // 0 for an unknown number.
  return f ? f->position() : 0;
}

int file_at_end(int n) {
  file_slot* f = find_file(n);
  // An unknown number counts as being at the end.
  if (!f) return 1;
  f->prepare_read();
  // At end when ensure(1) fails after prepare_read.
  return f->ensure(1) ? 0 : 1;
}

int file_is_open(int n) { return find_file(n) ? 1 : 0; }
