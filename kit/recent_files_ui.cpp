/*
 * Keeps the main window's file-name and folder labels and its recent-files menu items in step with
 * the recent-file lists held in the window context. A new path goes through
 * update_recent_files_for_tab, which reads the log, changes one list and writes the log back; then
 * refresh_recent_files_menu redraws the ten items from the list of the tab now shown. A failed log
 * write shows an error, but the menu is still refreshed from the lists in memory. Labels and menu
 * items are only written when their text or state differs.
 */
#include "kit/recent_files_ui.h"

#include "common/format.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

void update_file_labels(const document_kind& kind) {
  // A kind with no path function counts as having no file, so both labels show their "n/a" form.
  const text_t path = kind.path ? kind.path() : text_t();
  set_gadget_text_if_changed(kind.file_label, get_file_part_or_na(path));
  set_gadget_text_if_changed(kind.folder_label, get_path_part_or_default(path, u"n/a"));
}

}  // namespace

void update_tab_file_labels(const document_kind& kind) { update_file_labels(kind); }

void update_all_file_labels(const main_window_context& window) {
  for (const document_kind* kind : window.kinds.all()) update_file_labels(*kind);
}

text_t recent_file_of_tab(const document_kind& kind, int64_t n) {
  // A kind that belongs to no main window has no lists, so every entry of it is "".
  return kind.window ? recent_file_entry(kind.window->recent_files, kind.recent_list, n) : text_t();
}

void update_recent_files(main_window_context& window, text_view path) {
  const document_kind* kind = shown_document_kind(window.kinds);
  // With no tab shown, -1 is passed: no list changes, but the log is still read and written back,
  // or created when missing.
  if (!update_recent_files_for_tab(window.recent_files, path, kind ? kind->recent_list : -1))
    show_error(recent_files_log_failure_text());
  refresh_recent_files_menu(window);
}

void document_file_known(const document_kind& kind, const text_t& path) {
  if (!kind.window) return;
  update_file_labels(kind);
  // The labels are refreshed before the log update, so they show the new file even when the log
  // cannot be written.
  if (!update_recent_files_for_tab(kind.window->recent_files, path, kind.recent_list))
    show_error(recent_files_log_failure_text());
  refresh_recent_files_menu(*kind.window);
}

void refresh_recent_files_menu(const main_window_context& window) {
  const document_kind* kind = shown_document_kind(window.kinds);
  if (!kind) return;
  for (int n = 1; n <= RECENT_LIST_LENGTH; ++n) {
    const text_t entry = recent_file_of_tab(*kind, n);
    // For example, n 3 is item MENU_RECENT_FIRST + 2 with the text "3: " followed by the list's
    // third entry.
    const int id = MENU_RECENT_FIRST + n - 1;
    const text_t text = string_from_int(n) + u": " + entry;
    // Only touch the menu when something differs: this runs on every pass.
    // A path is shown as it is: its "&" or TAB is no mnemonic or shortcut.
    if (menu_get_item_text(MAIN_MENU, id) != text) menu_set_item_plain_text(MAIN_MENU, id, text);
    // An empty slot still shows its "n: " prefix but cannot be chosen.
    const int disabled = entry.empty() ? 1 : 0;
    if (menu_get_item_disabled(MAIN_MENU, id) != disabled) menu_set_item_disabled(MAIN_MENU, id, disabled);
  }
}
