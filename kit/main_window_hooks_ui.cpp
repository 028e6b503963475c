/*
 * Reads and writes the tab builders and end-of-build steps kept in the main window's context, and
 * takes the shown tab from the tab panel's gadget state. The nine list-navigation shortcuts are
 * added or removed as one set, and a global flag records which was done last.
 */
#include "kit/main_window_hooks_ui.h"

#include "gui/gui.h"
#include "kit/ids.h"

int list_shortcuts_active = 0;

void set_main_tab_builder(main_window_context& window, const document_kind& kind, main_tab_builder build) {
  // A kind whose tab is negative or not below TAB_COUNT gets no builder and no error; the check
  // keeps the array index in range.
  if (kind.tab >= 0 && kind.tab < TAB_COUNT) window.tab_builders[static_cast<size_t>(kind.tab)] = std::move(build);
}

void build_main_tab(const main_window_context& window, int tab, const main_tab_layout& layout) {
  if (tab < 0 || tab >= TAB_COUNT) return;
  // An empty std::function tests false, so a tab never given a builder stays blank instead of
  // throwing bad_function_call.
  if (const main_tab_builder& build = window.tab_builders[static_cast<size_t>(tab)]) build(layout);
}

document_kind* shown_document_kind(document_kinds& kinds) { return kinds.of_tab(gadget_get_state(MAIN_TAB_PANEL)); }
const document_kind* shown_document_kind(const document_kinds& kinds) {
  return kinds.of_tab(gadget_get_state(MAIN_TAB_PANEL));
}
// The tab >= 0 test keeps a kind without a tab from matching a negative panel state.
bool document_kind_shown(const document_kind& kind) { return kind.tab >= 0 && gadget_get_state(MAIN_TAB_PANEL) == kind.tab; }

void set_main_window_build_step(main_window_context& window, std::string_view owner, std::function<void()> step) {
  window.build_steps.set(owner, std::move(step));
}

void run_main_window_build_steps(const main_window_context& window) { window.build_steps.run(); }

void install_list_shortcuts() {
  shortcut_add(MAIN_WINDOW, KEY_DELETE, SHORTCUT_DELETE);
  shortcut_add(MAIN_WINDOW, KEY_RETURN, SHORTCUT_RETURN);
  shortcut_add(MAIN_WINDOW, KEY_UP, SHORTCUT_UP);
  shortcut_add(MAIN_WINDOW, KEY_DOWN, SHORTCUT_DOWN);
  shortcut_add(MAIN_WINDOW, KEY_PAGE_UP, SHORTCUT_PAGE_UP);
  shortcut_add(MAIN_WINDOW, KEY_PAGE_DOWN, SHORTCUT_PAGE_DOWN);
  shortcut_add(MAIN_WINDOW, KEY_HOME, SHORTCUT_HOME);
  shortcut_add(MAIN_WINDOW, KEY_END, SHORTCUT_END);
  shortcut_add(MAIN_WINDOW, key_ctrl('A'), SHORTCUT_SELECT_ADD);
  list_shortcuts_active = 1;
}

void remove_list_shortcuts() {
  // The same keys install_list_shortcuts adds; the two lists must be changed together.
  for (int key : {KEY_DELETE, KEY_RETURN, KEY_UP, KEY_DOWN, KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_HOME, KEY_END,
                  key_ctrl('A')}) {
    shortcut_remove(MAIN_WINDOW, key);
  }
  list_shortcuts_active = 0;
}
