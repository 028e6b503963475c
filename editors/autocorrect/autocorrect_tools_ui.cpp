/*
 * Runs three Autocorrect tools from the main window. Each one sets its status text through
 * start_editor_tool, then runs on the list with the main window's job host. Fixing spaces and
 * cleaning hex symbols get the list through list_for_editor_tool and report through
 * finish_editor_tool. Extraction only reads the list and writes a text file, showing the result's
 * box when it carries a message.
 */
#include "editors/autocorrect/autocorrect_tools_ui.h"

#include "editors/autocorrect/autocorrect_tools.h"
#include "editors/editor_tools_ui.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/main_job_host_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

list_document& autocorrects(autocorrect_document_record& autocorrect) { return list_for_editor_tool(autocorrect.list); }

void after(const autocorrect_document_record& autocorrect, const autocorrect_tool_result& r) {
  // Both editing tools report through finish_editor_tool with editor_tool_count::unchanged.
  finish_editor_tool(autocorrect.list, r, editor_tool_count::unchanged);
}

}  // namespace

void fix_autocorrect_spaces(autocorrect_document_record& autocorrect, text_view separator) {
  start_editor_tool(u"Fix Invalid Spaces... <ESC> to abort.");
  after(autocorrect, fix_autocorrect_list_spaces(autocorrects(autocorrect), separator, main_window_job_host()));
}

void clean_autocorrect_hex_symbols(autocorrect_document_record& autocorrect, text_view separator) {
  start_editor_tool(u"Clean hex symbols... <ESC> to abort.");
  after(autocorrect, clean_autocorrect_list_hex_symbols(autocorrects(autocorrect), separator, main_window_job_host()));
}

void extract_autocorrect_list_to_file(const autocorrect_document_record& autocorrect, text_view separator) {
  start_editor_tool(u"Extracting Autocorrect List... <ESC> to abort.");
  const list_document& doc = autocorrect.list;
  // An empty list stops here with a warning, before any requester opens.
  if (doc.empty()) {
    message_box(u"Warning!", u"No autocorrect words found.", MB_ICON_WARNING);
    show_main_status(u"Aborted.");
    return;
  }
  // Only the file the user confirmed is replaced, and only once it is whole.
  const text_t target =
      request_save_path(u"Extract Autocorrect List to file", u"Text Documents (*.txt)|*.txt", u".txt", doc.path());
  if (target.empty()) {
    show_main_status(u"Aborted.");
    return;
  }
  const autocorrect_tool_result r = extract_autocorrect_list(doc, target, separator, main_window_job_host());
  // A box appears only when the result carries a message; no status text is set here after
  // extraction.
  if (!r.message.empty()) message_box(r.message_title, r.message, r.message_flags);
}
