// What a file on disk was when a document last matched it, so that a save
// can tell whether another program changed or removed it since: the save
// flows ask before they overwrite such a file.
//
// A file is known by its device, inode, size and modification time (in
// nanoseconds), taken with stat (a link is followed, as the atomic writer
// follows it). A load takes them before it reads, so a change made during
// the read is still seen as a change; a save takes them after its rename.
#pragma once

#include "common/long_job.h"
#include "common/text.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

struct file_identity {
  enum class kind : uint8_t { missing, file, other };  // other: a folder, a device, ...
  kind type = kind::missing;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;
};

// The file at path now (missing when it cannot be stat'ed).
file_identity file_identity_of(text_view path);
// True when now is not the file then was: gone, replaced by another file or
// a folder, resized, or written (its modification time moved either way).
bool file_identity_changed(const file_identity& then, const file_identity& now);

// The files a document was loaded from or last saved to (a dictionary's .dic
// and .aff, a thesaurus's .dat and .idx), each with its identity then.
class file_identities {
 public:
  file_identities() = default;
  // Takes the identity of each path now.
  file_identities(std::initializer_list<text_view> paths);

  // Adds path with its identity now.
  void add(text_view path);
  bool empty() const { return files_.empty(); }
  // Of targets, the paths known here whose file changed or vanished since,
  // in the order given. A path not known here (Save As to another name) is
  // never named.
  std::vector<text_t> changed_on_disk(std::initializer_list<text_view> targets) const;

 private:
  std::vector<std::pair<text_t, file_identity>> files_;
};

// The question before such a save: "<file> was changed on disk since it was
// opened.\n\nOverwrite?", a pair naming both files ("<a> and <b> were ...").
text_t changed_on_disk_question(const std::vector<text_t>& paths);

// Before a save over targets: true to go on. When a file of targets that
// on_disk knows changed or vanished since, asks changed_on_disk_question
// through host with No as the default (a box closed without an answer is
// No); only Yes goes on.
bool overwrite_agreed(const file_identities& on_disk, std::initializer_list<text_view> targets, long_job_host& host);
