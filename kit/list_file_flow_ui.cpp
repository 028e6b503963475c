/*
 * Shared steps of each list document's Open and Save, called in order. A load runs
 * start_list_load, then list_load_path, then list_load_counter while reading, then
 * finish_list_load. A save runs start_list_save, then list_save_target, then
 * confirm_overwriting_changes_on_disk, then finish_list_save. Each refusal shows "Aborted." on the
 * main status and returns false or an empty path, so the caller stops on that value; the one
 * exception is start_list_load with aborted_on_decline false.
 */
#include "kit/list_file_flow_ui.h"

#include "gui/gui.h"
#include "kit/list_view_ui.h"
#include "kit/main_job_host_ui.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

#include <vector>

bool start_list_load(const list_file_kind& kind, const list_document& doc, bool aborted_on_decline) {
  show_main_status(u"Loading " + text_t(kind.name) + u"... <ESC> to abort.");
  reset_main_progress();
  // A box closed without an answer keeps the unsaved work.
  if (doc.changed() && message_box(u"Warning!", u"The " + text_t(kind.name) + u" has been changed.\n\nContinue?",
                                   MB_YES_NO | MB_ICON_INFORMATION | MB_DEFAULT_NO) != MB_ANSWER_YES) {
    if (aborted_on_decline) show_main_aborted();
    return false;
  }
  return true;
}

text_t list_load_path(const list_file_kind& kind, const list_document& doc, const text_t& given_path) {
  // An empty given_path opens the requester at the document's current path; cancelling it yields
  // "", which is reported before returning.
  const text_t path =
      given_path.empty() ? request_existing_file(u"Open " + text_t(kind.name), kind.pattern, kind.extension, doc.path())
                         : given_path;
  if (path.empty()) show_main_aborted();
  return path;
}

std::function<void(int64_t)> list_load_counter(const list_file_kind& kind, const preferences& prefs) {
  // Both kind and prefs are captured by reference, so they must outlive every call of the returned
  // counter; position -1 shows no selected entry.
  return [&kind, &prefs](int64_t read) {
    set_gadget_text_if_changed(kind.status_label, list_status_label_text(kind.count_word, kind.position_word, read, -1,
                                                                         prefs.applied.number_separator_chr));
  };
}

void finish_list_load(const document_kind& document, const text_t& path, const text_t& status_text) {
  // A kind that pages no document gets its window's dictionary document here.
  const list_document& doc = paged_list_document(document);
  update_undo_redo_buttons(doc);
  update_paged_list_labels(doc);
  document_file_known(document, path);
  show_main_status(status_text);
}

void start_list_save(const list_file_kind& kind) {
  show_main_status(u"Saving " + text_t(kind.name) + u"... <ESC> to abort.");
  reset_main_progress();
}

text_t list_save_target(const list_file_kind& kind, const list_document& doc, int use_current_path, int save_as,
                        const std::function<bool(const text_t&)>& confirm_requested,
                        const std::function<text_t(const text_t&)>& companion) {
  // Only use_current_path 1 takes doc.path(): with 1, save_as 0 and a saved document, no requester
  // opens; a document never saved (empty path) still asks.
  text_t target = use_current_path == 1 ? doc.path() : text_t();
  if (target.empty() || save_as == 1) {
    target = request_save_path(u"Save " + text_t(kind.name), kind.pattern, kind.extension, doc.path(), companion);
    // An empty confirm_requested accepts any path the requester returns.
    if (target.empty() || (confirm_requested && !confirm_requested(target))) {
      show_main_aborted();
      return {};
    }
  }
  return target;
}

bool confirm_overwriting_changes_on_disk(const file_identities& on_disk, std::initializer_list<text_view> targets) {
  if (overwrite_agreed(on_disk, targets, main_window_job_host())) return true;
  show_main_aborted();
  return false;
}

void finish_list_save(const document_kind& document, const text_t& target, const text_t& status_text) {
  update_paged_list_status_label(document);
  document_file_known(document, target);
  show_main_status(status_text);
}
