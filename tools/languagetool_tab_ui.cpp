/*
 * Builds the LanguageTool tab's gadgets from a layout and registers that builder with the kind.
 * Gadgets go left to right: chunk list, read-only XML view, then category list. Later positions
 * are read back from gadgets created earlier, so the creation order matters. Below them come the
 * button row, the status and file labels, and the two rule lines.
 */
#include "tools/languagetool_tab_ui.h"

#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/list_commands.h"
#include "kit/main_tab_parts_ui.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

void build_languagetool_tab(const main_tab_layout& l) {
  const int h = l.list_height();
  // Sizes mix layout-scaled parts (sx, sy, adj) with fixed pixels; the six columns added next
  // follow the line-number column.
  create_paged_list(l, GRAMMAR_LIST, GRAMMAR_SCROLL, l.sx(10) + 335, h, false);
  add_list_columns(GRAMMAR_LIST, {{u"Chunk Type", 95},
                                  {u"ID", l.sx(15) + 170},
                                  {u"Name", l.sx(15) + 170},
                                  {u"Type", l.sx(15) + 90},
                                  {u"Tags", l.sx(15) + 90},
                                  {u"Default", l.sx(15) + 90}});
  // Placed right of the list's scroll bar rather than the list itself.
  gadget_create_text_view_ex(GRAMMAR_VIEW, right_of(GRAMMAR_SCROLL) + 10, 6, l.sx(100) - 2 * l.sx(10) + 358,
                             l.sy(100) + l.adj() + 265, TEXT_VIEW_READ_ONLY);
  use_language_font(GRAMMAR_VIEW);
  gadget_set_tooltip(GRAMMAR_VIEW, u"The .xml code");
  // Takes the chunk list's height so both lists line up; its second column's title is rewritten
  // after each load.
  gadget_create_column_list(GRAMMAR_CATEGORY_LIST, right_of(GRAMMAR_VIEW) + 10, 6, l.sx(10) + 255,
                            gadget_height(GRAMMAR_LIST), u"Line #", 85);
  gadget_add_column(GRAMMAR_CATEGORY_LIST, 1, u"ID Category", l.sx(10) + 170);
  use_language_font(GRAMMAR_CATEGORY_LIST);
  // The labels below take their y from the first row button, so the row must exist first.
  create_button_row(GRAMMAR_FIRST_ROW_BUTTON, GRAMMAR_LIST, true);

  const int label_y = bottom_of(GRAMMAR_FIRST_ROW_BUTTON) + 5;
  create_status_label(GRAMMAR_STATUS_LABEL, GRAMMAR_CHANGED_MARK, 10, label_y, u"# Chunks:0");
  create_file_labels(GRAMMAR_FILE_IMAGE, GRAMMAR_FILE_LABEL, GRAMMAR_FOLDER_IMAGE, GRAMMAR_FOLDER_LABEL,
                     gadget_x(GRAMMAR_FIRST_ROW_BUTTON + ROW_GOTO - 1), label_y);
  // Marks the tab's file as read only, matching the changed mark that loading always hides.
  create_image_left_of(GRAMMAR_READ_ONLY_IMAGE, GRAMMAR_FILE_IMAGE, IMAGE_READ_ONLY, u"Read only");
  gadget_create_label(GRAMMAR_SELECTED_LABEL, 10, bottom_of(GRAMMAR_FIRST_ROW_BUTTON) + 27, 0, TAB_LABEL_H,
                      u"Selected:None");
  fit_gadget_to_content(GRAMMAR_SELECTED_LABEL);

  const int rule_x = gadget_x(GRAMMAR_VIEW);
  const int rule_y = bottom_of(GRAMMAR_VIEW) + 4;
  create_rule_line(GRAMMAR_RULE1_CAPTION, GRAMMAR_RULE1_IMAGE, GRAMMAR_RULE1_LABEL, rule_x, rule_y, IMAGE_RULE_1);
  create_rule_line(GRAMMAR_RULE2_CAPTION, GRAMMAR_RULE2_IMAGE, GRAMMAR_RULE2_LABEL, rule_x, rule_y + TAB_LABEL_H + 4,
                   IMAGE_RULE_2);

  const int gadgets[6] = {GRAMMAR_CANCEL,      GRAMMAR_OK,             GRAMMAR_EDIT_VIEW,
                          GRAMMAR_VIEW_GO_TOP, GRAMMAR_VIEW_GO_BOTTOM, GRAMMAR_VIEW_CLEAR};
  const int images[6] = {IMAGE_CANCEL, IMAGE_OK, IMAGE_EDIT, IMAGE_GO_TOP, IMAGE_GO_BOTTOM, IMAGE_CLEAR};
  const char16_t* const tips[6] = {u"Cancel", u"OK", u"Edit", u"Go to top", u"Go to bottom", u"Clear"};
  const int gaps[5] = {5, 5, 15, 5, 15};
  // The six view buttons end 10 pixels plus one button width left of the category list; gaps holds
  // the five spaces between them.
  create_view_buttons(gadgets, images, tips, gadget_x(GRAMMAR_CATEGORY_LIST) - 10 - static_cast<int>(image_button_width),
                      bottom_of(GRAMMAR_VIEW) + 5, gaps);
}

}  // namespace

// file_label and folder_label name the labels that show the kind's file and folder.
void register_languagetool_tab(main_window_context& window, document_kind& kind) {
  set_main_tab_builder(window, kind, build_languagetool_tab);
  kind.file_label = GRAMMAR_FILE_LABEL;
  kind.folder_label = GRAMMAR_FOLDER_LABEL;
}
