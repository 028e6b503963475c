/*
 * Takes a stat snapshot of a path and compares snapshots to tell whether a file was removed,
 * replaced or rewritten since a document last matched it. file_identities stores one snapshot per
 * path; changed_on_disk stats each known target again and compares it with the stored one.
 * overwrite_agreed turns any changed targets into a single Yes/No question through the host.
 */
#include "common/file_identity.h"

#include <sys/stat.h>

#include <string>

file_identity file_identity_of(text_view path) {
  file_identity id;
  const std::string p = to_utf8(path);
  struct stat st;
  // An empty path or a failed stat leaves the default: kind missing, every field zero.
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return id;
  id.type = S_ISREG(st.st_mode) ? file_identity::kind::file : file_identity::kind::other;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.size = static_cast<int64_t>(st.st_size);
  // Seconds are scaled to nanoseconds and the nanosecond part is added, so 3 s and 250 ns give
  // 3000000250.
  id.modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec);
  return id;
}

bool file_identity_changed(const file_identity& then, const file_identity& now) {
  if (then.type != now.type) return true;
  // Missing then and now is no change; their zero fields are not compared.
  if (now.type == file_identity::kind::missing) return false;
  return then.device != now.device || then.inode != now.inode || then.size != now.size ||
         then.modified_ns != now.modified_ns;
}

file_identities::file_identities(std::initializer_list<text_view> paths) {
  for (text_view p : paths) add(p);
}

void file_identities::add(text_view path) { files_.emplace_back(text_t(path), file_identity_of(path)); }

std::vector<text_t> file_identities::changed_on_disk(std::initializer_list<text_view> targets) const {
  std::vector<text_t> changed;
  for (text_view target : targets) {
    for (const auto& [path, then] : files_) {
      // The break names a target once, even when it was added twice.
      if (path == target && file_identity_changed(then, file_identity_of(target))) {
        changed.emplace_back(target);
        break;
      }
    }
  }
  return changed;
}

text_t changed_on_disk_question(const std::vector<text_t>& paths) {
  if (paths.empty()) return {};
  if (paths.size() == 1) return paths[0] + u" was changed on disk since it was opened.\n\nOverwrite?";
  text_t names;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Three names give "a, b and c".
    if (i > 0) names += i + 1 == paths.size() ? u" and " : u", ";
    names += paths[i];
  }
  return names + u" were changed on disk since they were opened.\n\nOverwrite?";
}

bool overwrite_agreed(const file_identities& on_disk, std::initializer_list<text_view> targets, long_job_host& host) {
  const std::vector<text_t> changed = on_disk.changed_on_disk(targets);
  return changed.empty() || host.message_box(u"Warning!", changed_on_disk_question(changed),
                                             BOX_YES_NO | BOX_WARNING | BOX_DEFAULT_NO) == BOX_ANSWER_YES;
}
