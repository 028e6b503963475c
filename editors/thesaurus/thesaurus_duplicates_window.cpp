/*
 * Shows the duplicates found in a thesaurus list: each row holds an entry header and its 1-based
 * position, and a read-only preview shows the selected row. The scan runs before the window opens;
 * an empty list, a single entry or an empty result ends with a warning, and an aborted scan ends
 * silently. From the window the user can jump to a row's entry in the main paged list, export the
 * rows to a text file, or merge them. Merge hides the window, takes over the scan and closes the
 * window, so the scan is not used after it.
 */
#include "editors/thesaurus/thesaurus_duplicates_window.h"

#include "editors/thesaurus/thesaurus_tools.h"
#include "gui/gui.h"
#include "gui/modal_window.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/list_view_ui.h"
#include "kit/main_job_host_ui.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

#include <vector>

namespace {

using namespace thesaurus_duplicates_ids;

constexpr int WIDTH = 625, HEIGHT = 307;
constexpr char16_t kNothing[] = u"Nothing to display";

void show_status(const text_t& text) { status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, text); }

void build(const thesaurus_duplicates_scan& scan) {
  gadget_create_column_list(LIST, 5, 5, 260, 260, u"Synonym", 155);
  gadget_add_column(LIST, 1, u"Position", 100);
  use_language_font(LIST);
  std::vector<text_t> rows;
  rows.reserve(scan.rows.size());
  // The "\n" splits the two columns; positions are shown from 1, e.g. position 0 appears as "1".
  for (const thesaurus_duplicate_row& r : scan.rows) rows.push_back(r.header + u"\n" + string_from_int(r.position + 1));
  gadget_add_items(LIST, rows);
  gadget_create_label(PREVIEW_LABEL, 275, 5, 100, 18, u"Preview");
  gadget_create_text_view_ex(PREVIEW, 275, 27, 340, 238, TEXT_VIEW_READ_ONLY);
  use_language_font(PREVIEW);
  gadget_set_text(PREVIEW, kNothing);
  const int h = static_cast<int>(button_height);
  gadget_create_button(DISPLAY, 10, 270, 90, h, u"Display");
  gadget_create_button(MERGE, 305, 270, 92, h, u"Merge");
  gadget_create_button(EXPORT, 405, 270, 100, h, u"Export");
  gadget_create_button(CLOSE, 515, 270, 80, h, u"Close");
  gadget_create_label(FOUND_LABEL, 115, 270, 180, 18, u"Found:" + string_from_int(static_cast<int64_t>(scan.rows.size())));
  shortcut_add(WINDOW, KEY_ESCAPE, SHORTCUT_ESCAPE);
}

int selected_row(const thesaurus_duplicates_scan& scan) {
  const int row = gadget_get_state(LIST);
  // -1 when no row is selected or the list state falls outside the scanned rows.
  return row >= 0 && row < static_cast<int>(scan.rows.size()) ? row : -1;
}

void show_preview(const thesaurus_duplicates_scan& scan) {
  const int row = selected_row(scan);
  const text_t text = row < 0 ? text_t(kNothing) : scan.rows[static_cast<size_t>(row)].preview + u"\r\n";
  // The text is set only when it differs, so repeated list events do not reset the preview.
  if (gadget_get_text(PREVIEW) != text) gadget_set_text(PREVIEW, text);
}

// The entry of the row becomes the first row of the main list's page.
void display(list_document& doc, const thesaurus_duplicates_scan& scan) {
  const int row = selected_row(scan);
  if (row < 0) return;
  const int64_t index = scan.rows[static_cast<size_t>(row)].position;
  // The entry's index is passed as both positions, which puts it at the top of the shown page.
  show_paged_list_position(doc, index, index);
}

void export_rows(const list_document& doc, const thesaurus_duplicates_scan& scan, text_view separator) {
  if (scan.rows.empty()) return;
  const text_t target = request_save_path(u"Export Duplicates to file", u"Text Documents (*.txt)|*.txt", u".txt",
                                          doc.path());
  // An empty path from the save dialog ends the export without writing.
  if (target.empty()) return;
  if (!export_thesaurus_duplicates(scan.rows, target, separator)) {
    show_cant_write_file(target, u"The old file is kept.");
  }
}

void merge(list_document& doc, thesaurus_duplicates_scan scan, text_view separator) {
  paged_list_first_row(doc);  // the snapshot keeps the page that is shown
  const thesaurus_tool_result r =
      merge_thesaurus_duplicates(doc, std::move(scan), separator, main_window_job_host());
  if (!r.message.empty()) message_box(r.message_title, r.message, r.message_flags);
  // The list, its labels and the undo and redo buttons are refreshed only when the merge changed
  // the document.
  if (r.changed) {
    paged_list_count_changed(doc);
    redraw_paged_list(doc);
    update_paged_list_labels(doc);
    update_undo_redo_buttons(doc);
  }
}

}  // namespace

void show_thesaurus_duplicates_window(list_document& doc, text_view separator) {
  show_status(u"Show duplicates. 1/2: Extracting... <ESC> to abort.");
  status_bar_set_progress_value(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS, 0, 1);
  if (doc.empty()) {
    message_box(u"Warning!", u"No synonyms found.", MB_ICON_WARNING);
    show_status(u"Aborted.");
    return;
  }
  // A list of one entry cannot hold a duplicate, so no scan is run.
  if (doc.count() == 1) {
    message_box(u"Warning!", u"No duplicates found.", MB_ICON_WARNING);
    return;
  }
  thesaurus_duplicates_scan scan = scan_thesaurus_duplicates(doc, main_window_job_host());
  if (scan.aborted) return;
  if (scan.rows.empty()) {
    message_box(u"Warning!", u"No duplicates found.", MB_ICON_WARNING);
    return;
  }
  if (!window_open(WINDOW, 0, 0, WIDTH, HEIGHT, u"Show/Merge Duplicates", TOOL_WINDOW_FLAGS,
                   window_widget(MAIN_WINDOW))) {
    message_box(u"Error", u"Can't open a window.", MB_ICON_ERROR);
    return;
  }
  // Disabled only after the window opened, so a failed open leaves the main window usable.
  window_set_disabled(MAIN_WINDOW, 1);
  build(scan);
  const auto on_event = [&](const modal_event& e) {
    if (e.is_close_box() || e.is_menu(SHORTCUT_ESCAPE)) return modal_step::close;
    // Apart from the close requests above, only gadget events are handled.
    if (e.type != EVENT_GADGET) return modal_step::stay;
    switch (e.object) {
      case LIST:
        show_preview(scan);
        if (e.subtype == SUBTYPE_DOUBLE_CLICK) display(doc, scan);
        break;
      case DISPLAY: display(doc, scan); break;
      case EXPORT: export_rows(doc, scan, separator); break;
      case MERGE:
        window_set_hidden(WINDOW, 1);
        // scan is moved into the merge here; returning close at once keeps any later event from
        // reading it.
        merge(doc, std::move(scan), separator);
        return modal_step::close;
      case CLOSE: return modal_step::close;
      default: break;
    }
    return modal_step::stay;
  };
  run_modal_loop(WINDOW, on_event,
                 {.before_wait = [&] { gadget_set_disabled(DISPLAY, selected_row(scan) < 0 ? 1 : 0); }});
  end_modal_window(WINDOW, MAIN_WINDOW);
}
