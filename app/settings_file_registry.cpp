/*
 * Keeps the main window's list of settings-file registrations. Registering replaces an entry by
 * name or appends a new one, and start-up walks the list in order to reset or read each one.
 */
#include "app/settings_file_registry.h"

#include "kit/settings_files.h"

void register_settings_file(main_window_context& window, settings_file_registration file) {
  for (settings_file_registration& f : window.settings_files) {
    // Nameless registrations never match, so each one is appended.
    if (!file.name.empty() && f.name == file.name) {
      f = std::move(file);
      return;
    }
  }
  window.settings_files.push_back(std::move(file));
}

void reset_registered_settings(const main_window_context& window) {
  for (const settings_file_registration& f : window.settings_files)
    if (f.reset) f.reset();
}

void read_registered_settings(const main_window_context& window, std::vector<text_t>& oversized) {
  for (const settings_file_registration& f : window.settings_files) {
    if (!f.read) continue;
    // A nameless entry has no path, so its reader gets an empty path.
    if (f.name.empty()) {
      f.read(text_t());
      continue;
    }
    const text_t path = settings_file_path(f.name);
    // An oversized file is read as missing: its reader gets an empty path.
    f.read(settings_file_refused(path, oversized) ? text_t() : path);
  }
}
