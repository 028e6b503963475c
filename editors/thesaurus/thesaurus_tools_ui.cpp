/*
 * Runs the Thesaurus tools on the Thesaurus tab's synonym list from the main window. Each public
 * function first shows the tool's status text, then calls the matching tool with the list and the
 * main window's job host. Results that change the list go back through finish_editor_tool.
 * Clean-up and extraction first stop with a warning when the list is empty. Clean-up also asks for
 * its options in a modal window, and extraction asks where to save.
 */
#include "editors/thesaurus/thesaurus_tools_ui.h"

#include "editors/editor_tools_ui.h"
#include "gui/gui.h"
#include "gui/modal_window.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/main_job_host_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

list_document& synonyms(thesaurus_document_record& thesaurus) { return list_for_editor_tool(thesaurus.list); }

void after(const thesaurus_document_record& thesaurus, const thesaurus_tool_result& r) {
  // Every tool that edits the list reports here with editor_tool_count::may_change, so the list is
  // treated as possibly changed even when the tool did nothing.
  finish_editor_tool(thesaurus.list, r, editor_tool_count::may_change);
}

// Window 571; false when the user did not press OK.
bool ask_clean_symbols_options(clean_symbols_options& choice) {
  using namespace clean_symbols_ids;
  if (!window_open(WINDOW, 0, 0, 330, 150, u"Clean up symbols", TOOL_WINDOW_FLAGS, window_widget(MAIN_WINDOW))) {
    message_box(u"Error", u"Can't open a window.", MB_ICON_ERROR);
    return false;
  }
  // The main window stays disabled while this window is open. It is re-enabled below on Cancel,
  // Escape or close; on OK it stays disabled until clean_thesaurus_symbols has run the tool.
  window_set_disabled(MAIN_WINDOW, 1);
  constexpr int height = 21;  // the check-box height of the other windows
  gadget_create_checkbox(REMOVE_DASH_BAR, 10, 19, 270, height, u"-|       ; Replace with NOTHING");
  gadget_create_checkbox(BAR_TO_SPACE, 10, 39, 270, height, u"|        ; Replace with a SPACE");
  gadget_create_checkbox(REMOVE_BRACKETS, 10, 59, 270, height, u"(...)    ; Replace with NOTHING");
  gadget_set_state(REMOVE_DASH_BAR, choice.remove_dash_bar ? 1 : 0);
  gadget_set_state(BAR_TO_SPACE, choice.bar_to_space ? 1 : 0);
  gadget_set_state(REMOVE_BRACKETS, choice.remove_brackets ? 1 : 0);
  gadget_create_button(OK, 66, 105, 90, static_cast<int>(button_height), u"OK");
  gadget_create_button(CANCEL, 166, 105, 90, static_cast<int>(button_height), u"Cancel");
  shortcut_add(WINDOW, KEY_ESCAPE, SHORTCUT_ESCAPE);
  shortcut_add(WINDOW, KEY_RETURN, SHORTCUT_RETURN);
  int answer = 0;  // 1 OK, 2 Cancel, 3 Escape or closed
  run_modal_loop(WINDOW, [&](const modal_event& e) {
    // The check boxes are read back on every event, so choice holds the last ticked states even
    // when the user cancels.
    choice = {gadget_get_state(REMOVE_DASH_BAR) != 0, gadget_get_state(BAR_TO_SPACE) != 0,
              gadget_get_state(REMOVE_BRACKETS) != 0};
    if (e.is_close_box() || e.is_menu(SHORTCUT_ESCAPE)) answer = 3;
    // These checks run after the Escape check, so a press of OK or Cancel sets its own answer.
    if (e.is_gadget(OK)) answer = 1;
    if (e.is_gadget(CANCEL)) answer = 2;
    return close_when(answer != 0);
  });
  window_close(WINDOW);
  // Only Cancel resets the status text; Escape or closing the window leaves the status text as it
  // was.
  if (answer == 2) start_editor_tool(u"OK.");
  if (answer != 1) window_set_disabled(MAIN_WINDOW, 0);
  return answer == 1;
}

// Returns true, after warning and setting the status to "Aborted.", when there is nothing to work
// on.
bool refuse_empty(const thesaurus_document_record& thesaurus) {
  if (!thesaurus.list.empty()) return false;
  message_box(u"Warning!", u"No synonyms found.", MB_ICON_WARNING);
  show_main_status(u"Aborted.");
  return true;
}

}  // namespace

void fix_thesaurus_spaces(thesaurus_document_record& thesaurus, text_view separator) {
  start_editor_tool(u"Fix Invalid Spaces... <ESC> to abort.");
  after(thesaurus, fix_thesaurus_entry_spaces(synonyms(thesaurus), separator, main_window_job_host()));
}

void sort_or_unduplicate_meanings(thesaurus_document_record& thesaurus, int sort, int unduplicate) {
  // A nonzero sort picks the "Sort" label even when unduplicate is also set. Both flags still
  // reach the tool.
  start_editor_tool((sort ? text_t(u"Sort") : text_t(u"Unduplicate")) + u" meanings... <ESC> to abort.");
  after(thesaurus, sort_or_unduplicate_thesaurus_meanings(synonyms(thesaurus), sort != 0, unduplicate != 0, main_window_job_host()));
}

void clean_thesaurus_symbols(thesaurus_document_record& thesaurus, clean_symbols_options& choice, text_view separator) {
  start_editor_tool(u"Clean up. 1/3: Extracting... <ESC> to abort.");
  if (refuse_empty(thesaurus)) return;
  if (!ask_clean_symbols_options(choice)) return;
  const thesaurus_tool_result r = clean_thesaurus_entry_symbols(synonyms(thesaurus), choice, separator, main_window_job_host());
  after(thesaurus, r);
  // On OK the options window left the main window disabled, so it is re-enabled and brought
  // forward once the tool has finished.
  window_set_disabled(MAIN_WINDOW, 0);
  window_activate(MAIN_WINDOW);
}

void extract_thesaurus_to_file(const thesaurus_document_record& thesaurus, int book, text_view separator) {
  start_editor_tool(u"Extracting Thesaurus... <ESC> To abort.");
  if (refuse_empty(thesaurus)) return;
  const list_document& doc = thesaurus.list;
  // Only the file the user confirmed is replaced, and only once it is whole.
  const text_t target = request_save_path(book ? u"Extract Thesaurus to file (Book)" : u"Extract Thesaurus to file",
                                          u"Text Documents (*.txt)|*.txt", u".txt", doc.path());
  // An empty path means the save dialog gave no file.
  if (target.empty()) {
    show_main_status(u"Aborted.");
    return;
  }
  const thesaurus_tool_result r = extract_thesaurus(doc, target, book != 0, separator, main_window_job_host());
  // Extraction does not edit the list, so it skips finish_editor_tool. A message is shown only
  // when the tool returned one.
  if (!r.message.empty()) message_box(r.message_title, r.message, r.message_flags);
}

void sort_thesaurus_by_meaning_count(thesaurus_document_record& thesaurus, text_view separator) {
  start_editor_tool(u"Sorting Thesaurus on number...");
  after(thesaurus, sort_thesaurus_on_meaning_count(synonyms(thesaurus), separator, main_window_job_host()));
}

void combine_synonyms(thesaurus_document_record& thesaurus) {
  start_editor_tool(u"Combine. 1/3: Extracting... <ESC> to abort.");
  after(thesaurus, combine_thesaurus_synonyms(synonyms(thesaurus), main_window_job_host()));
}
