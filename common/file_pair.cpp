// Saves of a pair: turns, the journal, the commit of two files as one, the
// recovery of a save killed between its two renames, and loads that read
// one save's whole pair.
#include "common/file_pair.h"

#include "common/content_hash.h"
#include "common/file_internal.h"
#include "common/write_failure_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace file_internal;

// ---- Turns ---------------------------------------------------------------------------

namespace {

// The file a save of path replaces, or the name itself where a link on the
// way may not be followed (nothing is then written through it).
std::string pair_file(text_view path) {
  const std::string named = to_utf8(path);
  const std::string target = target_for_writing(named);
  return target.empty() ? named : target;
}

void pause_between_looks() {
  const struct timespec pause{0, 2'000'000};
  ::nanosleep(&pause, nullptr);
}

bool usable_private_folder(const std::string& dir) {
  struct stat st;
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The user's own folder for the turns' first locks: in the runtime folder
// where there is one, else one of the user's own in /tmp; "" when neither
// is a folder only this user can reach.
const std::string& turns_folder() {
  static const std::string folder = [] {
    const char* runtime = ::getenv("XDG_RUNTIME_DIR");
    const std::string base = runtime && runtime[0] == '/' && usable_private_folder(runtime)
                                 ? std::string(runtime) + "/vocabrix-turns"
                                 : "/tmp/vocabrix-turns-" + std::to_string(::geteuid());
    ::mkdir(base.c_str(), 0700);
    return usable_private_folder(base) ? base + "/" : std::string();
  }();
  return folder;
}

enum class lock_taken { locked, gave_up, unavailable };

lock_taken lock_or_wait(int fd, const std::function<bool()>& keep_waiting) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock_taken::locked;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return lock_taken::unavailable;
    if (keep_waiting && !keep_waiting()) return lock_taken::gave_up;
    pause_between_looks();
  }
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool user_in_group(uid_t uid, gid_t gid) {
  struct passwd pw, *found = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0 || !found) return false;
  if (pw.pw_gid == gid) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<size_t>(count));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The lock file's permissions: read and write for each class of users that
// may write the pair's second file, nothing for the others.
mode_t pair_lock_mode(const struct stat* pair) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if (pair && (pair->st_mode & S_IWGRP)) mode |= S_IRGRP | S_IWGRP;
  if (pair && (pair->st_mode & S_IWOTH)) mode |= S_IROTH | S_IWOTH;
  return mode;
}

// Whether a lock file found beside the pair is one only the pair's writers
// can hold: a plain file that no class of users who cannot write the pair
// may open, owned by someone who can write it.
bool trusted_pair_lock(const struct stat& lock, const std::string& second) {
  if (!S_ISREG(lock.st_mode) || lock.st_nlink != 1) return false;
  struct stat pair;
  if (::stat(second.c_str(), &pair) != 0 || !S_ISREG(pair.st_mode))
    return lock.st_uid == ::geteuid() && (lock.st_mode & 077) == 0;
  if ((lock.st_mode & 070) && (!(pair.st_mode & S_IWGRP) || lock.st_gid != pair.st_gid)) return false;
  if ((lock.st_mode & 07) && !(pair.st_mode & S_IWOTH)) return false;
  return lock.st_uid == ::geteuid() || (lock.st_uid == pair.st_uid && (pair.st_mode & S_IWUSR)) ||
         ((pair.st_mode & S_IWGRP) && user_in_group(lock.st_uid, pair.st_gid));
}

std::string pair_lock_path(const std::string& second) { return folder_of(second) + dotted_name(name_of(second), ".turn"); }

// The lock beside the pair: fd holds it, or -1 (passed by); gave_up when
// the user stopped waiting.
lock_taken take_pair_lock(const std::string& second, const std::string& path, const std::function<bool()>& keep_waiting,
                          int& held, bool& refused) {
  held = -1;
  refused = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool created = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      struct stat pair;
      const bool have_pair = ::stat(second.c_str(), &pair) == 0 && S_ISREG(pair.st_mode);
      mode_t mode = pair_lock_mode(have_pair ? &pair : nullptr);
      if (mode & 070) {
        // The pair's group may open it only where the lock is of that group.
        struct stat st;
        if (::fchown(fd, static_cast<uid_t>(-1), pair.st_gid) != 0 || ::fstat(fd, &st) != 0 || st.st_gid != pair.st_gid)
          mode &= ~static_cast<mode_t>(070);
      }
      ::fchmod(fd, mode);
    } else {
      if (errno != EEXIST) return lock_taken::unavailable;
      created = false;
      fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        if (errno == ENOENT) continue;  // removed by the save that held it
        return lock_taken::unavailable;
      }
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || (!created && !trusted_pair_lock(st, second))) {
      ::close(fd);
      return lock_taken::unavailable;
    }
    lock_taken taken = fault_now(file_fault::lock) ? (errno = ENOLCK, lock_taken::unavailable)
                                                   : lock_or_wait(fd, keep_waiting);
    if (taken != lock_taken::locked) {
      refused = taken == lock_taken::unavailable;
      struct stat now;
      if (created && ::lstat(path.c_str(), &now) == 0 && same_file(now, st)) ::unlink(path.c_str());
      ::close(fd);
      return taken;
    }
    // The save that held it last may have removed it meanwhile: lock the one
    // at the name.
    struct stat now;
    if (::lstat(path.c_str(), &now) == 0 && same_file(now, st)) {
      held = fd;
      return lock_taken::locked;
    }
    ::close(fd);
  }
  return lock_taken::unavailable;
}

}  // namespace

bool pair_turn::take(text_view second_target, const std::function<bool()>& keep_waiting) {
  release();
  const std::string second = pair_file(second_target);
  const std::string folder = folder_of(second);
  struct stat folder_st;
  if (::stat(folder.empty() ? "." : folder.c_str(), &folder_st) != 0) {
    taken_ = true;  // no folder: nothing will be written, nothing to keep apart
    locks_refused_ = false;
    return true;
  }
  if (!turns_folder().empty()) {
    char key[80];
    content_hash name;
    name.add(name_of(second).data(), name_of(second).size());
    std::snprintf(key, sizeof key, "%llx-%llx-%016llx", static_cast<unsigned long long>(folder_st.st_dev),
                  static_cast<unsigned long long>(folder_st.st_ino), static_cast<unsigned long long>(name.value()));
    user_fd_ = ::open((turns_folder() + key).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (user_fd_ >= 0) {
      const lock_taken taken = lock_or_wait(user_fd_, keep_waiting);
      if (taken == lock_taken::gave_up) {
        release();
        return false;
      }
      if (taken == lock_taken::unavailable) {
        ::close(user_fd_);
        user_fd_ = -1;
      }
    }
  }
  const std::string lock = pair_lock_path(second);
  if (take_pair_lock(second, lock, keep_waiting, pair_fd_, locks_refused_) == lock_taken::gave_up) {
    release();
    return false;
  }
  if (pair_fd_ >= 0) pair_lock_ = lock;
  taken_ = true;
  return true;
}

void pair_turn::release() {
  if (pair_fd_ >= 0) {
    // Removed while still held: whoever opened it meanwhile finds it gone
    // from its name once they hold it, and opens the name again.
    struct stat held, now;
    if (::fstat(pair_fd_, &held) == 0 && ::lstat(pair_lock_.c_str(), &now) == 0 && same_file(held, now))
      ::unlink(pair_lock_.c_str());
    ::close(pair_fd_);
  }
  if (user_fd_ >= 0) ::close(user_fd_);  // closing the last descriptor ends the lock
  pair_fd_ = user_fd_ = -1;
  pair_lock_.clear();
  taken_ = false;
}

pair_turn_wait::pair_turn_wait(long_job_host& host, text_view document, long_job* running)
    : host_(host),
      text_(u"Waiting for another save of the " + text_t(document) + u" to end..." + T(LONG_JOB_ESCAPE_HINT)),
      running_(running) {}

pair_turn_wait::~pair_turn_wait() = default;

bool pair_turn_wait::operator()() {
  if (!running_) {
    own_ = std::make_unique<long_job>(host_, text_, 0, true);
    running_ = own_.get();
    shown_ = true;
  }
  if (!shown_) {
    running_->set_text(text_);
    shown_ = true;
  }
  if (running_->step(0)) return true;
  if (own_) own_->abort();
  return false;
}

// ---- The journal -------------------------------------------------------------------

namespace {

// Fields separated by zero bytes (a name may hold any other byte). Journals
// of earlier formats carry another tag: they are not this pair's own.
constexpr std::string_view kJournalTag = "vocabrix pair save 3";
constexpr size_t kJournalFields = 10;
constexpr off_t kJournalLargest = 64 * 1024;

// What proves a file: what it holds, and its identity for a quick look.
struct file_record {
  int64_t size = -1;  // -1: there was no file
  uint64_t hash = 0;
  uint64_t device = 0, inode = 0;
  int64_t modified_ns = 0;
  uint64_t owner = 0;
  bool exists() const { return size >= 0; }
};

std::string record_text(const file_record& r) {
  if (!r.exists()) return std::string();
  char out[160];
  std::snprintf(out, sizeof out, "%lld %016llx %llu %llu %lld %llu", static_cast<long long>(r.size),
                static_cast<unsigned long long>(r.hash), static_cast<unsigned long long>(r.device),
                static_cast<unsigned long long>(r.inode), static_cast<long long>(r.modified_ns),
                static_cast<unsigned long long>(r.owner));
  return out;
}

template <typename T>
bool parse_number(std::string_view& text, T& value, int base = 10) {
  const size_t end = std::min(text.find(' '), text.size());
  if (end == 0) return false;
  auto r = std::from_chars(text.data(), text.data() + end, value, base);
  if (r.ec != std::errc() || r.ptr != text.data() + end) return false;
  text.remove_prefix(end < text.size() ? end + 1 : end);
  return true;
}

// "" is no file; anything else must be six numbers as record_text writes them.
bool parse_record(std::string_view text, file_record& r) {
  r = file_record();
  if (text.empty()) return true;
  long long size = 0, modified = 0;
  unsigned long long hash = 0, device = 0, inode = 0, owner = 0;
  if (!parse_number(text, size) || !parse_number(text, hash, 16) || !parse_number(text, device) ||
      !parse_number(text, inode) || !parse_number(text, modified) || !parse_number(text, owner) || !text.empty() ||
      size < 0)
    return false;
  r = file_record{size, hash, device, inode, modified, owner};
  return true;
}

int64_t modified_ns(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

void take_identity(const struct stat& st, file_record& r) {
  r.device = st.st_dev;
  r.inode = st.st_ino;
  r.modified_ns = modified_ns(st);
  r.owner = st.st_uid;
}

// The hash of the whole file open at fd, read from its start.
bool hash_open_file(int fd, uint64_t& hash, int64_t& size) {
  content_hash h;
  std::unique_ptr<unsigned char[]> buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  for (off_t at = 0;;) {
    const ssize_t got = pread_some(fd, buf.get(), BUFFER_SIZE, at);
    if (got < 0) return false;
    if (got == 0) break;
    h.add(buf.get(), static_cast<size_t>(got));
    at += got;
  }
  hash = h.value();
  size = static_cast<int64_t>(h.size());
  return true;
}

// The record of the regular file at path (not through a link).
bool record_of_path(const std::string& path, file_record& r) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && hash_open_file(fd, r.hash, r.size) && r.size == st.st_size;
  if (ok) take_identity(st, r);
  ::close(fd);
  return ok;
}

// The record of a file a save wrote through out: its hash was taken while
// writing (or is taken again where bytes reached it otherwise).
bool record_of_written(const atomic_file& out, file_record& r) {
  struct stat st;
  if (::fstat(out.descriptor(), &st) != 0) return false;
  take_identity(st, r);
  if (st.st_size == out.written() && out.written_hash().size() == static_cast<uint64_t>(st.st_size)) {
    r.size = st.st_size;
    r.hash = out.written_hash().value();
    return true;
  }
  return hash_open_file(out.descriptor(), r.hash, r.size) && r.size == st.st_size;
}

// Whether path holds, by itself and not through a link, the file r
// records: the same identity, or the same bytes (a copied folder, a disk
// mounted again). A temporary must have no other name.
bool proves(const std::string& path, const file_record& r, bool single_name = false) {
  if (path.empty() || !r.exists()) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != r.size || st.st_uid != r.owner ||
      (single_name && st.st_nlink != 1))
    return false;
  if (st.st_dev == r.device && st.st_ino == r.inode && modified_ns(st) == r.modified_ns) return true;
  file_record now;
  return record_of_path(path, now) && now.size == r.size && now.hash == r.hash && now.owner == r.owner;
}

// Whether the name holds r's file, or nothing where r records none.
bool holds(const std::string& path, const file_record& r) {
  if (r.exists()) return proves(path, r);
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

struct pair_journal {
  std::string first_name, second_name;            // the targets' names
  std::string first_temporary, second_temporary;  // names beside their targets until renamed
  std::string backup;                             // name beside first ("" when first had no old file)
  file_record old_first, old_second;              // the files the save replaces
  file_record new_first, new_second;              // the files it writes
};

std::string journal_bytes(const pair_journal& j) {
  std::string out(kJournalTag);
  for (const std::string& field :
       {j.first_name, j.second_name, j.first_temporary, j.second_temporary, j.backup, record_text(j.old_first),
        record_text(j.old_second), record_text(j.new_first), record_text(j.new_second)}) {
    out.push_back('\0');
    out += field;
  }
  return out;
}

// Writes a new journal beside second's target under a name no file has,
// named only once it is whole: an unnamed file linked in where the file
// system allows, else a temporary renamed without replacing anything. So a
// killed save leaves a whole journal or none. "" when it could not be
// written and synced.
std::string write_journal(const std::string& folder, const std::string& second_name, const std::string& bytes) {
  const std::string prefix = journal_prefix(second_name);
  std::string temporary;
  int fd = open_unnamed(folder);
  if (fd >= 0) ::fchmod(fd, 0600);
  else fd = create_exclusive(folder, journal_temporary_prefix(second_name), O_WRONLY, 0600, temporary);
  if (fd < 0) return std::string();
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (ok) reached(commit_point::journal_unnamed);
  std::string path;
  if (ok && temporary.empty()) path = link_unnamed(fd, folder, prefix);
  for (int attempt = 0; ok && !temporary.empty() && attempt < 100 && path.empty(); ++attempt) {
    const std::string candidate = folder + prefix + hex_suffix();
    if (rename_no_replace(temporary, candidate) == 0) path = candidate;
    else if (errno != EEXIST) break;
  }
  ok = ::close(fd) == 0 && ok && !path.empty();
  if (!temporary.empty() && path.empty()) ::unlink(temporary.c_str());
  ok = ok && sync_folder(folder);
  if (!ok && !path.empty()) ::unlink(path.c_str());
  return ok ? path : std::string();
}

bool is_backup_name_of(const std::string& name, const std::string& target_name) {
  if (!name.starts_with(target_name + ".old")) return false;
  const std::string number = name.substr(target_name.size() + 4);
  if (number.empty()) return true;
  unsigned long long n = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), n);
  return r.ec == std::errc() && r.ptr == number.data() + number.size() && n >= 2 && number.size() <= 10 &&
         number == std::to_string(n);
}

// The journal at path when it is this pair's own: a regular file of this
// user's, not a link, of this format, naming the pair's two files, whose
// every other name is one a save makes beside its target. What its files
// hold decides, later, whether it may act.
bool read_own_journal(const std::string& path, const std::string& first_name, const std::string& second_name,
                      pair_journal& j) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size < kJournalLargest;
  std::string bytes;
  char buf[4096];
  while (ok && bytes.size() < static_cast<size_t>(kJournalLargest)) {
    const ssize_t got = read_some(fd, buf, sizeof buf);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.append(buf, static_cast<size_t>(got));
  }
  ::close(fd);
  if (!ok) return false;
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t end = bytes.find('\0', start);
    fields.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos || fields.size() > kJournalFields) break;
    start = end + 1;
  }
  if (fields.size() != kJournalFields || fields[0] != kJournalTag) return false;
  j.first_name = fields[1];
  j.second_name = fields[2];
  j.first_temporary = fields[3];
  j.second_temporary = fields[4];
  j.backup = fields[5];
  return j.first_name == first_name && j.second_name == second_name &&
         is_temporary_of(j.first_temporary, temporary_prefix(first_name)) &&
         is_temporary_of(j.second_temporary, temporary_prefix(second_name)) && parse_record(fields[6], j.old_first) &&
         parse_record(fields[7], j.old_second) && parse_record(fields[8], j.new_first) &&
         parse_record(fields[9], j.new_second) && j.new_first.exists() && j.new_second.exists() &&
         (j.backup.empty() ? !j.old_first.exists() : j.old_first.exists() && is_backup_name_of(j.backup, first_name));
}

// What lies beside second that concerns its journals: the journals as this
// program names them (".<name>.saving" and 8 hex digits), the bare name of
// earlier formats, and journals left half written under their temporary
// names.
struct journals_found {
  std::vector<std::string> journals;
  std::vector<std::string> temporaries;
  bool empty() const { return journals.empty() && temporaries.empty(); }
};

journals_found journals_beside(const std::string& second) {
  const std::string folder = folder_of(second);
  const std::string prefix = journal_prefix(name_of(second));
  const std::string temporary = journal_temporary_prefix(name_of(second));
  journals_found found;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (struct dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    if (entry == prefix || is_temporary_of(entry, prefix)) found.journals.push_back(folder + std::string(entry));
    else if (is_temporary_of(entry, temporary)) found.temporaries.push_back(folder + std::string(entry));
  }
  ::closedir(dir);
  std::sort(found.journals.begin(), found.journals.end());
  return found;
}

// "<path>.old", else .old2 ... .old100, else .oldN with N drawn at random
// (names another user may have taken in a shared folder): the first name
// not taken; "" when none is free.
std::string free_backup_name(const std::string& path) {
  for (int i = 1; i <= 120; ++i) {
    const std::string number =
        i == 1 ? std::string() : i <= 100 ? std::to_string(i) : std::to_string(101 + std::stoull(hex_suffix(), nullptr, 16));
    const std::string name = path + ".old" + number;
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
  }
  return std::string();
}

// Keeps the file at path reachable under name, which must be free: a hard
// link, else a copy made under a temporary name and named once whole.
bool keep_backup(const std::string& path, const std::string& name) {
  if (link_path(path, name) == 0) return true;
  // Never waits on what is not a regular file (a FIFO put at the name).
  int in = open_regular(from_utf8(path), O_RDONLY);
  if (in < 0) return false;
  struct stat st;
  std::string temporary;
  int out = ::fstat(in, &st) == 0
                ? create_exclusive(folder_of(path), temporary_prefix(name_of(path)), O_WRONLY, st.st_mode & 07777, temporary)
                : -1;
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
  if (ok) reached(commit_point::backup_unnamed);
  ok = ok && rename_no_replace(temporary, name) == 0;
  if (!ok && out >= 0) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

// ---- Replacing two files as one -------------------------------------------------------

// The commit reaches into both writers (their descriptors, temporaries and
// renames); atomic_file names it its friend.
class file_pair_commit {
 public:
  static file_pair_result run(atomic_file& first, atomic_file& second);
};

file_pair_result commit_file_pair(atomic_file& first, atomic_file& second) {
  return file_pair_commit::run(first, second);
}

file_pair_result file_pair_commit::run(atomic_file& first, atomic_file& second) {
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

  // The journal records what each file the save replaces and writes holds.
  const std::string first_target = first.target_;
  pair_journal journal;
  journal.first_name = name_of(first_target);
  journal.second_name = name_of(second.target_);
  journal.first_temporary = name_of(first.temporary_);
  journal.second_temporary = name_of(second.temporary_);
  struct stat st;
  // A link to nothing at a target is replaced itself: no old file there.
  const bool had_first = ::lstat(first_target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (had_first && !record_of_path(first_target, journal.old_first)) return failed(1);
  if (::lstat(second.target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      !record_of_path(second.target_, journal.old_second))
    return failed(2);
  if (!record_of_written(first, journal.new_first)) return failed(1);
  if (!record_of_written(second, journal.new_second)) return failed(2);
  const std::string backup = had_first ? free_backup_name(first_target) : std::string();
  if (had_first && backup.empty()) return failed(1);
  journal.backup = had_first ? name_of(backup) : std::string();
  const std::string journal_path =
      write_journal(folder_of(second.target_), name_of(second.target_), journal_bytes(journal));
  if (journal_path.empty()) return failed(1);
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
    r.first_replaced = !restored;
    if (restored || !had_first) {
      ::unlink(journal_path.c_str());  // nothing for a later load to put back
    } else {
      // The journal stays: the pair's next load puts the old first file back.
      r.first_backup = from_utf8(backup);
    }
    sync_folder(folder_of(first_target));
    r.failed = 2;
    return r;
  }
  second.discard();
  r.folder_synced = sync_folder(folder_of(first_target));
  if (folder_of(journal_path) != folder_of(first_target))
    r.folder_synced = sync_folder(folder_of(journal_path)) && r.folder_synced;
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
  if (pair.first_backup.empty()) return t + u"\n\nThere was no " + text_t(first_kind) + u" file before.";
  t += u"\n\nThe old " + text_t(first_kind) + u" file is kept as:\n" + pair.first_backup;
  t += u"\n\nThe next time the " + text_t(document) + u" is opened, the old pair is put back.";
  return t;
}

// ---- Recovery -----------------------------------------------------------------------

namespace {

// Acts on the pair's own journal j, found at journal_path, when the pair is
// in a state its save leaves; false (nothing touched) in any other. Every
// path is made from the pair's own targets and the names the journal was
// checked to hold, and every file it renames or removes is first proven to
// be the one the journal records.
bool put_pair_right(const std::string& journal_path, const pair_journal& j, const std::string& first,
                    const std::string& second, pair_recovery_result& r) {
  const std::string first_temporary = folder_of(first) + j.first_temporary;
  const std::string second_temporary = folder_of(second) + j.second_temporary;
  const std::string backup = j.backup.empty() ? std::string() : folder_of(first) + j.backup;
  const bool first_new = proves(first, j.new_first);
  const bool second_new = proves(second, j.new_second);
  const bool first_old = holds(first, j.old_first);
  const bool second_old = holds(second, j.old_second);
  const bool new_second_waits = proves(second_temporary, j.new_second, true);
  const bool old_first_kept = proves(backup, j.old_first);
  bool renamed_ok = true;
  bool backup_moved = false;  // the backup went back over the first file
  auto put_back_old_first = [&] { return backup_moved = rename_path(backup, first) == 0; };
  pair_recovery outcome;
  if (first_new && second_new) {
    outcome = pair_recovery::finished;  // killed after both renames
  } else if (first_new && second_old) {
    // Killed between the renames, or after a double fault.
    if (new_second_waits) {
      renamed_ok = rename_path(second_temporary, second) == 0;
      outcome = pair_recovery::finished;
    } else if (old_first_kept) {
      renamed_ok = put_back_old_first();
      outcome = pair_recovery::undone;
    } else {
      // What would put it right is gone (a journal alone never removes the
      // new first file, even where there was no old one).
      outcome = pair_recovery::mixed;
    }
  } else if (first_old && second_old) {
    // Nothing replaced yet: both new files complete finish the save.
    const bool new_first_waits = proves(first_temporary, j.new_first, true);
    outcome = pair_recovery::none;
    if (new_first_waits && new_second_waits) {
      if (rename_path(first_temporary, first) != 0) {
        renamed_ok = false;
      } else if (rename_path(second_temporary, second) == 0) {
        outcome = pair_recovery::finished;
      } else {
        // The old first file goes back where it can.
        renamed_ok = j.old_first.exists() ? old_first_kept && put_back_old_first() : ::unlink(first.c_str()) == 0;
      }
    }
  } else {
    return false;  // a newer save, or files moved or removed since
  }
  if (!renamed_ok) outcome = pair_recovery::failed;
  sync_folder(folder_of(first));
  if (folder_of(second) != folder_of(first)) sync_folder(folder_of(second));
  r.journal = from_utf8(journal_path);
  if (outcome == pair_recovery::failed) {
    // The journal stays for the next open; nothing else is touched.
    r.outcome = outcome;
    if (old_first_kept && !backup_moved) r.first_backup = from_utf8(backup);
    return true;
  }
  if (proves(first_temporary, j.new_first, true)) ::unlink(first_temporary.c_str());
  if (proves(second_temporary, j.new_second, true)) ::unlink(second_temporary.c_str());
  if (outcome != pair_recovery::mixed && old_first_kept && !backup_moved) ::unlink(backup.c_str());
  ::unlink(journal_path.c_str());
  sync_folder(folder_of(second));
  r.outcome = outcome;
  return true;
}

// Removes journals left half written: only this user's own plain files.
void remove_half_journals(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
  }
}

}  // namespace

pair_recovery_result recover_interrupted_pair(text_view first_target, text_view second_target, pair_turn& turn,
                                              const std::function<bool()>& keep_waiting) {
  pair_recovery_result r;
  r.first_target = first_target;
  r.second_target = second_target;
  const std::string first = pair_file(first_target);
  const std::string second = pair_file(second_target);
  journals_found found = journals_beside(second);
  if (!found.empty() && !turn.taken()) {
    // A save of the pair may be running: its journal is dealt with once it
    // has ended, and is gone by then.
    if (!turn.take(second_target, keep_waiting)) {
      r.outcome = pair_recovery::gave_up;
      return r;
    }
    found = journals_beside(second);
  }
  if (found.empty() && !turn.taken()) {
    // A save killed before it wrote a journal leaves its lock file: taken
    // at once where no save holds it, and gone once given back.
    struct stat st;
    if (::lstat(pair_lock_path(second).c_str(), &st) == 0) {
      pair_turn probe;
      probe.take(second_target, [] { return false; });
    }
  }
  // Under the turn no save of the pair is writing one.
  remove_half_journals(found.temporaries);
  bool acted = false;
  for (const std::string& journal_path : found.journals) {
    pair_journal j;
    // Only this format's names are the pair's own; the bare name is an
    // earlier build's.
    const bool own = is_temporary_of(name_of(journal_path), journal_prefix(name_of(second))) &&
                     read_own_journal(journal_path, name_of(first), name_of(second), j);
    if (!own) {
      r.left_alone.push_back(from_utf8(journal_path));
    } else if (!acted && put_pair_right(journal_path, j, first, second, r)) {
      acted = true;
    } else {
      r.out_of_date.push_back(from_utf8(journal_path));
    }
  }
  if (!r.left_alone.empty() || !r.out_of_date.empty() || r.outcome == pair_recovery::failed)
    return r;  // their files stay as they are
  // The journal lies beside the second file.
  if (folder_of(first) == folder_of(second)) {
    remove_leftover_temporaries(folder_of(first), {name_of(first), name_of(second)});
  } else {
    remove_leftover_temporaries(folder_of(first), {name_of(first)});
    remove_leftover_temporaries(folder_of(second), {name_of(second)});
  }
  return r;
}

namespace {

void append_journals(text_t& t, const std::vector<text_t>& journals) {
  constexpr size_t kNamed = 5;
  for (size_t i = 0; i < journals.size() && i < kNamed; ++i) t += journals[i] + u"\n";
  if (journals.size() > kNamed) t += u"... (" + from_utf8(std::to_string(journals.size() - kNamed)) + u" more)\n";
}

}  // namespace

text_t interrupted_pair_text(const pair_recovery_result& r, text_view document, text_view first_kind,
                             text_view second_kind) {
  const text_t doc(document), first(first_kind), second(second_kind);
  text_t t;
  if (r.outcome != pair_recovery::none && r.outcome != pair_recovery::gave_up)
    t = u"A save of the " + doc + u" was interrupted before it ended:\n" + r.second_target + u"\n\n";
  switch (r.outcome) {
    case pair_recovery::finished:
      t += u"Both of its new files had been written, so the save is finished now: the " + second + u" and " + first +
           u" files on disk are the saved ones.";
      break;
    case pair_recovery::undone:
      t += u"The save is undone: the " + second + u" and " + first +
           u" files on disk are the pair as it was before that save.";
      break;
    case pair_recovery::mixed:
      t += u"It cannot be put right, since the files it had made to do so are gone. The " + first +
           u" file is the one that save wrote:\n" + r.first_target + u"\n\nwhile the " + second +
           u" file is the one from before it:\n" + r.second_target + u"\n\nThe " + doc +
           u" opens as it stands on disk. The journal of that save was removed:\n" + r.journal;
      break;
    case pair_recovery::failed:
      t += u"It could not be put right now: a file beside it could not be renamed.";
      if (!r.first_backup.empty()) t += u" The old " + first + u" file is kept as:\n" + r.first_backup;
      t += u"\n\nIts journal stays, and the next opening of the " + doc + u" tries again:\n" + r.journal;
      break;
    case pair_recovery::none:
    case pair_recovery::gave_up: break;
  }
  if (!r.out_of_date.empty()) {
    if (!t.empty()) t += u"\n\n";
    t += r.out_of_date.size() == 1
             ? u"A file beside the " + doc + u" is the journal of an interrupted save of it, but the " + doc +
                   u"'s files have changed since that save:\n"
             : u"Files beside the " + doc + u" are journals of interrupted saves of it, but the " + doc +
                   u"'s files have changed since those saves:\n";
    append_journals(t, r.out_of_date);
    t += r.out_of_date.size() == 1 ? u"\nIt was left alone, and so was every file it names: the "
                                   : u"\nThey were left alone, and so was every file they name: the ";
    t += doc + u" is as it stands on disk.";
  }
  if (!r.left_alone.empty()) {
    if (!t.empty()) t += u"\n\n";
    t += r.left_alone.size() == 1 ? u"A file beside the " + doc +
                                        u" looks like the journal of an interrupted save, but it is not one that "
                                        u"this program wrote for this " + doc + u":\n"
                                  : u"Files beside the " + doc +
                                        u" look like journals of interrupted saves, but none is one that this program "
                                        u"wrote for this " + doc + u":\n";
    append_journals(t, r.left_alone);
    t += r.left_alone.size() == 1 ? u"\nIt was left alone, and so was every file it names: the "
                                  : u"\nThey were left alone, and so was every file they name: the ";
    t += doc + u" is as it stands on disk.";
  }
  return t;
}

// ---- The start of a pair save or load -----------------------------------------------------

namespace {

void tell_recovery(long_job_host& host, const pair_recovery_result& r, text_view document, text_view first_kind,
                   text_view second_kind) {
  if (r.worth_telling())
    host.message_box(u"Warning!", interrupted_pair_text(r, document, first_kind, second_kind), BOX_WARNING);
}

// Where neither lock of a turn can be taken, the user hears of it once a
// session for each folder.
void tell_once_if_not_kept_apart(const pair_turn& turn, text_view second_target, long_job_host& host,
                                 text_view document) {
  static std::vector<std::string> told;
  if (turn.kept_apart()) return;
  const std::string folder = folder_of(pair_file(second_target));
  if (std::find(told.begin(), told.end(), folder) != told.end()) return;
  told.push_back(folder);
  host.message_box(u"Warning!",
                   u"This disk takes no locks, so two saves of the " + text_t(document) +
                       u" at the same moment are not kept apart there:\n" + text_t(second_target) +
                       u"\n\nSave it from one window at a time.",
                   BOX_WARNING);
}

}  // namespace

pair_save_start begin_pair_save(pair_turn& turn, text_view first_target, text_view second_target,
                                const file_identities& on_disk, long_job& job, long_job_host& host,
                                text_view document, text_view first_kind, text_view second_kind) {
  const text_t text = job.text();
  pair_turn_wait wait(host, document, &job);
  if (!turn.take(second_target, std::ref(wait))) return pair_save_start::gave_up;
  job.set_text(text);
  tell_once_if_not_kept_apart(turn, second_target, host, document);
  // A killed save's backup must not be lost, and what it leaves on disk is
  // what the question below looks at.
  tell_recovery(host, recover_interrupted_pair(first_target, second_target, turn), document, first_kind, second_kind);
  return overwrite_agreed(on_disk, {second_target, first_target}, host) ? pair_save_start::go
                                                                         : pair_save_start::declined;
}

pair_recovery_result begin_pair_load(text_view first_target, text_view second_target, long_job_host& host,
                                     text_view document, text_view first_kind, text_view second_kind) {
  pair_turn turn;
  pair_turn_wait wait(host, document);
  pair_recovery_result r = recover_interrupted_pair(first_target, second_target, turn, std::ref(wait));
  tell_recovery(host, r, document, first_kind, second_kind);
  return r;
}

// ---- Loads -------------------------------------------------------------------------------

namespace {

std::function<void()>& between_files_hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void pair_read_set_between_files_hook(std::function<void()> hook) { between_files_hook() = std::move(hook); }

pair_read::pair_read(text_view first_target, text_view second_target, const pair_recovery_result& recovered,
                     long_job_host& host, text_view document, text_view first_kind, text_view second_kind)
    : first_(first_target),
      second_(second_target),
      host_(host),
      document_(document),
      first_kind_(first_kind),
      second_kind_(second_kind) {
  told_ = recovered.left_alone;
  told_.insert(told_.end(), recovered.out_of_date.begin(), recovered.out_of_date.end());
  if (recovered.outcome == pair_recovery::failed) told_.push_back(recovered.journal);
}

bool pair_read::begin() {
  if (wait_for_turn_ && !turn_.taken()) {
    // Saves keep replacing the pair: read it while none can run, once a save
    // that was killed meanwhile is put right.
    pair_turn_wait wait(host_, document_);
    if (!turn_.take(second_, std::ref(wait))) return false;
    pair_recovery_result r = recover_interrupted_pair(first_, second_, turn_);
    auto told = [&](const text_t& journal) { return std::find(told_.begin(), told_.end(), journal) != told_.end(); };
    std::erase_if(r.left_alone, told);
    std::erase_if(r.out_of_date, told);
    if (r.outcome == pair_recovery::failed && told(r.journal)) r.outcome = pair_recovery::none;
    tell_recovery(host_, r, document_, first_kind_, second_kind_);
  }
  first_id_ = file_identity_of(first_);
  second_id_ = file_identity_of(second_);
  ++reads_;
  return true;
}

void pair_read::between_files() {
  if (between_files_hook()) between_files_hook()();
}

bool pair_read::whole() {
  if (turn_.taken()) return true;
  // A journal beside the pair that was not told of is a save under way (or
  // one killed since): what was read may be half of it.
  std::vector<std::string> journals;
  const journals_found found = journals_beside(pair_file(second_));
  for (const std::string& journal : found.journals) {
    if (std::find(told_.begin(), told_.end(), from_utf8(journal)) == told_.end()) journals.push_back(journal);
  }
  const bool moved = file_identity_changed(first_id_, file_identity_of(first_)) ||
                     file_identity_changed(second_id_, file_identity_of(second_));
  if (journals.empty() && !moved) return true;
  wait_for_turn_ = !journals.empty() || reads_ >= 2;
  return false;
}
