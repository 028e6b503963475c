// Builds the main window. Every position follows the 1024 x 600 design
// plus the extra pixels of the chosen resolution.
#include "app/main_window.h"

#include "app/command_table.h"

#include "gui/gui.h"
#include "kit/identity.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/preferences.h"
#include "kit/window_helpers_ui.h"

#include <vector>

// Indexed by tab number: build_main_window reads main_tab_titles[tab] for tab 0 to TAB_COUNT - 1,
// so TAB_COUNT may not exceed six, and each title's position must match its tab.
const char16_t* const main_tab_titles[6] = {
    u"Dictionary (*.dic + *.aff)", u"Thesaurus (*.dat)",      u"Hyphenation (*.dic)",
    u"Autocorrect (DocumentList.xml)", u"AutoText (BlockList.xml)", u"LanguageTool (*.xml)"};

namespace {

// The chained button size, converted once for the integer gadget calls of the toolbar.
constexpr int BW = static_cast<int>(chained_image_button_width);
constexpr int BH = static_cast<int>(chained_image_button_height);
constexpr int LABEL_H = static_cast<int>(text_gadget_height);


// ---- Menus ---------------------------------------------------------------------------------

void item(int id, const char16_t* text, int image) { menu_add_item_image(id, text, image_pixbuf(image)); }
// Both helpers look up the image number's pixbuf, so the images must be loaded before the menus
// are built; start_program loads them first.
void submenu(const char16_t* text, int image) { menu_open_submenu_image(text, image_pixbuf(image)); }

// Menu bar 6, line by line from the menu table; an item that is never
// enabled starts disabled.
void build_menu_bar() {
  // Lines are read in order: a submenu line opens a level that a later end_submenu line closes, so
  // the table must pair them; unlisted lines add nothing.
  menu_create_image_bar(MAIN_MENU, window_widget(MAIN_WINDOW));
  for (const menu_command& c : main_menu_lines) {
    switch (c.line) {
      case menu_line::title: menu_add_title(c.label); break;
      case menu_line::submenu: submenu(c.label, c.image); break;
      case menu_line::end_submenu: menu_close_submenu(); break;
      case menu_line::separator: menu_add_separator(); break;
      case menu_line::item: item(c.id, c.label, c.image); break;
      case menu_line::unlisted: break;
    }
  }
  // A second pass, once every item exists, disables the items whose enabled rule is never.
  for (const menu_command& c : main_menu_lines) {
    if (c.line == menu_line::item && c.enabled == tool_enabled::never) menu_set_item_disabled(MAIN_MENU, c.id, 1);
  }
}

void build_popup_menus() {
  // A rebuild of the main window replaces the popups of the previous one.
  menu_free(POPUP_LIST_MENU);
  menu_free(POPUP_HYPHENATION_MENU);
  // List popup: add, edit, clone and the two extract items, then the selection items; the extract
  // items stay disabled, and handle_popup_menus runs nothing for them.
  menu_create_image_popup(POPUP_LIST_MENU);
  item(POPUP_ADD, u"Add", IMAGE_ADD);
  item(POPUP_EDIT, u"Edit", IMAGE_EDIT);
  item(POPUP_CLONE, u"Clone", IMAGE_CLONE);
  item(POPUP_EXTRACT_PFX, u"Extract && Delete flags (PFX)", IMAGE_EXTRACT_FLAGS);
  item(POPUP_EXTRACT_ALL, u"Extract && Delete flags (All)", IMAGE_EXTRACT_FLAGS);
  menu_add_separator();
  add_selection_popup_items({.select_all = POPUP_SELECT_ALL,
                             .select_none = POPUP_SELECT_NONE,
                             .invert = POPUP_INVERT,
                             .delete_selected = POPUP_DELETE_SELECTED,
                             .delete_one = POPUP_DELETE_CURRENT,
                             .delete_one_text = u"Delete Current"});
  menu_set_item_disabled(POPUP_LIST_MENU, POPUP_EXTRACT_PFX, 1);
  menu_set_item_disabled(POPUP_LIST_MENU, POPUP_EXTRACT_ALL, 1);

  // Hyphenation popup: three copy items without images; handle_popup_menus sends them with the
  // results gadget as owner.
  menu_create_image_popup(POPUP_HYPHENATION_MENU);
  menu_add_item(POPUP_COPY_WORD, u"Copy word");
  menu_add_item(POPUP_COPY_RULE, u"Copy rule");
  menu_add_item(POPUP_COPY_WORD_AND_RULE, u"Copy word && rule");
}

// Each key is bound to a shortcut number that the loop passes to handle_shortcut_event; adding
// Shift to Ctrl+S gives save as, and to Ctrl+Tab the previous tab.
void add_window_shortcuts() {
  shortcut_add(MAIN_WINDOW, KEY_ESCAPE, SHORTCUT_ESCAPE);
  shortcut_add(MAIN_WINDOW, key_ctrl('F'), SHORTCUT_FIND);
  shortcut_add(MAIN_WINDOW, key_ctrl('O'), SHORTCUT_OPEN);
  shortcut_add(MAIN_WINDOW, key_ctrl('S'), SHORTCUT_SAVE);
  shortcut_add(MAIN_WINDOW, key_ctrl('S') | KEY_SHIFT, SHORTCUT_SAVE_AS);
  shortcut_add(MAIN_WINDOW, key_ctrl('Q'), SHORTCUT_QUIT);
  shortcut_add(MAIN_WINDOW, key_ctrl(KEY_TAB), SHORTCUT_NEXT_TAB);
  shortcut_add(MAIN_WINDOW, key_ctrl(KEY_TAB) | KEY_SHIFT, SHORTCUT_PREVIOUS_TAB);
  shortcut_add(MAIN_WINDOW, key_ctrl('G'), SHORTCUT_GOTO);
  shortcut_add(MAIN_WINDOW, key_ctrl('Z'), SHORTCUT_UNDO);
  shortcut_add(MAIN_WINDOW, key_ctrl('Y'), SHORTCUT_REDO);
  shortcut_add(MAIN_WINDOW, KEY_F1, SHORTCUT_HELP);
}

void build_toolbar() {
  // Placed 3 pixels under the tab panel, so the tab panel must exist first. Width: a 4-pixel
  // inset, four buttons and three 10-pixel gaps make 4 * BW + 34, and 39 leaves 5 pixels on the
  // right; the height adds 4 above and 4 below.
  gadget_create_container(TOOLBAR_CONTAINER, 13, bottom_of(MAIN_TAB_PANEL) + 3, 4 * BW + 39, BH + 8);
  gadget_set_color(TOOLBAR_CONTAINER, COLOR_BACKGROUND, static_cast<int>(COLOUR_TOOLBAR_BACKGROUND));
  create_image_button_at(TOOLBAR_OPEN, 4, 4, BW, BH, IMAGE_OPEN, 0, u"Open...", 0);
  create_image_button_right_of(TOOLBAR_OPEN_REFRESH, TOOLBAR_OPEN, BW, BH, IMAGE_OPEN_REFRESH, 10, u"Open Refresh", 0);
  create_image_button_right_of(TOOLBAR_SAVE, TOOLBAR_OPEN_REFRESH, BW, BH, IMAGE_SAVE, 10, u"Save", 0);
  create_image_button_right_of(TOOLBAR_SAVE_AS, TOOLBAR_SAVE, BW, BH, IMAGE_SAVE_AS, 10, u"Save as...", 0);
  // Closes the container, so later gadgets are not placed inside it.
  gadget_parent_pop();
}

void build_status_bar() {
  status_bar_create(MAIN_STATUS_BAR, window_widget(MAIN_WINDOW));
  status_bar_add_field(STATUS_TEXT_FIELD_WIDTH);
  status_bar_add_field(GUI_KEEP);
  status_bar_set_progress(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS, 0, 1, 0, 100);
  status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, u"Ready.");
}

void build_footer() {
  const int w = window_width(MAIN_WINDOW);
  // Sits just above the status bar, so the status bar must be built first. Example: window height
  // 600, status bar 24 and menu bar 28 give y = 506.
  const int y = window_height(MAIN_WINDOW) - status_bar_height(MAIN_STATUS_BAR) - menu_bar_height() - 42;
  gadget_create_container_ex(FOOTER_CONTAINER, 2, y, w - 4, 42, CONTAINER_RAISED);
  gadget_create_label(FOOTER_CREDIT_LABEL, 0, 0, 0, LABEL_H,
                      program_name + u" V" + program_version + u" build " + build_number +
                          u": an editor for spelling dictionaries, thesauri, hyphenation patterns and"
                          u" autocorrect lists.");
  // Labels are created with width 0 and then fitted to their text; the next gadget's x comes from
  // right_of the fitted one, so each fit must run before the next create.
  fit_gadget_to_content(FOOTER_CREDIT_LABEL);
  gadget_create_label(FOOTER_SPACER_LABEL, 0, 19, 0, LABEL_H, u" ");
  fit_gadget_to_content(FOOTER_SPACER_LABEL);
  // The second row, at y 19: a one-space label, the licence link and a closing full stop, placed
  // left to right.
  gadget_create_hyperlink(FOOTER_LICENCE_LINK, right_of(FOOTER_SPACER_LABEL), 19, 125, LABEL_H,
                          u"Apache License V2.0", static_cast<int>(COLOUR_RED));
  gadget_set_color(FOOTER_LICENCE_LINK, COLOR_TEXT, static_cast<int>(COLOUR_LINK));
  gadget_set_tooltip(FOOTER_LICENCE_LINK, u"View Licence");
  fit_gadget_to_content(FOOTER_LICENCE_LINK);
  gadget_create_label(FOOTER_END_LABEL, right_of(FOOTER_LICENCE_LINK), 19, 0, LABEL_H, u".");
  fit_gadget_to_content(FOOTER_END_LABEL);
  gadget_parent_pop();
}

}  // namespace

int build_main_window(const main_window_context& window) {
  const main_tab_layout l{window.prefs};
  const int width = 1024 + l.sx(100);
  const int height = 600 + l.sy(100);
  // On failure nothing else is built, and 0 goes back to start_program, which stops.
  if (!window_open_no_parent(MAIN_WINDOW, 0, 0, width, height, main_window_title(), MAIN_WINDOW_FLAGS)) {
    message_box(u"Error", u"Can't open a window.", MB_ICON_ERROR);
    return 0;
  }
  gadget_set_font(-1, font_description(FONT_ARIAL));
  window_set_icon(MAIN_WINDOW, image_pixbuf(IMAGE_WINDOW_ICON));

  build_menu_bar();
  build_popup_menus();
  add_window_shortcuts();
  install_list_shortcuts();

  // 10 pixels in from the left and 1004 wide leaves 10 pixels on the right of the 1024 design;
  // l.adj() changes only the height.
  gadget_create_tab_panel(MAIN_TAB_PANEL, 10, 2, 1004 + l.sx(100), 448 + l.sy(100) + l.adj());
  // Each subsystem fills its own tab (set_main_tab_builder).
  for (int tab = 0; tab < TAB_COUNT; ++tab) {
    gadget_add_item_image(MAIN_TAB_PANEL, -1, main_tab_titles[tab], image_pixbuf(IMAGE_TAB_UNCHANGED));
    build_main_tab(window, tab, l);
  }
  gadget_parent_pop();
  // The Dictionary tab is selected only after all tabs exist.
  gadget_set_state(MAIN_TAB_PANEL, TAB_DICTIONARY);

  // Order matters: the toolbar is placed under the tab panel, and the footer above the status bar.
  build_toolbar();
  build_status_bar();
  build_footer();

  // Registered build steps run last, on a complete window.
  run_main_window_build_steps(window);
  return 1;
}
