/*
 * Wraps a list tool run on the main window. start_editor_tool shows the status and resets
 * progress, and list_for_editor_tool puts the page at its first row. finish_editor_tool shows the
 * outcome and refreshes the page, labels and undo buttons.
 */
#include "editors/editor_tools_ui.h"

#include "common/message_box_flags.h"
#include "gui/gui.h"
#include "kit/list_view_ui.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

void start_editor_tool(const text_t& status) {
  show_main_status(status);
  reset_main_progress();
}

list_document& list_for_editor_tool(list_document& list) {
  paged_list_first_row(list);
  return list;
}

void finish_editor_tool(const list_document& list, const editor_tool_result& r, editor_tool_count count) {
  if (r.message_flags == BOX_WARNING && r.aborted) show_main_status(u"Aborted.");
  if (!r.message.empty()) message_box(r.message_title, r.message, r.message_flags);
  if (count == editor_tool_count::may_change) paged_list_count_changed(list);
  redraw_paged_list(list);
  update_paged_list_labels(list);
  update_undo_redo_buttons(list);
}
