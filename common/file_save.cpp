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

namespace {

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when the folder's entries reached the disk (or its file system has
// nothing to sync for a folder).
bool sync_folder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = !fault_now(file_fault::sync) && (::fsync(fd) == 0 || errno == EINVAL);
  ::close(fd);
  return ok;
}

std::function<void(commit_point)>& commit_hook() {
  static std::function<void(commit_point)> hook;
  return hook;
}

void reached(commit_point point) {
  if (commit_hook()) commit_hook()(point);
}

// The file a save of path replaces: a link there is followed, unless the
// name itself is to be replaced.
std::string resolved_target(std::string path, bool own_file) {
  struct stat st;
  if (!own_file && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  return path;
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return to_utf8(dir_current()) + path;
}

// Named temporaries of a file are ".<name>.tmp" and 8 hexadecimal digits.
std::string temporary_prefix(std::string name) {
  if (name.size() > 200) name.resize(200);
  return "." + name + ".tmp";
}

std::string temporary_name(const std::string& folder, const std::string& name) {
  static unsigned counter = 0;
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  unsigned tag = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(now.tv_nsec) ^ (++counter * 40503u);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", tag);
  return folder + temporary_prefix(name) + suffix;
}

// A save holds a lock on its temporary while it runs; a killed one holds
// none. One that cannot be looked at (another user's) counts as held.
bool held_by_a_save(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno != ENOENT;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// Removes the named temporaries that earlier saves of folder + each name
// left (killed, or made where no unnamed file could be) and no save holds
// now, in one look at the folder.
void remove_leftover_temporaries(const std::string& folder, std::initializer_list<std::string> names) {
  std::vector<std::string> prefixes;
  for (const std::string& name : names) prefixes.push_back(temporary_prefix(name));
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (struct dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    for (const std::string& prefix : prefixes) {
      if (entry.size() == prefix.size() + 8 && entry.starts_with(prefix) &&
          std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                      [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        found.push_back(folder + std::string(entry));
        break;
      }
    }
  }
  ::closedir(dir);
  for (const std::string& path : found) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !held_by_a_save(path)) ::unlink(path.c_str());
  }
}

// An unnamed file in folder (-1 where the file system has none, or where
// it could not be named later through /proc).
int open_unnamed(const std::string& folder) {
  static const bool proc_links = ::access("/proc/self/fd", X_OK) == 0;
  if (!proc_links || fault_now(file_fault::unnamed)) return -1;
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// Gives an unnamed file a temporary's name; "" when it cannot.
std::string name_unnamed(int fd, const std::string& folder, const std::string& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = temporary_name(folder, name);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) return candidate;
    if (errno != EEXIST) break;
  }
  return std::string();
}

// "<path>.old" (or .old2, ...): the first name not taken; "" when none is free.
std::string free_backup_name(const std::string& path) {
  for (int i = 1; i <= 100; ++i) {
    std::string name = path + ".old" + (i > 1 ? std::to_string(i) : std::string());
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
  }
  return std::string();
}

// Keeps the file at path reachable under name: a hard link, else a copy.
bool keep_backup(const std::string& path, const std::string& name) {
  if (link_path(path, name) == 0) return true;
  // Never waits on what is not a regular file (a FIFO put at the name).
  int in = open_regular(from_utf8(path), O_RDONLY);
  if (in < 0) return false;
  struct stat st;
  int out = ::fstat(in, &st) == 0 ? ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777) : -1;
  bool ok = out >= 0;
  std::unique_ptr<unsigned char[]> buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  while (ok) {
    ssize_t got = read_some(in, buf.get(), BUFFER_SIZE);
    if (got == 0) break;
    ok = got > 0 && write_all(out, buf.get(), static_cast<size_t>(got));
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::close(in);
  if (!ok && out >= 0) ::unlink(name.c_str());
  return ok;
}

// ---- The journal of a pair save ----------------------------------------------

// Fields separated by zero bytes (a path may hold any other byte).
constexpr std::string_view kJournalTag = "vocabrix pair save 1";

struct pair_journal {
  std::string first, second;                       // the targets
  std::string first_temporary, second_temporary;  // the new files' names until renamed
  std::string first_backup;                        // "" when first had no old file
  std::string first_id, second_id;                 // the new files: "device inode"
};

std::string journal_path_of(const std::string& second_target) {
  std::string name = name_of(second_target);
  if (name.size() > 200) name.resize(200);
  return folder_of(second_target) + "." + name + ".saving";
}

std::string file_id(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::string();
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

// True when path names the file of that id.
bool names_file(const std::string& path, const std::string& id) {
  struct stat st;
  return !path.empty() && !id.empty() && ::lstat(path.c_str(), &st) == 0 &&
         std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) == id;
}

std::string journal_bytes(const pair_journal& j) {
  std::string out(kJournalTag);
  for (const std::string* field : {&j.first, &j.second, &j.first_temporary, &j.second_temporary, &j.first_backup,
                                   &j.first_id, &j.second_id}) {
    out.push_back('\0');
    out += *field;
  }
  return out;
}

// False when there is no journal, or none that this program wrote.
bool read_journal(const std::string& path, pair_journal& j) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buf[4096];
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 65536;
  while (ok) {
    ssize_t got = read_some(fd, buf, sizeof buf);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.append(buf, static_cast<size_t>(got));
  }
  ::close(fd);
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t end = bytes.find('\0', start);
    fields.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!ok || fields.size() != 8 || fields[0] != kJournalTag) return false;
  j = pair_journal{fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
  return !j.first.empty() && !j.second.empty();
}

}  // namespace

// ---- Safe saving -----------------------------------------------------------

atomic_file::~atomic_file() { discard(); }

void ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

bool atomic_file::create(text_view target, bool own_file) {
  discard();
  failed_ = false;
  folder_synced_ = true;
  written_ = 0;
  writeback_from_ = 0;
  ignore_file_size_signal();
  std::string path = to_utf8(target);
  if (path.empty() || path.back() == '/') return false;
  path = resolved_target(path, own_file);
  struct stat st;
  bool exists = false;
  if ((own_file ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    exists = S_ISREG(st.st_mode) && !own_file;
  }
  const std::string folder = folder_of(path);
  const std::string name = name_of(path);
  remove_leftover_temporaries(folder, {name});
  std::string temporary;
  int fd = open_unnamed(folder);
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = temporary_name(folder, name);
    // 0666 lets the umask decide, as for any new file.
    fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // Held until the rename: the clean-up of other saves leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (exists) {
    ::fchmod(fd, st.st_mode & 07777);
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      if (::fchown(fd, st.st_uid, st.st_gid) != 0) ::fchmod(fd, st.st_mode & 0777);
    }
  }
  fd_ = fd;
  temporary_ = temporary;
  target_ = path;
  return true;
}

bool atomic_file::write(const void* data, size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (!write_all(fd_, data, size)) failed_ = true;
  if (!failed_) written_ += static_cast<int64_t>(size);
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
  if (buffer.size() < at_least || buffer.empty()) return !failed_ && fd_ >= 0;
  const bool ok = write(buffer.data(), buffer.size());
  buffer.clear();
  return ok;
}

bool atomic_file::finish() {
  if (fd_ < 0 || failed_ || ::fsync(fd_) != 0) return false;
  if (temporary_.empty()) temporary_ = name_unnamed(fd_, folder_of(target_), name_of(target_));
  return !temporary_.empty();
}

bool atomic_file::rename_over_target() {
  const bool ok = (untracked_ ? ::rename(temporary_.c_str(), target_.c_str()) : rename_path(temporary_, target_)) == 0;
  if (ok) {
    temporary_.clear();
    ::close(fd_);  // synced before: nothing is left to fail
    fd_ = -1;
  }
  return ok;
}

bool atomic_file::commit() {
  if (fd_ < 0) return false;
  bool ok = finish();
  if (ok && !untracked_) reached(commit_point::temporaries_complete);
  ok = ok && rename_over_target();
  if (ok) folder_synced_ = sync_folder(folder_of(target_));
  discard();
  return ok;
}

void atomic_file::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}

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
  if (::stat(to_utf8(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != static_cast<off_t>(bytes.size()))
    return false;
  file_bytes held;
  return read_file_bytes(path, held) && held.view() == bytes;
}

bool write_file_atomically(text_view path, std::string_view bytes, bool* folder_synced) {
  atomic_file out;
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

file_pair_result commit_file_pair(atomic_file& first, atomic_file& second) {
  file_pair_result r;
  r.first_target = from_utf8(first.target_);
  auto failed = [&](int which) {
    r.failed = which;
    first.discard();
    second.discard();
    return r;
  };
  if (first.fd_ < 0) return failed(1);
  if (second.fd_ < 0) return failed(2);
  if (!first.finish()) return failed(1);
  if (!second.finish()) return failed(2);
  reached(commit_point::temporaries_complete);

  const std::string first_target = first.target_;
  struct stat st;
  const bool had_first = ::stat(first_target.c_str(), &st) == 0;
  const std::string backup = had_first ? free_backup_name(first_target) : std::string();
  if (had_first && backup.empty()) return failed(1);
  // The journal names everything a later load needs to put the pair right.
  const pair_journal journal{absolute_path(first_target),   absolute_path(second.target_),
                             absolute_path(first.temporary_), absolute_path(second.temporary_),
                             absolute_path(backup),           file_id(first.fd_),
                             file_id(second.fd_)};
  const std::string journal_path = journal_path_of(second.target_);
  {
    atomic_file out;
    out.untracked_ = true;
    const std::string bytes = journal_bytes(journal);
    if (!out.create(from_utf8(journal_path), true) || !out.write(bytes.data(), bytes.size()) || !out.commit() ||
        !out.folder_synced()) {
      ::unlink(journal_path.c_str());
      return failed(1);
    }
  }
  if (had_first && !keep_backup(first_target, backup)) {
    ::unlink(journal_path.c_str());
    return failed(1);
  }
  reached(commit_point::journal_written);
  if (!first.rename_over_target()) {
    if (had_first) ::unlink(backup.c_str());
    ::unlink(journal_path.c_str());
    return failed(1);
  }
  first.discard();
  reached(commit_point::first_replaced);
  if (!second.rename_over_target()) {
    second.discard();
    // Put the old first file back (or remove the new one where there was none).
    const bool restored = had_first ? rename_path(backup, first_target) == 0 : remove_path(first_target) == 0;
    if (restored) {
      ::unlink(journal_path.c_str());
    } else {
      // The journal stays: the pair's next load puts the old first file back.
      r.first_replaced = true;
      r.first_backup = from_utf8(backup);
    }
    sync_folder(folder_of(first_target));
    r.failed = 2;
    return r;
  }
  second.discard();
  r.folder_synced = sync_folder(folder_of(first_target));
  if (folder_of(journal.second) != folder_of(journal.first))
    r.folder_synced = sync_folder(folder_of(journal.second)) && r.folder_synced;
  reached(commit_point::second_replaced);
  if (had_first) ::unlink(backup.c_str());
  ::unlink(journal_path.c_str());
  r.ok = true;
  return r;
}

text_t file_pair_double_fault_text(const file_pair_result& pair, text_view second_target, bool had_second,
                                   text_view document, text_view first_kind, text_view second_kind) {
  text_t t = cant_write_file_text(second_target, u"The " + text_t(document) + u" was not saved. ");
  t += had_second ? u"The " + text_t(second_kind) + u" file is unchanged" : u"No " + text_t(second_kind) + u" file was written";
  t += u", but the " + text_t(first_kind) + u" file beside it is the new one:\n" + pair.first_target;
  if (!pair.first_backup.empty()) t += u"\n\nThe old " + text_t(first_kind) + u" file is kept as:\n" + pair.first_backup;
  t += u"\n\nThe next time the " + text_t(document) + u" is opened, the old pair is put back.";
  return t;
}

pair_recovery_result recover_interrupted_pair(text_view first_target, text_view second_target) {
  pair_recovery_result r;
  r.first_target = first_target;
  r.second_target = second_target;
  const std::string first = resolved_target(to_utf8(first_target), false);
  const std::string second = resolved_target(to_utf8(second_target), false);
  const std::string journal_path = journal_path_of(second);
  pair_journal j;
  if (read_journal(journal_path, j) && !held_by_a_save(j.first_temporary) && !held_by_a_save(j.second_temporary)) {
    bool finished = names_file(j.second, j.second_id);  // killed after both renames
    if (!finished && names_file(j.second_temporary, j.second_id) &&
        (names_file(j.first, j.first_id) || names_file(j.first_temporary, j.first_id))) {
      // Both new files are complete (synced before the journal was written).
      finished = (names_file(j.first, j.first_id) || ::rename(j.first_temporary.c_str(), j.first.c_str()) == 0) &&
                 ::rename(j.second_temporary.c_str(), j.second.c_str()) == 0;
    }
    bool restored = finished;
    if (!finished) {
      // Back to the old pair: the old first file, or none where there was none.
      restored = !names_file(j.first, j.first_id) ||
                 (j.first_backup.empty() ? ::unlink(j.first.c_str()) == 0
                                         : ::rename(j.first_backup.c_str(), j.first.c_str()) == 0);
    }
    sync_folder(folder_of(j.first));
    if (folder_of(j.second) != folder_of(j.first)) sync_folder(folder_of(j.second));
    if (names_file(j.first_temporary, j.first_id)) ::unlink(j.first_temporary.c_str());
    if (names_file(j.second_temporary, j.second_id)) ::unlink(j.second_temporary.c_str());
    if (restored) {
      if (!j.first_backup.empty()) ::unlink(j.first_backup.c_str());
      ::unlink(journal_path.c_str());
    }
    r.outcome = finished ? pair_recovery::finished : restored ? pair_recovery::undone : pair_recovery::failed;
    if (!restored) r.first_backup = from_utf8(j.first_backup);
  }
  // The journal lies beside the second file.
  if (folder_of(first) == folder_of(second)) {
    remove_leftover_temporaries(folder_of(first), {name_of(first), name_of(second), name_of(journal_path)});
  } else {
    remove_leftover_temporaries(folder_of(first), {name_of(first)});
    remove_leftover_temporaries(folder_of(second), {name_of(second), name_of(journal_path)});
  }
  return r;
}

text_t interrupted_pair_text(const pair_recovery_result& r, text_view document, text_view first_kind,
                             text_view second_kind) {
  text_t t = u"A save of the " + text_t(document) + u" was interrupted before it ended:\n" + r.second_target + u"\n\n";
  switch (r.outcome) {
    case pair_recovery::finished:
      return t + u"Both of its new files had been written, so the save is finished now: the " +
             text_t(second_kind) + u" and " + text_t(first_kind) + u" files on disk are the saved ones.";
    case pair_recovery::undone:
      return t + u"The save is undone: the " + text_t(second_kind) + u" and " + text_t(first_kind) +
             u" files on disk are the pair as it was before that save.";
    case pair_recovery::failed: {
      t += u"It could not be put right: the " + text_t(first_kind) + u" file is the new one:\n" + r.first_target +
           u"\n\nwhile the " + text_t(second_kind) + u" file is the old one.";
      if (!r.first_backup.empty()) t += u" The old " + text_t(first_kind) + u" file is kept as:\n" + r.first_backup;
      return t;
    }
    case pair_recovery::none: break;
  }
  return text_t();
}

void file_set_commit_hook(std::function<void(commit_point)> hook) { commit_hook() = std::move(hook); }
