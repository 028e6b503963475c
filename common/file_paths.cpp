// Files by path, folder listings and the program's own paths.
#include "common/file.h"

#include "common/file_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <unordered_map>

using namespace file_internal;

// ---- By path -------------------------------------------------------------------

int64_t file_size_by_path(text_view path) {
  // Gives -1 when the path is empty or cannot be stat'ed, -2 when it names a folder, and otherwise
  // the size in bytes; stat follows links, so a link reports its target.
  std::string p = to_utf8(path);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return -1;
  if (S_ISDIR(st.st_mode)) return -2;
  return st.st_size;
}

// Identical text counts as the same file without touching the disk; otherwise both paths must
// exist and share device and inode, so two hard links to one file also match.
bool file_same_by_path(text_view a, text_view b) {
  if (a == b) return true;
  std::string pa = to_utf8(a), pb = to_utf8(b);
  struct stat sa, sb;
  return !pa.empty() && !pb.empty() && ::stat(pa.c_str(), &sa) == 0 && ::stat(pb.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int file_delete(text_view path) {
  std::string p = to_utf8(path);
  // Returns 1 only when the unlink succeeded, 0 for an empty path or any failure.
  return !p.empty() && ::unlink(p.c_str()) == 0 ? 1 : 0;
}

int dir_create(text_view path) {
  std::string p = to_utf8(path);
  // Mode 0700 lets only the owner into the new folder.
  return !p.empty() && ::mkdir(p.c_str(), 0700) == 0 ? 1 : 0;
}

// ---- Listings --------------------------------------------------------------------

namespace {

// One open folder listing and its current entry; type is 1 for a regular file, 2 for a folder and
// 0 for anything else or a failed stat, and a folder's size is -2, as in file_size_by_path.
struct listing {
  DIR* dir = nullptr;
  std::string folder;  // with a trailing "/"
  std::string pattern;
  std::string name;
  int type = 0;
  int64_t size = 0;
  bool have_entry = false;
  bool stat_done = false;

  listing() = default;
  listing(const listing&) = delete;
  listing& operator=(const listing&) = delete;
  ~listing() {
    if (dir) ::closedir(dir);
  }

  // Stats the current entry at most once, and only when its type or size is asked for.
  void look_up() {
    if (stat_done) return;
    stat_done = true;
    struct stat st;
    if (::stat((folder + name).c_str(), &st) != 0) {
      type = 0;
      size = 0;
    } else if (S_ISDIR(st.st_mode)) {
      type = 2;
      size = -2;
    } else {
      type = S_ISREG(st.st_mode) ? 1 : 0;
      size = st.st_size;
    }
  }
};

std::unordered_map<int, std::unique_ptr<listing>>& listings() {
  static std::unordered_map<int, std::unique_ptr<listing>> all;
  return all;
}

// Null unless the listing has a current entry, so name, type and size give empty or 0 before the
// first dir_next_entry and after the last.
listing* find_listing(int n) {
  auto it = listings().find(n);
  return it == listings().end() || !it->second->have_entry ? nullptr : it->second.get();
}

}  // namespace

// Any listing already under number n is closed first; an empty folder means ".", and an empty
// wildcard means "*".
int dir_open_listing(int n, text_view directory, text_view wildcard) {
  dir_close_listing(n);
  std::string folder = to_utf8(directory);
  if (folder.empty()) folder = ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  auto l = std::make_unique<listing>();
  l->dir = dir;
  if (folder.back() != '/') folder += '/';
  l->folder = folder;
  l->pattern = wildcard.empty() ? std::string("*") : to_utf8(wildcard);
  listings()[n] = std::move(l);
  return 1;
}

int dir_next_entry(int n) {
  auto it = listings().find(n);
  if (it == listings().end() || !it->second->dir) return 0;
  listing& l = *it->second;
  // Cleared first so that, once readdir runs out, the entry queries stop returning the last entry.
  l.have_entry = false;
  while (struct dirent* e = ::readdir(l.dir)) {
    // With no flags a leading dot is not special, so "*" also lists "." and "..".
    if (::fnmatch(l.pattern.c_str(), e->d_name, 0) != 0) continue;
    l.name = e->d_name;
    l.have_entry = true;
    l.stat_done = false;
    // A folder reported by readdir needs no stat; any other d_type, including unknown, is left to
    // look_up.
    if (e->d_type == DT_DIR) {
      l.type = 2;
      l.size = -2;
      l.stat_done = true;
    }
    return 1;
  }
  return 0;
}

text_t dir_entry_name(int n) {
  listing* l = find_listing(n);
  return l ? from_utf8(l->name) : text_t();
}

int dir_entry_type(int n) {
  listing* l = find_listing(n);
  if (!l) return 0;
  l->look_up();
  return l->type;
}

int64_t dir_entry_size(int n) {
  listing* l = find_listing(n);
  if (!l) return 0;
  l->look_up();
  return l->size;
}

void dir_close_listing(int n) {
  // -1 closes every listing at once.
  if (n == -1) {
    listings().clear();
  } else {
    listings().erase(n);
  }
}

// ---- Paths -------------------------------------------------------------------------

text_t program_executable_path() {
  std::string buf(PATH_MAX, '\0');
  ssize_t got = ::readlink("/proc/self/exe", buf.data(), buf.size());
  // readlink does not add a terminator, and a result that fills the whole buffer may be cut short,
  // so only a shorter one is used.
  if (got > 0 && static_cast<size_t>(got) < buf.size()) return from_utf8(std::string_view(buf.data(), static_cast<size_t>(got)));
  // Else the first command-line argument.
  int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text_t();
  got = read_some(fd, buf.data(), buf.size());
  ::close(fd);
  if (got <= 0) return text_t();
  return from_utf8(std::string_view(buf.data(), static_cast<size_t>(got)));  // stops at the first zero
}

text_t dir_current() {
  std::string buf(PATH_MAX, '\0');
  if (!::getcwd(buf.data(), buf.size())) return text_t();
  std::string cwd(buf.c_str());
  // Gives the folder a trailing "/" so names can be appended directly; "/" itself stays as it is.
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return from_utf8(cwd);
}

text_t dir_temporary() { return u"/tmp/"; }
