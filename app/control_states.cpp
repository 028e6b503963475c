/*
 * Works out which main-window gadgets and menu items are enabled, and lists the controls that are
 * switched off during long jobs. compute_control_states builds a new list of number and enabled
 * pairs. Each tab's list and editing controls are on, undo and redo follow each tab, and the
 * AutoText and LanguageTool row buttons are off. Save and refresh follow the input, and then there
 * is one menu entry for each registered tool. main_command_gadgets and main_command_menu_items are
 * each built once, on the first call, and returned by reference.
 */
#include "app/control_states.h"

#include "app/command_table.h"

#include "kit/ids.h"

namespace {

// Both ends are inclusive, so first 5 and last 7 add 5, 6 and 7; if first is greater than last,
// nothing is added.
void add_range(std::vector<control_state>& out, int first, int last, bool enabled) {
  for (int n = first; n <= last; ++n) out.push_back({n, enabled});
}

void add(std::vector<control_state>& out, std::initializer_list<int> numbers, bool enabled) {
  for (int n : numbers) out.push_back({n, enabled});
}

}  // namespace

main_control_states compute_control_states(const main_controls_input& in, const tool_registry& tools) {
  main_control_states s;
  auto& g = s.gadgets;
  g.reserve(200);
  add(g, {MAIN_TAB_PANEL, TOOLBAR_OPEN}, true);

  add(g, {DICTIONARY_LIST, DICTIONARY_SCROLL, AFF_EDITOR}, true);
  add_range(g, DICTIONARY_ADD, DICTIONARY_GOTO, true);
  // undo_available and redo_available are indexed by the tab constant, one entry per tab.
  g.push_back({DICTIONARY_UNDO, in.undo_available[TAB_DICTIONARY]});
  g.push_back({DICTIONARY_REDO, in.redo_available[TAB_DICTIONARY]});
  add_range(g, DICTIONARY_GO_BOTTOM, AFF_GO_TOP, true);

  add(g, {THESAURUS_LIST, THESAURUS_SCROLL}, true);
  add_range(g, THESAURUS_ADD, THESAURUS_GOTO, true);
  g.push_back({THESAURUS_UNDO, in.undo_available[TAB_THESAURUS]});
  g.push_back({THESAURUS_REDO, in.redo_available[TAB_THESAURUS]});
  add(g, {THESAURUS_GO_BOTTOM, THESAURUS_GO_TOP}, true);

  add(g, {HYPHENATION_LIST, HYPHENATION_SCROLL, HYPHENATION_EDITOR, HYPHENATION_RESULTS, HYPHENATION_CLEAR,
          HYPHENATION_EDITOR_GO_BOTTOM, HYPHENATION_EDITOR_GO_TOP, HYPHENATION_UPDATE, HYPHENATION_WORD_FIELD,
          HYPHENATION_HYPHENATE, HYPHENATION_FIND, HYPHENATION_GOTO, HYPHENATION_GO_BOTTOM, HYPHENATION_GO_TOP},
      true);

  add(g, {AUTOCORRECT_LIST, AUTOCORRECT_SCROLL}, true);
  add_range(g, AUTOCORRECT_ADD, AUTOCORRECT_GOTO, true);
  g.push_back({AUTOCORRECT_UNDO, in.undo_available[TAB_AUTOCORRECT]});
  g.push_back({AUTOCORRECT_REDO, in.redo_available[TAB_AUTOCORRECT]});
  add(g, {AUTOCORRECT_GO_BOTTOM, AUTOCORRECT_GO_TOP}, true);

  // The AutoText and LanguageTool tabs are read only: their buttons stay off.
  add(g, {AUTOTEXT_LIST, AUTOTEXT_SCROLL, AUTOTEXT_VIEW}, true);
  // Disables LIST_ROW_BUTTONS numbers starting at the first row button; for example, 4 buttons
  // starting at 300 disables 300 to 303.
  add_range(g, AUTOTEXT_FIRST_ROW_BUTTON, AUTOTEXT_FIRST_ROW_BUTTON + LIST_ROW_BUTTONS - 1, false);
  add_range(g, AUTOTEXT_CANCEL, AUTOTEXT_VIEW_GO_TOP, false);
  add(g, {GRAMMAR_LIST, GRAMMAR_SCROLL, GRAMMAR_VIEW, GRAMMAR_CATEGORY_LIST}, true);
  add_range(g, GRAMMAR_FIRST_ROW_BUTTON, GRAMMAR_FIRST_ROW_BUTTON + LIST_ROW_BUTTONS - 1, false);

  const bool savable = in.savable;
  g.push_back({TOOLBAR_SAVE, savable});
  g.push_back({TOOLBAR_SAVE_AS, savable});
  // A tab outside 0 to TAB_COUNT-1 counts as having no file, which keeps the refresh button off
  // and avoids reading outside no_file.
  const bool no_file = in.tab >= 0 && in.tab < TAB_COUNT ? in.no_file[static_cast<size_t>(in.tab)] : true;
  g.push_back({TOOLBAR_OPEN_REFRESH, !no_file});

  auto& m = s.menu_items;
  m.reserve(100);
  // Each registered tool's menu item is enabled according to the shown tab and whether the
  // document can be saved.
  for (const tool_registration& tool : tools.tools()) {
    m.push_back({tool.menu_item, tool_enabled_now(tool, in.tab, savable)});
  }
  return s;
}

const std::vector<int>& main_command_gadgets() {
  // A function-local static, so the list is built on the first call and shared by every later
  // call.
  static const std::vector<int> gadgets = [] {
    std::vector<int> v{MAIN_TAB_PANEL};
    // Each pair is an inclusive range of gadget numbers; the last pair covers the toolbar from
    // open to save-as.
    const int ranges[][2] = {{124, 144}, {160, 176}, {185, 188}, {190, 199}, {221, 237}, {245, 262},
                             {278, 287}, {288, 302}, {317, 322}, {TOOLBAR_OPEN, TOOLBAR_SAVE_AS}};
    for (const auto& [first, last] : ranges) {
      for (int n = first; n <= last; ++n) v.push_back(n);
    }
    return v;
  }();
  return gadgets;
}

const std::vector<int>& main_command_menu_items() {
  static const std::vector<int> items = [] {
    std::vector<int> v;
    // Titles, separators and submenu lines carry no number, and the recent slots set
    // off_during_jobs to false, so only the other items are switched off during jobs.
    for (const menu_command& c : main_menu_lines) {
      if (c.has_id() && c.off_during_jobs) v.push_back(c.id);
    }
    return v;
  }();
  return items;
}
