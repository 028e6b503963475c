/*
 * Loads and saves the autocorrect list and loads the AutoText collection for the main window,
 * wrapping the file readers and writer in requesters, message boxes and status texts. Load and
 * save follow the shared list-file flow: start, choose a path or target, read or write through the
 * main window's job host, then finish. Any non-ok result ends the call early through succeeded(),
 * which shows that result's box and status. register_autocorrect_commands wires these into the two
 * document kinds as lambdas that capture the documents and prefs by reference. The AutoText list
 * is refilled from the collection's records after each load and after each main-window rebuild.
 */
#include "editors/autocorrect/autocorrect_files_ui.h"

#include "editors/autocorrect/autocorrect_commands_ui.h"
#include "editors/autocorrect/autocorrect_editor_window.h"
#include "editors/autocorrect/autotext_file.h"
#include "editors/autocorrect/block_list_file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/list_file_flow_ui.h"
#include "kit/list_view_ui.h"
#include "kit/main_job_host_ui.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/preferences.h"
#include "kit/recent_files.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

#include <vector>

namespace {

// The texts the shared list flow uses for the autocorrect list: its name, the requester filter,
// the default extension, the status label, and the prefixes for the count and position texts.
constexpr list_file_kind kAutocorrectFile{                                          .name = u"Autocorrect List",
                                          .pattern = u"Autocorrect List (*.xml)|*.xml",
                                          .extension = u".xml",
                                          .status_label = AUTOCORRECT_STATUS_LABEL,
                                          .count_word = u"# Autocorrects:",
                                          .position_word = u"Autocorrect: ["};

// True for a result that succeeded; any other is reported with its box and
// status text.
bool succeeded(const block_list_result& r) {
  // ok is the only success. A failure whose message and status_text are both empty shows nothing
  // at all.
  if (r.status == block_list_status::ok) return true;
  if (!r.message.empty()) message_box(r.message_title, r.message, r.message_flags);
  if (!r.status_text.empty()) show_main_status(r.status_text);
  return false;
}

// False after a missing file's boxes.
bool xml_file_found(const text_t& path) {
  // check_file_exists is handed the box text; the status line is set here only when it reports the
  // file missing.
  if (check_file_exists(path, u".XML file not found.")) return true;
  show_main_status(u"File not found.");
  return false;
}

// The requester's path, or the given one; "" after "Aborted." or a missing
// file's boxes.
text_t existing_file(const text_t& given, const text_t& title, const text_t& pattern, const text_t& current_file) {
  // A non-empty given path is used as it stands, with no requester. An empty one opens the
  // requester at current_file, and cancelling it yields "".
  text_t path = given.empty() ? request_existing_file(title, pattern, u".xml", current_file) : given;
  if (path.empty()) {
    show_main_aborted();
    return {};
  }
  return xml_file_found(path) ? path : text_t();
}

// After a load or save: the tab's file labels, the recent files, the status.
void file_known(const document_kind& kind, const text_t& path, const block_list_result& r) {
  document_file_known(kind, path);
  show_main_status(r.status_text);
}

// Adapts message_box to the text_view form the reader takes, copying both texts. It returns the
// box's answer.
int ask(text_view title, text_view text, int flags) { return message_box(text_t(title), text_t(text), flags); }

void fill_autotext_list(const autotext_document_record& autotext) {
  const std::vector<autotext_record>& records = autotext.records;
  std::vector<text_t> rows;
  rows.reserve(records.size());
  // Row i shows records[i], so the list's order matches records. show_autotext_record relies on
  // this when it maps a clicked row back to a record.
  for (size_t i = 0; i < records.size(); ++i) rows.push_back(autotext_row_text(static_cast<int64_t>(i), records[i]));
  // Clearing first makes each refill, after a load or a rebuild, replace the rows instead of
  // adding to them.
  gadget_clear_items(AUTOTEXT_LIST);
  gadget_add_items(AUTOTEXT_LIST, rows);
  gadget_set_item_color(AUTOTEXT_LIST, -1, COLOR_BACKGROUND, static_cast<int>(COLOUR_LINE_NUMBER_BACKGROUND), 0);
  // Three records give "# AutoTexts:3". The label is rewritten only when that text differs.
  set_gadget_text_if_changed(AUTOTEXT_STATUS_LABEL,
                             u"# AutoTexts:" + string_from_int(static_cast<int64_t>(records.size())));
}

}  // namespace

void load_autocorrect_list(autocorrect_document_record& autocorrect, const document_kind& kind,
                           const preferences& prefs, const text_t& given_path) {
  // When start_list_load returns false, nothing else runs and no status is set here.
  if (!start_list_load(kAutocorrectFile, autocorrect.list, true)) return;
  const text_t path = list_load_path(kAutocorrectFile, autocorrect.list, given_path);
  // The gates run in order: no path chosen, file not found, then a declined non-UTF-8 BOM
  // confirmation. Each one returns before the reader runs.
  if (path.empty() || !xml_file_found(path) || !confirm_non_utf8_bom_file(path)) return;

  // The reader gets ask so it can put questions through message boxes, and a counter built from
  // prefs for the counts it shows.
  const block_list_result r = load_autocorrect_list_file(path, main_window_job_host(), autocorrect.list, ask,
                                                         list_load_counter(kAutocorrectFile, prefs));
  // On failure only the paged list's status label is refreshed from the list's current state;
  // finish_list_load is not called.
  if (!succeeded(r)) {
    update_paged_list_status_label(kind);
    return;
  }
  finish_list_load(kind, path, r.status_text);
}

void save_autocorrect_list(autocorrect_document_record& autocorrect, const document_kind& kind,
                           const preferences& prefs, int use_current_path, int save_as) {
  start_list_save(kAutocorrectFile);
  list_document& doc = autocorrect.list;
  // The list is checked before any target is asked for, so a list that fails the check never opens
  // a requester.
  if (!succeeded(check_autocorrect_list_save(doc))) return;
  // use_current_path and save_as decide whether the list's own path is used or a new target is
  // requested.
  const text_t target = list_save_target(kAutocorrectFile, doc, use_current_path, save_as);
  // The overwrite confirmation gets the list's files on disk together with the chosen target.
  if (target.empty() || !confirm_overwriting_changes_on_disk(doc.files_on_disk(), {target})) return;
  const block_list_result r = save_autocorrect_list_file(target, doc, prefs.applied.autocorrect_spaces_on_left, main_window_job_host());
  if (!succeeded(r)) return;
  // This runs only after the writer reports ok, so the status and labels follow a completed save.
  finish_list_save(kind, target, r.status_text);
}

void load_autotext_list(autotext_document_record& autotext, const document_kind& kind, const text_t& given_path) {
  // The status and progress are reset before the requester. A cancelled request then replaces this
  // text with "Aborted."
  show_main_status(u"Loading AutoText List... <ESC> to abort.");
  reset_main_progress();
  const text_t path = existing_file(given_path, u"Open AutoText List", u"BlockList.xml (*.xml)|*.xml", autotext.path);
  if (path.empty()) return;
  const block_list_result r = load_autotext_list_file(path, main_window_job_host(), autotext);
  if (!succeeded(r)) return;
  // The list gadget is filled before file_known sets the file labels and shows r.status_text.
  fill_autotext_list(autotext);
  file_known(kind, path, r);
}

void show_autotext_record(const autotext_document_record& autotext, int64_t row) {
  const std::vector<autotext_record>& records = autotext.records;
  // Negative or out-of-range rows are ignored, and the labels and view keep what they showed.
  if (row < 0 || row >= static_cast<int64_t>(records.size())) return;
  const autotext_record& r = records[static_cast<size_t>(row)];
  // The names get a ":" prefix, so an abbreviated name "abc" shows as ":abc".
  set_gadget_text_if_changed(AUTOTEXT_RULE1_LABEL, u":" + r.abbreviated_name);
  set_gadget_text_if_changed(AUTOTEXT_RULE2_LABEL, u":" + r.name);
  gadget_set_text(AUTOTEXT_VIEW, r.text);
}

void register_autocorrect_commands(main_window_context& window, autocorrect_document_record& autocorrect,
                                   document_kind& autocorrect_kind, autotext_document_record& autotext,
                                   document_kind& autotext_kind, const preferences& prefs) {
  set_paged_list_document(autocorrect_kind, autocorrect.list);
  // Copied from kAutocorrectFile, so the paged list's count and position texts match the ones the
  // load flow uses.
  autocorrect_kind.paged.count_word = kAutocorrectFile.count_word;
  autocorrect_kind.paged.position_word = kAutocorrectFile.position_word;
  autocorrect_kind.paged.colours = row_colours::correction_pairs;
  autocorrect_kind.paged.return_edits = true;
  // Every lambda here captures documents, kinds or prefs by reference, so all of them must outlive
  // the kinds.
  autocorrect_kind.path = [&autocorrect] { return autocorrect.list.path(); };
  autotext_kind.path = [&autotext] { return autotext.path; };
  autocorrect_kind.changed = [&autocorrect] { return autocorrect.list.changed(); };
  autocorrect_kind.document_name = u"Autocorrect";
  autocorrect_kind.load = [&autocorrect, &autocorrect_kind, &prefs](const text_t& path) {
    load_autocorrect_list(autocorrect, autocorrect_kind, prefs, path);
  };
  autocorrect_kind.save = [&autocorrect, &autocorrect_kind, &prefs](save_choice c) {
    // save_choice::save maps to (1, 0) and save_choice::save_as to (0, 1). Any other choice passes
    // (0, 0).
    save_autocorrect_list(autocorrect, autocorrect_kind, prefs, c == save_choice::save ? 1 : 0, c == save_choice::save_as ? 1 : 0);
  };
  // Saving is offered only when the list has at least one entry.
  autocorrect_kind.savable = [&autocorrect] { return autocorrect.list.count() > 0; };
  register_autocorrect_list_commands(autocorrect_kind);
  register_autocorrect_editor_commands(autocorrect.list, autocorrect_kind.entries);
  autotext_kind.load = [&autotext, &autotext_kind](const text_t& path) { load_autotext_list(autotext, autotext_kind, path); };
  // A click on a record shows it.
  autotext_kind.row_views = {{AUTOTEXT_LIST, [&autotext](int64_t row, row_click click) {
                                // Only single clicks show a record; other click kinds do nothing.
                                if (click == row_click::single) show_autotext_record(autotext, row);
                              }}};
  // A rebuilt main window shows the collection again.
  set_main_window_build_step(window, "autotext list", [&autotext] { fill_autotext_list(autotext); });
}
