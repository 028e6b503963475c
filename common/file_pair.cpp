// Saves of a pair: turns, the journal, the commit of two files as one and the
// recovery of a save killed between its two renames.
#include "common/file_pair.h"

#include "common/file_internal.h"
#include "common/write_failure_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <charconv>
#include <cstdlib>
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

}  // namespace

bool pair_turn::take(text_view second_target, const std::function<bool()>& keep_waiting) {
  release();
  const std::string folder = folder_of(pair_file(second_target));
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (;;) {
    if (fd_ < 0) break;  // no lock can be taken here
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      ::close(fd_);
      fd_ = -1;
      break;
    }
    if (keep_waiting && !keep_waiting()) {
      release();
      return false;
    }
    pause_between_looks();
  }
  taken_ = true;
  return true;
}

void pair_turn::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor ends the lock
  fd_ = -1;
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

// Fields separated by zero bytes (a path may hold any other byte). Journals
// of earlier formats carry another tag: they are not this pair's own.
constexpr std::string_view kJournalTag = "vocabrix pair save 2";
constexpr size_t kJournalFields = 9;
constexpr off_t kJournalLargest = 64 * 1024;

struct pair_journal {
  std::string first, second;                      // the targets, as pair_identity_path gives them
  std::string first_temporary, second_temporary;  // names beside their targets until renamed
  std::string backup;                             // name beside first ("" when first had no old file)
  std::string backup_id;                          // "device inode" of the backup
  std::string first_id, second_id;                // the new files
};

std::string id_of(const struct stat& st) { return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino); }

std::string id_of(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? id_of(st) : std::string();
}

// True when path names, itself and not through a link, the regular file of
// that id.
bool names_file(const std::string& path, const std::string& id) {
  struct stat st;
  return !path.empty() && !id.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && id_of(st) == id;
}

// The path a journal names a target by: its folder without links or ".."
// (whatever the spelling it was opened by) and its own name.
std::string pair_identity_path(const std::string& target) {
  const std::string folder = folder_of(target);
  char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (!real) return absolute_path(target);
  std::string out = real;
  std::free(real);
  if (out.back() != '/') out.push_back('/');
  return out + name_of(target);
}

std::string journal_bytes(const pair_journal& j) {
  std::string out(kJournalTag);
  for (const std::string* field : {&j.first, &j.second, &j.first_temporary, &j.second_temporary, &j.backup,
                                   &j.backup_id, &j.first_id, &j.second_id}) {
    out.push_back('\0');
    out += *field;
  }
  return out;
}

// Writes a new journal beside second's target under a name no file has: an
// unnamed file linked in once it is complete where the file system allows
// (a killed save leaves no half journal), else the name made at once. ""
// when it could not be written and synced.
std::string write_journal(const std::string& folder, const std::string& prefix, const std::string& bytes) {
  const char* dir = folder.empty() ? "." : folder.c_str();
  int fd = ::open(dir, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool unnamed = fd >= 0;
  std::string path;
  for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
    const std::string candidate = folder + prefix + hex_suffix();
    if (unnamed) break;
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) path = candidate;
    else if (errno != EEXIST) return std::string();
  }
  if (fd < 0) return std::string();
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (ok && unnamed) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
      const std::string candidate = folder + prefix + hex_suffix();
      if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) path = candidate;
      else if (errno != EEXIST) break;
    }
    ok = !path.empty();
  }
  ok = ::close(fd) == 0 && ok;
  ok = ok && sync_folder(folder);
  if (!ok && !path.empty()) ::unlink(path.c_str());
  return ok ? path : std::string();
}

bool is_device_inode(const std::string& id) {
  const size_t space = id.find(' ');
  if (space == std::string::npos || space == 0 || space + 1 == id.size()) return false;
  unsigned long long value = 0;
  const char* end = id.data() + id.size();
  auto dev = std::from_chars(id.data(), id.data() + space, value);
  auto ino = std::from_chars(id.data() + space + 1, end, value);
  return dev.ec == std::errc() && dev.ptr == id.data() + space && ino.ec == std::errc() && ino.ptr == end;
}

bool is_backup_name_of(const std::string& name, const std::string& target_name) {
  if (!name.starts_with(target_name + ".old")) return false;
  const std::string number = name.substr(target_name.size() + 4);
  if (number.empty()) return true;
  int n = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), n);
  return r.ec == std::errc() && r.ptr == number.data() + number.size() && n >= 2 && n <= 100 &&
         number == std::to_string(n);
}

// The journal at path when it is this pair's own: a regular file of this
// user's, not a link, of this format, whose targets are first and second
// (as pair_identity_path gives them) and whose every other name is one a
// save makes beside its target.
bool read_own_journal(const std::string& path, const std::string& first, const std::string& second, pair_journal& j) {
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
  j = pair_journal{fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]};
  return j.first == first && j.second == second && is_temporary_of(j.first_temporary, temporary_prefix(name_of(first))) &&
         is_temporary_of(j.second_temporary, temporary_prefix(name_of(second))) &&
         (j.backup.empty() ? j.backup_id.empty() : is_backup_name_of(j.backup, name_of(first)) && is_device_inode(j.backup_id)) &&
         is_device_inode(j.first_id) && is_device_inode(j.second_id);
}

// The journals beside second: ".<name>.saving" and 8 hex digits as this
// program names them, and the bare name of earlier formats.
std::vector<std::string> journals_beside(const std::string& second) {
  const std::string folder = folder_of(second);
  const std::string prefix = journal_prefix(name_of(second));
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (struct dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    if (entry == prefix || is_temporary_of(entry, prefix)) found.push_back(folder + std::string(entry));
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

// "<path>.old" (or .old2, ... .old100): the first name not taken; "" when
// none is free.
std::string free_backup_name(const std::string& path) {
  for (int i = 1; i <= 100; ++i) {
    std::string name = path + ".old" + (i > 1 ? std::to_string(i) : std::string());
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
  }
  return std::string();
}

// Keeps the file at path reachable under name: a hard link, else a copy.
// id gets the backup's identity.
bool keep_backup(const std::string& path, const std::string& name, std::string& id) {
  if (link_path(path, name) == 0) {
    struct stat st;
    id = ::lstat(name.c_str(), &st) == 0 ? id_of(st) : std::string();
    return true;
  }
  // Never waits on what is not a regular file (a FIFO put at the name).
  int in = open_regular(from_utf8(path), O_RDONLY);
  if (in < 0) return false;
  struct stat st;
  int out = ::fstat(in, &st) == 0
                ? ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777)
                : -1;
  bool ok = out >= 0;
  std::unique_ptr<unsigned char[]> buf = std::make_unique_for_overwrite<unsigned char[]>(BUFFER_SIZE);
  while (ok) {
    ssize_t got = read_some(in, buf.get(), BUFFER_SIZE);
    if (got == 0) break;
    ok = got > 0 && write_all(out, buf.get(), static_cast<size_t>(got));
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (ok) id = id_of(out);
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::close(in);
  if (!ok && out >= 0) ::unlink(name.c_str());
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

  const std::string first_target = first.target_;
  struct stat st;
  const bool had_first = ::lstat(first_target.c_str(), &st) == 0;
  const std::string backup = had_first ? free_backup_name(first_target) : std::string();
  if (had_first && backup.empty()) return failed(1);
  // The journal names everything a later load needs to put the pair right:
  // a hard link as the backup is the old first file itself.
  pair_journal journal{pair_identity_path(first_target),
                       pair_identity_path(second.target_),
                       name_of(first.temporary_),
                       name_of(second.temporary_),
                       had_first ? name_of(backup) : std::string(),
                       had_first ? id_of(st) : std::string(),
                       id_of(first.fd_),
                       id_of(second.fd_)};
  const std::string journal_path =
      write_journal(folder_of(second.target_), journal_prefix(name_of(second.target_)), journal_bytes(journal));
  if (journal_path.empty()) return failed(1);
  if (had_first) {
    std::string backup_id;
    const bool kept = keep_backup(first_target, backup, backup_id);
    // A copy is another file: the journal, this save's own, learns its identity.
    bool recorded = kept && backup_id == journal.backup_id;
    if (kept && !recorded) {
      journal.backup_id = backup_id;
      const std::string bytes = journal_bytes(journal);
      atomic_file out;
      out.untracked_ = true;
      recorded = out.create(from_utf8(journal_path), true) && out.write(bytes.data(), bytes.size()) && out.commit() &&
                 out.folder_synced();
    }
    if (!recorded) {
      if (kept) ::unlink(backup.c_str());
      ::unlink(journal_path.c_str());
      return failed(1);
    }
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
  if (!pair.first_backup.empty()) t += u"\n\nThe old " + text_t(first_kind) + u" file is kept as:\n" + pair.first_backup;
  t += u"\n\nThe next time the " + text_t(document) + u" is opened, the old pair is put back.";
  return t;
}

// ---- Recovery -----------------------------------------------------------------------

namespace {

// True when the name, if anything is there, holds the file of that id
// itself: what a journal names is never reached through a link, and never
// a file that took the name since.
bool absent_or_names_file(const std::string& path, const std::string& id) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return names_file(path, id);
}

// Whether the temporaries and the backup the journal j names beside first
// and second are still the files it recorded (or gone).
bool journal_files_match(const pair_journal& j, const std::string& first, const std::string& second) {
  return absent_or_names_file(folder_of(first) + j.first_temporary, j.first_id) &&
         absent_or_names_file(folder_of(second) + j.second_temporary, j.second_id) &&
         (j.backup.empty() || absent_or_names_file(folder_of(first) + j.backup, j.backup_id));
}

// Acts on the pair's own journal j, found at journal_path: every path is
// made from the pair's own targets and the names the journal was checked
// to hold.
void put_pair_right(const std::string& journal_path, const pair_journal& j, const std::string& first,
                    const std::string& second, pair_recovery_result& r) {
  const std::string first_temporary = folder_of(first) + j.first_temporary;
  const std::string second_temporary = folder_of(second) + j.second_temporary;
  const std::string backup = j.backup.empty() ? std::string() : folder_of(first) + j.backup;
  // A save of an earlier build, without turns, that is still running.
  if (held_by_a_save(first_temporary) || held_by_a_save(second_temporary)) return;
  bool finished = names_file(second, j.second_id);  // killed after both renames
  bool acted = finished;
  if (!finished && names_file(second_temporary, j.second_id) &&
      (names_file(first, j.first_id) || names_file(first_temporary, j.first_id))) {
    // Both new files are complete (synced before the journal was written).
    finished = (names_file(first, j.first_id) || ::rename(first_temporary.c_str(), first.c_str()) == 0) &&
               ::rename(second_temporary.c_str(), second.c_str()) == 0;
    acted = true;
  }
  bool restored = finished;
  if (!finished) {
    // Back to the old pair: the old first file, or none where there was none.
    const bool first_is_new = names_file(first, j.first_id);
    restored = !first_is_new || (backup.empty() ? ::unlink(first.c_str()) == 0
                                                : names_file(backup, j.backup_id) &&
                                                      ::rename(backup.c_str(), first.c_str()) == 0);
    acted = acted || first_is_new;
  }
  sync_folder(folder_of(first));
  if (folder_of(second) != folder_of(first)) sync_folder(folder_of(second));
  if (names_file(first_temporary, j.first_id)) ::unlink(first_temporary.c_str());
  if (names_file(second_temporary, j.second_id)) ::unlink(second_temporary.c_str());
  if (restored) {
    if (names_file(backup, j.backup_id)) ::unlink(backup.c_str());
    ::unlink(journal_path.c_str());
  }
  if (!acted) return;  // nothing had been replaced: the pair is as it was
  r.outcome = finished ? pair_recovery::finished : restored ? pair_recovery::undone : pair_recovery::failed;
  if (!restored) r.first_backup = from_utf8(backup);
}

}  // namespace

pair_recovery_result recover_interrupted_pair(text_view first_target, text_view second_target, pair_turn& turn,
                                              const std::function<bool()>& keep_waiting) {
  pair_recovery_result r;
  r.first_target = first_target;
  r.second_target = second_target;
  const std::string first = pair_file(first_target);
  const std::string second = pair_file(second_target);
  std::vector<std::string> journals = journals_beside(second);
  if (!journals.empty() && !turn.taken()) {
    // A save of the pair may be running: its journal is dealt with once it
    // has ended, and is gone by then.
    if (!turn.take(second_target, keep_waiting)) {
      r.outcome = pair_recovery::gave_up;
      return r;
    }
    journals = journals_beside(second);
  }
  const std::string first_id_path = pair_identity_path(first);
  const std::string second_id_path = pair_identity_path(second);
  for (const std::string& journal_path : journals) {
    pair_journal j;
    // Only this format's names are the pair's own; the bare name is an
    // earlier build's.
    if (r.outcome == pair_recovery::none && is_temporary_of(name_of(journal_path), journal_prefix(name_of(second))) &&
        read_own_journal(journal_path, first_id_path, second_id_path, j) && journal_files_match(j, first, second)) {
      put_pair_right(journal_path, j, first, second, r);
    } else {
      r.left_alone.push_back(from_utf8(journal_path));
    }
  }
  if (!r.left_alone.empty()) return r;  // its files stay as they are
  // The journal lies beside the second file.
  if (folder_of(first) == folder_of(second)) {
    remove_leftover_temporaries(folder_of(first), {name_of(first), name_of(second)});
  } else {
    remove_leftover_temporaries(folder_of(first), {name_of(first)});
    remove_leftover_temporaries(folder_of(second), {name_of(second)});
  }
  return r;
}

text_t interrupted_pair_text(const pair_recovery_result& r, text_view document, text_view first_kind,
                             text_view second_kind) {
  text_t t;
  if (r.outcome == pair_recovery::finished || r.outcome == pair_recovery::undone ||
      r.outcome == pair_recovery::failed) {
    t = u"A save of the " + text_t(document) + u" was interrupted before it ended:\n" + r.second_target + u"\n\n";
  }
  switch (r.outcome) {
    case pair_recovery::finished:
      t += u"Both of its new files had been written, so the save is finished now: the " + text_t(second_kind) +
           u" and " + text_t(first_kind) + u" files on disk are the saved ones.";
      break;
    case pair_recovery::undone:
      t += u"The save is undone: the " + text_t(second_kind) + u" and " + text_t(first_kind) +
           u" files on disk are the pair as it was before that save.";
      break;
    case pair_recovery::failed:
      t += u"It could not be put right: the " + text_t(first_kind) + u" file is the new one:\n" + r.first_target +
           u"\n\nwhile the " + text_t(second_kind) + u" file is the old one.";
      if (!r.first_backup.empty()) t += u" The old " + text_t(first_kind) + u" file is kept as:\n" + r.first_backup;
      break;
    case pair_recovery::none:
    case pair_recovery::gave_up: break;
  }
  if (!r.left_alone.empty()) {
    if (!t.empty()) t += u"\n\n";
    t += r.left_alone.size() == 1 ? u"A file beside the " + text_t(document) +
                                        u" looks like the journal of an interrupted save, but it is not one that "
                                        u"this program wrote for this " + text_t(document) + u":\n"
                                  : u"Files beside the " + text_t(document) +
                                        u" look like journals of interrupted saves, but none is one that this program "
                                        u"wrote for this " + text_t(document) + u":\n";
    constexpr size_t kNamed = 5;
    for (size_t i = 0; i < r.left_alone.size() && i < kNamed; ++i) t += r.left_alone[i] + u"\n";
    if (r.left_alone.size() > kNamed)
      t += u"... (" + from_utf8(std::to_string(r.left_alone.size() - kNamed)) + u" more)\n";
    t += r.left_alone.size() == 1 ? u"\nIt was left alone, and so was every file it names: the "
                                  : u"\nThey were left alone, and so was every file they name: the ";
    t += text_t(document) + u" is as it stands on disk.";
  }
  return t;
}

// ---- The start of a pair save or load -----------------------------------------------------

pair_save_start begin_pair_save(pair_turn& turn, text_view first_target, text_view second_target,
                                const file_identities& on_disk, long_job& job, long_job_host& host,
                                text_view document, text_view first_kind, text_view second_kind) {
  const text_t text = job.text();
  pair_turn_wait wait(host, document, &job);
  if (!turn.take(second_target, std::ref(wait))) return pair_save_start::gave_up;
  job.set_text(text);
  // A killed save's backup must not be lost, and what it leaves on disk is
  // what the question below looks at.
  const pair_recovery_result recovered = recover_interrupted_pair(first_target, second_target, turn);
  if (recovered.worth_telling())
    host.message_box(u"Warning!", interrupted_pair_text(recovered, document, first_kind, second_kind), BOX_WARNING);
  return overwrite_agreed(on_disk, {second_target, first_target}, host) ? pair_save_start::go
                                                                         : pair_save_start::declined;
}

pair_recovery_result begin_pair_load(text_view first_target, text_view second_target, long_job_host& host,
                                     text_view document, text_view first_kind, text_view second_kind) {
  pair_turn turn;
  pair_turn_wait wait(host, document);
  pair_recovery_result r = recover_interrupted_pair(first_target, second_target, turn, std::ref(wait));
  // A recovery that failed is the load's own message (an error).
  if (r.worth_telling() && r.outcome != pair_recovery::failed)
    host.message_box(u"Warning!", interrupted_pair_text(r, document, first_kind, second_kind), BOX_WARNING);
  return r;
}
