// Saves of a pair of files (a .dic and its .aff, a .dat and its .idx): the
// turn each save takes, the two files replaced as one through a journal,
// the recovery of a save that was killed between its two renames, and loads
// that read one save's whole pair.
//
// A journal is data, never an order: the recovery acts on one only when it
// is the pair's own (written by this user for exactly these two files, every
// name in it one that a save makes beside its file), and then only on the
// state its own save left, every file proven by what it holds. Any other is
// left alone, and so is every file it names; the user is told.
#pragma once

#include "common/file.h"
#include "common/file_identity.h"
#include "common/long_job.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---- Turns -----------------------------------------------------------------------

// Saves of one pair take turns: a save holds its pair's turn from before it
// looks at the files on disk until its journal is gone, and the recovery of
// an interrupted save takes the same turn, so that it never acts on a save
// that is still running. The turn is the pair's own, never its folder's: a
// save of another pair beside it goes on whatever this one shows.
//
// It is two locks, and no one who cannot write the pair can hold either:
// one in the user's own runtime folder (named after the folder's device and
// inode and the second file's name, so a renamed folder keeps it), which
// keeps this user's saves apart on any disk; and a lock file beside the
// pair's second file, ".<name>.turn", that only those who may write the
// pair can open, which keeps the saves of every user who can write it
// apart. The lock file is removed by the save that holds it last. One that
// someone else put there, or that cannot be locked (a disk that takes no
// locks), is passed by: the first lock still holds. A killed save's turn
// ends with its process.
class pair_turn {
 public:
  pair_turn() = default;
  ~pair_turn() { release(); }
  pair_turn(const pair_turn&) = delete;
  pair_turn& operator=(const pair_turn&) = delete;

  // Takes the turn of the pair whose second file is second_target (a link
  // there is resolved as a save resolves it). While another save holds it,
  // keep_waiting runs between looks: false gives up, and take returns false.
  bool take(text_view second_target, const std::function<bool()>& keep_waiting = {});
  bool taken() const { return taken_; }
  // False when the disk refused the lock beside the pair and the user's own
  // could not be taken either: nothing keeps two saves of the pair apart.
  bool kept_apart() const { return user_fd_ >= 0 || pair_fd_ >= 0 || !locks_refused_; }
  void release();

 private:
  int user_fd_ = -1;
  int pair_fd_ = -1;
  std::string pair_lock_;  // the lock file beside the pair, while pair_fd_ holds it
  bool taken_ = false;
  bool locks_refused_ = false;
};

// The wait for a turn shown on a job: on the job given, or on a job of its
// own that starts only once there is something to wait for. Escape asks, as
// in any job, and Yes gives up. Pass it (by std::ref) as keep_waiting.
class pair_turn_wait {
 public:
  pair_turn_wait(long_job_host& host, text_view document, long_job* running = nullptr);
  ~pair_turn_wait();
  bool operator()();

 private:
  long_job_host& host_;
  text_t text_;
  long_job* running_;
  std::unique_ptr<long_job> own_;
  bool shown_ = false;
};

// ---- Replacing two files as one -----------------------------------------------------

// Two files saved as one: both temporaries are checked and synced before
// anything is replaced; the old file under first's target is kept as a
// backup (a hard link beside it named "<name>.old", or .oldN where that is
// taken, else a copy) until second has landed too, and put back when second
// cannot land. So the old files are never lost, even when two steps fail;
// the result says what is on disk. The caller holds the pair's turn.
//
// Before the first rename a journal ".<second's name>.saving" and 8 hex
// digits beside second's target records the save: the two targets' names,
// their temporaries' and the backup's, and what each file the save replaces
// and each file it writes holds (its size and a hash of its bytes, with its
// device, inode, owner and modification time as a quick first look). It is
// named only once whole, and goes, with the backup, once both have landed.
// A save killed on the way leaves it, and recover_interrupted_pair (the
// pair's next load or save) puts the pair right from it.
struct file_pair_result {
  bool ok = false;
  int failed = 0;  // 1 or 2: whose write, backup or replacement failed
  // Only after a double fault: first's target holds the new file, and its old
  // file is kept under first_backup ("" when there was none); the journal
  // stays where there was one, so the pair's next load puts it back.
  bool first_replaced = false;
  bool folder_synced = true;  // after ok: false when the folder could not be synced
  text_t first_target;
  text_t first_backup;
};
file_pair_result commit_file_pair(atomic_file& first, atomic_file& second);
// After a double fault (pair.first_replaced): the message that says what each
// name now holds, e.g. document "dictionary", first_kind ".aff", second_kind
// ".dic"; had_second tells whether second's target existed before the save.
text_t file_pair_double_fault_text(const file_pair_result& pair, text_view second_target, bool had_second,
                                   text_view document, text_view first_kind, text_view second_kind);

// ---- Recovery -----------------------------------------------------------------------

// What recover_interrupted_pair found and did. A journal acts only on the
// state its own save leaves, each file proven by what it holds: it finishes
// the save while the second file is still the one the save was replacing
// and its new second file is there, and undoes it while the first file is
// the one the save wrote and the backup is there.
enum class pair_recovery : int {
  none,      // no interrupted save of the pair, or one that had replaced nothing
  finished,  // both new files were complete: the saved pair is on disk now
  undone,    // the new first file is gone again: the old pair is on disk
  mixed,     // the files to put it right are gone: first is from the save, second from before it
  failed,    // a rename failed: first is new, second old; the journal stays for the next open
  gave_up,   // the user gave up waiting for a save of the pair that is running
};
struct pair_recovery_result {
  pair_recovery outcome = pair_recovery::none;
  text_t first_target;
  text_t second_target;
  text_t journal;       // the journal acted on
  text_t first_backup;  // after mixed or failed: the old first file, where it still is
  // Journals beside the pair that are not its own (another pair's, another
  // user's, of an older format, damaged): left alone, with every file they
  // name.
  std::vector<text_t> left_alone;
  // The pair's own journals whose files changed since their save (another
  // program wrote the pair, or the user moved files away): left alone too.
  std::vector<text_t> out_of_date;
  // Something to tell the user: interrupted_pair_text says it.
  bool worth_telling() const {
    return (outcome != pair_recovery::none && outcome != pair_recovery::gave_up) || !left_alone.empty() ||
           !out_of_date.empty();
  }
};
// Puts right a pair whose save was interrupted, from the pair's own journal;
// then removes the journal, the backup and the temporaries that earlier
// saves of either file left. It acts under the pair's turn: a caller that
// holds it passes it; otherwise the turn is taken only when a journal lies
// beside the pair (keep_waiting as for pair_turn::take) and kept in turn.
pair_recovery_result recover_interrupted_pair(text_view first_target, text_view second_target, pair_turn& turn,
                                              const std::function<bool()>& keep_waiting = {});
// The message of a recovery that is worth telling, e.g. document
// "dictionary", first_kind ".aff", second_kind ".dic".
text_t interrupted_pair_text(const pair_recovery_result& r, text_view document, text_view first_kind,
                             text_view second_kind);

// ---- The start of a pair save -----------------------------------------------------------

enum class pair_save_start : int {
  go,        // the turn is held, and nothing on disk stops the save
  gave_up,   // Escape while waiting for another save of the pair
  declined,  // No to the question over files changed on disk
};
// What a save of a pair does before it writes, on its job: takes the pair's
// turn (the wait shown on job), puts right an interrupted save of the pair
// and tells through the host what it found, then asks before it overwrites
// a file that on_disk knows and another program changed or removed since
// (overwrite_agreed). Only go lets the save write; the turn stays held.
pair_save_start begin_pair_save(pair_turn& turn, text_view first_target, text_view second_target,
                                const file_identities& on_disk, long_job& job, long_job_host& host,
                                text_view document, text_view first_kind, text_view second_kind);

// ---- Loads -------------------------------------------------------------------------------

// The start of a pair load: puts right an interrupted save of the pair
// (waiting, on a job of its own, while a save of it runs) and tells through
// the host what it found, before anything asks about the files' contents.
// The result says what happened (gave_up: Escape while waiting); whatever
// it found, the pair can then be read as it stands.
pair_recovery_result begin_pair_load(text_view first_target, text_view second_target, long_job_host& host,
                                     text_view document, text_view first_kind, text_view second_kind);

// A load reads one save's whole pair, never one save's first file beside
// another's second: it reads both files without waiting for anyone, then
// looks whether a save of the pair replaced either of them meanwhile (their
// identities moved, or a journal lies beside them); if so it reads them
// again, and once more under the pair's turn, where no save can run.
//
//   pair_read reading(...);
//   do {
//     if (!reading.begin()) return gave_up;
//     read the first file; reading.between_files(); read the second;
//   } while (!reading.whole());
class pair_read {
 public:
  // recovered: what begin_pair_load found (the journals it told of are not
  // told of again).
  pair_read(text_view first_target, text_view second_target, const pair_recovery_result& recovered,
            long_job_host& host, text_view document, text_view first_kind, text_view second_kind);
  // False when the user gave up waiting for a save of the pair.
  bool begin();
  void between_files();
  // After both files were read: true when they are one whole pair.
  bool whole();

 private:
  text_t first_, second_;
  std::vector<text_t> told_;
  long_job_host& host_;
  text_t document_, first_kind_, second_kind_;
  pair_turn turn_;
  file_identity first_id_, second_id_;
  int reads_ = 0;
  bool wait_for_turn_ = false;
};
// Test seam: called by every pair load between its two files.
void pair_read_set_between_files_hook(std::function<void()> hook);
