// Safe saving: a temporary file (unnamed where the file system allows)
// renamed over its target, backups, and the journal that lets a pair save
// killed between its two renames be put right at the next load.
#include "common/file.h"

#include "common/file_internal.h"
#include "common/write_failure_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace file_internal;

namespace file_internal {

// The folder with its trailing slash, or empty for a bare name: "a/b.txt" gives "a/", so callers
// put it straight before a name and open "." when it is empty.
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// EINVAL from fsync counts as success, as some file systems cannot sync a folder; a folder sync
// makes a rename inside it last through a crash.
bool sync_folder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = !fault_now(file_fault::sync) && (::fsync(fd) == 0 || errno == EINVAL);
  ::close(fd);
  return ok;
}

namespace {

std::function<void(commit_point)>& commit_hook() {
  static std::function<void(commit_point)> hook;
  return hook;
}

// The kernel's rule for links in shared folders (protected_symlinks): in a
// sticky folder that others can write, only a link of the user's own or of
// the folder's owner is followed. The program resolves a target's links
// itself before it writes, so the kernel never sees them: it applies the
// rule here.
bool may_follow_link(const std::string& link, const struct stat& link_st) {
  const std::string folder = folder_of(link);
  struct stat dir;
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return false;
  // Shared means sticky and writable by group or others; a folder that cannot be stat'ed refuses
  // its links.
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !shared || link_st.st_uid == ::geteuid() || link_st.st_uid == dir.st_uid;
}

}  // namespace

void reached(commit_point point) {
  if (commit_hook()) commit_hook()(point);
}

// Follows links from path to the file a save should replace, at most 40 hops. It gives the first
// entry that is not a link, or the original path when a link dangles, cannot be read or the hops
// run out, or empty with *refused set when may_follow_link rejects a link. Example: "doc" linking
// to "sub/real" gives "sub/real", read from doc's folder.
std::string target_for_writing(const std::string& path, std::string* refused) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0) {
      // A link to nothing: the save replaces the link itself, and never
      // creates a file where it points.
      return hop == 0 ? at : path;
    }
    if (!S_ISLNK(st.st_mode)) return at;
    if (!may_follow_link(at, st)) {
      if (refused) *refused = at;
      return std::string();
    }
    // One byte more than lstat's size: a result that fills the buffer means the link changed, and
    // the save keeps the original path rather than a cut target.
    std::string to(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1, '\0');
    const ssize_t got = ::readlink(at.c_str(), to.data(), to.size());
    if (got <= 0 || static_cast<size_t>(got) >= to.size()) return path;
    to.resize(static_cast<size_t>(got));
    at = to.front() == '/' ? to : folder_of(at) + to;
  }
  return path;  // a loop of links: the name itself is replaced
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return to_utf8(dir_current()) + path;
}

// "." + the name cut to 200 bytes + the suffix: "a.txt" with ".tmp" gives ".a.txt.tmp".
std::string dotted_name(std::string name, std::string_view suffix) {
  if (name.size() > 200) name.resize(200);
  return "." + name + std::string(suffix);
}

std::string temporary_prefix(std::string name) { return dotted_name(std::move(name), ".tmp"); }

// True only for the prefix followed by exactly eight hex digits, the shape hex_suffix makes:
// ".a.txt.tmp1a2b3c4d" matches, ".a.txt.tmp" alone does not.
bool is_temporary_of(std::string_view entry, const std::string& prefix) {
  return entry.size() == prefix.size() + 8 && entry.starts_with(prefix) &&
         std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Mixes the process id, the clock's nanoseconds and a per-call counter into eight hex digits (%08x
// of 32 bits); a clash is still possible, so its callers retry on EEXIST.
std::string hex_suffix() {
  static std::atomic<unsigned> counter = 0;
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned tag =
      static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(now.tv_nsec) ^ (++counter * 40503u);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", tag);
  return digits;
}

// Named after the pair's second file: "b.txt" gives ".b.txt.saving".
std::string journal_prefix(const std::string& second_name) { return dotted_name(second_name, ".saving"); }

std::string journal_temporary_prefix(const std::string& second_name) { return journal_prefix(second_name) + ".tmp"; }

bool looks_like_a_journal(std::string_view entry) {
  // ".<name>.saving", with or without the digits of this program's names,
  // or a journal still being written under its temporary name.
  const size_t at = entry.rfind(".saving");
  if (entry.size() < 2 || entry.front() != '.' || at == std::string_view::npos || at == 0) return false;
  const std::string prefix(entry.substr(0, at + 7));
  // The entry matches when it ends at ".saving" or goes on with eight hex digits, directly or
  // after ".tmp": ".a.saving", ".a.saving1a2b3c4d" and ".a.saving.tmp1a2b3c4d" all match.
  return at + 7 == entry.size() || is_temporary_of(entry, prefix) || is_temporary_of(entry, prefix + ".tmp");
}

// Returns 0 only when the rename happened without replacing anything. Where renameat2 lacks
// RENAME_NOREPLACE (EINVAL, ENOSYS), an lstat check gives EEXIST for a taken name and a plain
// rename follows.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system that cannot refuse the replacement itself: the name was
  // free a moment ago, and the caller holds the pair's turn.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// O_EXCL and O_NOFOLLOW never open a file or link already there; up to 100 names are tried while
// the error is EEXIST, and on failure path is cleared.
int create_exclusive(const std::string& folder, const std::string& prefix, int flags, mode_t mode,
                     std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = folder + prefix + hex_suffix();
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  path.clear();
  return -1;
}

// Names an O_TMPFILE file through its /proc/self/fd entry; finish calls it only after fsync, so
// the file gets a name only once its data is on disk.
std::string link_unnamed(int fd, const std::string& folder, const std::string& prefix) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder + prefix + hex_suffix();
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) return candidate;
    if (errno != EEXIST) break;
  }
  return std::string();
}

int open_unnamed(const std::string& folder) {
  static const bool proc_links = ::access("/proc/self/fd", X_OK) == 0;
  // link_unnamed needs /proc/self/fd to name the file later, so without it, or where open refuses
  // O_TMPFILE, -1 sends the caller to a named temporary.
  if (!proc_links || fault_now(file_fault::unnamed)) return -1;
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// create takes an exclusive lock on its temporary until the rename, so a failed non-blocking lock
// means a save is still writing it; a file that cannot be opened counts as held unless it is gone.
bool held_by_a_save(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno != ENOENT;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// Deletes the hidden files of the given names' prefixes plus eight hex digits that are regular,
// owned by this user and unlocked. While any journal is in the folder nothing is deleted, leaving
// the files for the recovery the journal serves.
void remove_leftover_temporaries(const std::string& folder, std::initializer_list<std::string> names) {
  std::vector<std::string> prefixes;
  for (const std::string& name : names) prefixes.push_back(temporary_prefix(name));
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  bool journal = false;
  while (struct dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    if (entry.empty() || entry.front() != '.') continue;
    journal = journal || looks_like_a_journal(entry);
    for (const std::string& prefix : prefixes) {
      if (is_temporary_of(entry, prefix)) {
        found.push_back(folder + std::string(entry));
        break;
      }
    }
  }
  ::closedir(dir);
  if (journal) return;
  for (const std::string& path : found) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !held_by_a_save(path))
      ::unlink(path.c_str());
  }
}

}  // namespace file_internal

// ---- Safe saving -----------------------------------------------------------

atomic_file::~atomic_file() { discard(); }

void ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

// Starts a save: write, then commit renames the temporary over the target, while discard or the
// destructor removes it. Every field is reset first, so one object serves several saves; own_file
// skips resolving links and copying the old mode and owner.
bool atomic_file::create(text_view target, bool own_file) {
  discard();
  failed_ = false;
  folder_synced_ = true;
  written_ = 0;
  writeback_from_ = 0;
  hash_ = content_hash();
  refused_link_.clear();
  // Past a file size limit, write fails with EFBIG instead of SIGXFSZ ending the process.
  ignore_file_size_signal();
  std::string path = to_utf8(target);
  if (path.empty() || path.back() == '/') return false;
  if (!own_file) {
    std::string refused;
    path = target_for_writing(path, &refused);
    if (path.empty()) {
      refused_link_ = from_utf8(refused);
      return false;
    }
  }
  struct stat st;
  bool exists = false;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    exists = S_ISREG(st.st_mode) && !own_file;
  }
  const std::string folder = folder_of(path);
  const std::string name = name_of(path);
  remove_leftover_temporaries(folder, {name});
  std::string temporary;
  // Unnamed first: if the process dies before finish names it, no file is left behind.
  int fd = open_unnamed(folder);
  // 0666 lets the umask decide, as for any new file.
  if (fd < 0) fd = create_exclusive(folder, temporary_prefix(name), O_RDWR, 0666, temporary);
  if (fd < 0) return false;
  // Held until the rename: the clean-up of other saves leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (exists) {
    ::fchmod(fd, st.st_mode & 07777);
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      // Without the old owner or group, the new file keeps only the 0777 bits, so it never carries
      // the old file's setuid or setgid.
      if (::fchown(fd, st.st_uid, st.st_gid) != 0) ::fchmod(fd, st.st_mode & 0777);
    }
  }
  fd_ = fd;
  temporary_ = temporary;
  target_ = path;
  return true;
}

// Once failed_ is set, every write returns false until the next create; written_ and hash_ count
// only bytes written.
bool atomic_file::write(const void* data, size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (!write_all(fd_, data, size)) failed_ = true;
  if (!failed_) {
    written_ += static_cast<int64_t>(size);
    hash_.add(data, size);
  }
  // The disk starts on what is written while the rest is being made, so the
  // sync before the rename waits only for the tail. A hint: the sync checks.
  constexpr int64_t kWritebackChunk = int64_t{4} << 20;
  if (!failed_ && written_ - writeback_from_ >= kWritebackChunk) {
    ::sync_file_range(fd_, writeback_from_, written_ - writeback_from_, SYNC_FILE_RANGE_WRITE);
    writeback_from_ = written_;
  }
  return !failed_;
}

bool atomic_file::write_buffer(std::string& buffer, size_t at_least) {
  // A buffer below at_least waits to grow; with at_least 0, any non-empty buffer is written and
  // emptied.
  if (buffer.size() < at_least || buffer.empty()) return !failed_ && fd_ >= 0;
  const bool ok = write(buffer.data(), buffer.size());
  buffer.clear();
  return ok;
}

bool atomic_file::finish() {
  if (fd_ < 0 || failed_ || ::fsync(fd_) != 0) return false;
  if (temporary_.empty()) temporary_ = link_unnamed(fd_, folder_of(target_), temporary_prefix(name_of(target_)));
  return !temporary_.empty();
}

bool atomic_file::rename_over_target() {
  const bool ok = (untracked_ ? ::rename(temporary_.c_str(), target_.c_str()) : rename_path(temporary_, target_)) == 0;
  if (ok) {
    // Cleared so discard does not unlink that name after the rename.
    temporary_.clear();
    ::close(fd_);  // synced before: nothing is left to fail
    fd_ = -1;
  }
  return ok;
}

bool atomic_file::commit() {
  // Order: sync, name, hook, rename, folder sync, so the hook sees temporaries_complete with the
  // data on disk and the target unchanged. Any failure leaves the target as it was; a failed
  // folder sync still returns true but clears folder_synced_.
  if (fd_ < 0) return false;
  bool ok = finish();
  if (ok && !untracked_) reached(commit_point::temporaries_complete);
  ok = ok && rename_over_target();
  if (ok) folder_synced_ = sync_folder(folder_of(target_));
  discard();
  return ok;
}

// Each field ends reset, so a second call does nothing.
void atomic_file::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}

// Sends what is buffered, then keeps a buffer of at least max(2 × kSend, bytes), replaced only
// when too small.
void atomic_file_writer::make_room(size_t bytes) {
  send();
  const size_t capacity = std::max(2 * kSend, bytes);
  if (!buffer_ || static_cast<size_t>(end_ - buffer_.get()) < capacity) {
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity);
    end_ = buffer_.get() + capacity;
  }
  next_ = buffer_.get();
}

bool atomic_file_writer::append(std::string_view bytes) {
  char* at = room(bytes.size());
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return advance(at + bytes.size());
}

bool atomic_file_writer::send() {
  if (buffer_ && next_ != buffer_.get()) {
    // The && keeps ok_ false once a write has failed.
    ok_ = out_.write(buffer_.get(), static_cast<size_t>(next_ - buffer_.get())) && ok_;
    next_ = buffer_.get();
  }
  return ok_;
}

bool write_file_atomically(text_view path, std::string_view bytes) {
  return write_file_atomically(path, bytes, nullptr);
}

bool file_holds_bytes(text_view path, std::string_view bytes) {
  struct stat st;
  // The size from stat rejects a file of another length without reading it.
  if (::stat(to_utf8(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != static_cast<off_t>(bytes.size()))
    return false;
  file_bytes held;
  return read_file_bytes(path, held) && held.view() == bytes;
}

bool write_file_atomically(text_view path, std::string_view bytes, bool* folder_synced) {
  atomic_file out;
  // Each step runs only after the one before succeeds; out's destructor removes a failed save's
  // temporary.
  const bool ok = out.create(path) && out.write(bytes.data(), bytes.size()) && out.commit();
  if (folder_synced) *folder_synced = out.folder_synced();
  return ok;
}

text_t folder_not_synced_text(text_view path) {
  return u"The file was written:\n" + text_t(path) +
         u"\n\nbut its folder could not be synced to the disk afterwards: the new file is in place, yet a crash "
         u"of the system may still undo it.";
}

void append_utf8_line(std::string& out, text_view s) {
  append_utf8(out, s);
  out.push_back('\n');
}

void file_set_commit_hook(std::function<void(commit_point)> hook) { commit_hook() = std::move(hook); }
