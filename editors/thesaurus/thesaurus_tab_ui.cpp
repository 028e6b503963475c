/*
 * Builds the Thesaurus tab and tells the main window which gadgets and texts belong to it.
 * register_thesaurus_tab hands build_thesaurus_tab to the window as the tab's builder. It records
 * the gadget ids that the shared list code drives (list, scroll bar, labels, changed mark and
 * buttons). It also sets the names the find and go-to commands show and the member texts used by
 * Erase all, Sort and Clone.
 */
#include "editors/thesaurus/thesaurus_tab_ui.h"

#include "editors/thesaurus/thesaurus_file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/main_tab_parts_ui.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

void build_thesaurus_tab(const main_tab_layout& l) {
  const int h = l.list_height();
  create_paged_list(l, THESAURUS_LIST, THESAURUS_SCROLL, l.sx(100) + 960, h, true);
  // Column 1 shows the header; the meanings fill columns 2 to THESAURUS_MEANING_COLUMNS + 1,
  // headed "Meaning 1" onward.
  gadget_add_column(THESAURUS_LIST, 1, u"Synonyms", l.sx(5) + 160);
  for (int n = 1; n <= THESAURUS_MEANING_COLUMNS; ++n) {
    gadget_add_column(THESAURUS_LIST, n + 1, u"Meaning " + string_from_int(n), l.sx(10) + 186);
  }
  create_button_row(THESAURUS_FIRST_ROW_BUTTON, THESAURUS_LIST, false);
  // The labels sit 5 units below the Add button of the row, the file labels start at the x of the
  // Go-to button, and the selected label goes one label height plus 5 lower still.
  const int label_y = bottom_of(THESAURUS_ADD) + 5;
  // The first text starts with "# Synonyms:", the count_word the file flow uses for this label.
  create_status_label(THESAURUS_STATUS_LABEL, THESAURUS_CHANGED_MARK, 10, label_y, u"# Synonyms:0");
  create_file_labels(THESAURUS_FILE_IMAGE, THESAURUS_FILE_LABEL, THESAURUS_FOLDER_IMAGE, THESAURUS_FOLDER_LABEL,
                     gadget_x(THESAURUS_GOTO), label_y);
  create_extension_mark(THESAURUS_EXTENSION_IMAGE, THESAURUS_FILE_IMAGE);
  create_selected_label(THESAURUS_SELECTED_LABEL, label_y + TAB_LABEL_H + 5);
}

}  // namespace

void register_thesaurus_tab(main_window_context& window, document_kind& kind) {
  set_main_tab_builder(window, kind, build_thesaurus_tab);
  set_editable_list_gadgets(kind, {.list = THESAURUS_LIST,
                                   .scroll = THESAURUS_SCROLL,
                                   .status_label = THESAURUS_STATUS_LABEL,
                                   .changed_mark = THESAURUS_CHANGED_MARK,
                                   .selected_label = THESAURUS_SELECTED_LABEL,
                                   .file_label = THESAURUS_FILE_LABEL,
                                   .folder_label = THESAURUS_FOLDER_LABEL,
                                   .first_row_button = THESAURUS_FIRST_ROW_BUTTON,
                                   .undo_button = THESAURUS_UNDO,
                                   .redo_button = THESAURUS_REDO});
  kind.find_title = u"a Synonym";
  kind.found_name = u"synonyms";
  kind.goto_name = u"synonyms";
  kind.member_texts = &thesaurus_member_texts();
  kind.find_reader.shown = find_list::thesaurus;
}
