#include "kit/base_folder.h"

#include "common/file.h"
#include "kit/identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

program_folders& the_folders() {
  static program_folders folders;
  return folders;
}

text_t with_slash(text_view folder) {
  text_t f(folder);
  if (!f.empty() && f.back() != u'/') f += u'/';
  return f;
}

text_t environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? from_utf8(value) : text_t();
}

bool can_write(text_view folder) { return access(to_utf8(folder).c_str(), W_OK | X_OK) == 0; }

// Nothing at all stands at the name (not even a link to nothing).
bool nothing_at(text_view path) {
  struct stat st;
  return ::lstat(to_utf8(path).c_str(), &st) != 0 && errno == ENOENT;
}

// Whether the program's own settings folder can be used: a folder that no
// one else steers (settings_folder_is_own) and that can be written, or
// nothing at its name while the program's folder can be written (it is
// then made and checked again).
bool settings_beside_writable(text_view base) {
  const text_t settings = text_t(base) + u"settings";
  if (nothing_at(settings)) return can_write(base.empty() ? text_view(u".") : base);
  return settings_folder_is_own(settings) && can_write(settings);
}

bool holds_manual(text_view folder) { return file_size_by_path(text_t(folder) + manual_file_name) > 0; }

// "/usr/local/bin/" -> "/usr/local/share/vocabrix/"; "" when base has no parent.
text_t installed_data_folder_of(text_view base) {
  if (base.size() < 2 || base.front() != u'/') return {};
  const text_t prefix = path_directory(base.substr(0, base.size() - 1));
  return prefix.empty() ? text_t() : prefix + installed_data_folder;
}

// Creates the folder and every missing parent (mode 0700 each).
void create_folder_path(text_view folder) {
  for (size_t slash = folder.find(u'/', 1); slash != text_view::npos; slash = folder.find(u'/', slash + 1)) {
    const text_t part(folder.substr(0, slash));
    if (file_size_by_path(part) == -1) dir_create(part);
  }
  if (!folder.empty() && folder.back() != u'/' && file_size_by_path(folder) == -1) dir_create(folder);
}

}  // namespace

bool settings_folder_is_own(text_view folder) {
  const std::string path = to_utf8(folder);
  struct stat named, reached;
  if (path.empty() || ::lstat(path.c_str(), &named) != 0 || ::stat(path.c_str(), &reached) != 0 ||
      !S_ISDIR(reached.st_mode))
    return false;
  const uid_t me = ::geteuid();
  // The kernel's protected links follow a link of the user's own; here the
  // folder is the program's own, so nobody else's link will do.
  if (S_ISLNK(named.st_mode) && named.st_uid != me) return false;
  return reached.st_uid == me && (reached.st_mode & S_IWOTH) == 0;
}

const text_t& base_folder() { return the_folders().base; }
const text_t& settings_folder() { return the_folders().settings; }
const text_t& custom_files_folder() { return the_folders().custom_files; }
const text_t& manual_folder() { return the_folders().manual; }

void set_base_folder(text_view folder) {
  const text_t base(folder);
  the_folders() = {.base = base, .settings = base + u"settings/", .custom_files = base, .manual = base};
}

program_folders choose_program_folders(text_view base, bool settings_writable, text_view config_home,
                                       text_view home) {
  program_folders f{.base = text_t(base), .settings = text_t(base) + u"settings/", .custom_files = text_t(base),
                    .manual = text_t(base)};
  // A relative $XDG_CONFIG_HOME is no valid one and counts as unset.
  text_t config = !config_home.empty() && config_home.front() == u'/' ? with_slash(config_home) : text_t();
  if (config.empty() && !home.empty() && home.front() == u'/') config = with_slash(home) + u".config/";
  // Without a home there is no better place: the settings then cannot be
  // written, which the settings reader and writers already take calmly.
  if (!settings_writable && !config.empty()) f.settings = f.custom_files = config + u"vocabrix/";
  if (!holds_manual(base)) {
    const text_t data = installed_data_folder_of(base);
    if (!data.empty() && holds_manual(data)) f.manual = data;
  }
  return f;
}

void find_base_folder_and_settings(text_view executable_path, text_view current_folder) {
  text_t folder = path_directory(executable_path);
  if (folder.empty()) folder = text_t(current_folder);
  folder = with_slash(folder);
  const text_t beside = folder + u"settings";
  bool beside_usable = settings_beside_writable(folder);
  // Made here (mkdir never follows a link), then checked again: another
  // user may have put a folder or a link there first.
  if (beside_usable && nothing_at(beside)) beside_usable = dir_create(beside) == 1 && settings_folder_is_own(beside);
  the_folders() = choose_program_folders(folder, beside_usable, environment("XDG_CONFIG_HOME"), environment("HOME"));
  const text_t& settings = settings_folder();
  if (settings != beside + u"/") create_folder_path(settings.substr(0, settings.size() - 1));
}
