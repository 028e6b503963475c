// Saves of a pair of files (a .dic and its .aff, a .dat and its .idx): the
// turn each save takes, the two files replaced as one through a journal, and
// the recovery of a save that was killed between its two renames.
//
// A journal is data, never an order: the recovery acts on one only when it
// is the pair's own (written by this user for exactly these two files, every
// name in it one that a save makes beside its file, every file it names
// still the one it recorded). Any other is left alone, and so is every file
// it names; the user is told.
#pragma once

#include "common/file.h"
#include "common/file_identity.h"
#include "common/long_job.h"

#include <functional>
#include <memory>
#include <vector>

// ---- Turns -----------------------------------------------------------------------

// Saves of one pair take turns: a save holds its pair's turn from before it
// looks at the files on disk until its journal is gone, and the recovery of
// an interrupted save takes the same turn, so that it never acts on a save
// that is still running. The turn is an flock on the folder that holds the
// pair's second file (where its journal lies): a renamed file cannot take it
// away, and a killed save's turn ends with its process. A folder where no
// lock can be taken (a file system without locks, a folder that cannot be
// opened) gives the turn at once, without a lock: the save goes on as alone.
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
  void release();

 private:
  int fd_ = -1;
  bool taken_ = false;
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
// backup (a hard link beside it named "<name>.old", else a copy) until
// second has landed too, and put back when second cannot land. So the old
// files are never lost, even when two steps fail; the result says what is
// on disk. The caller holds the pair's turn.
//
// Before the first rename a journal ".<second's name>.saving" and 8 hex
// digits beside second's target names both targets, their new temporaries,
// the backup and the identities of those files; it goes, with the backup,
// once both have landed. A save killed on the way leaves it, and
// recover_interrupted_pair (the pair's next load or save) puts the pair
// right from it.
struct file_pair_result {
  bool ok = false;
  int failed = 0;  // 1 or 2: whose write, backup or replacement failed
  // Only after a double fault: first's target holds the new file, and its old
  // file is kept under first_backup ("" when there was none); the journal
  // stays, so the pair's next load puts the old first file back.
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

// What recover_interrupted_pair found and did.
enum class pair_recovery : int {
  none,      // no interrupted save of the pair, or one that had replaced nothing
  finished,  // both new files were complete: the saved pair is on disk now
  undone,    // the new first file is gone again: the old pair is on disk
  failed,    // it could not be put right: first is new, second old (first_backup the old first)
  gave_up,   // the user gave up waiting for a save of the pair that is running
};
struct pair_recovery_result {
  pair_recovery outcome = pair_recovery::none;
  text_t first_target;
  text_t second_target;
  text_t first_backup;
  // Journals beside the pair that are not its own (another pair's or
  // folder's, another user's, of an older format, damaged): left alone,
  // with every file they name.
  std::vector<text_t> left_alone;
  // Something to tell the user: interrupted_pair_text says it.
  bool worth_telling() const {
    return outcome == pair_recovery::finished || outcome == pair_recovery::undone ||
           outcome == pair_recovery::failed || !left_alone.empty();
  }
};
// Puts right a pair whose save was interrupted, from the pair's own journal:
// the new pair when both new files are still there, else the old one; then
// removes the journal, the backup and the temporaries that earlier saves of
// either file left. It acts under the pair's turn: a caller that holds it
// passes it; otherwise the turn is taken only when a journal lies beside the
// pair (keep_waiting as for pair_turn::take) and kept in turn.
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
// The start of a pair load: puts right an interrupted save of the pair
// (waiting, on a job of its own, while a save of it runs) and tells through
// the host what it found. The result says what happened (failed: the pair
// cannot be read as a whole; gave_up: Escape while waiting).
pair_recovery_result begin_pair_load(text_view first_target, text_view second_target, long_job_host& host,
                                     text_view document, text_view first_kind, text_view second_kind);
