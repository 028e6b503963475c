/*
 * Runs the Dictionary Tools commands on the open dictionary. Each one first checks that the list
 * is not empty, then hands the list and a main-window job host to a worker from the dictionary
 * modules. It reports the result in the status bar or in a message box. The batch edits call
 * entries_to_rewrite before the worker and entries_rewritten after a change, so the page, its
 * labels and Undo show the new entries. The extraction only writes a file and leaves the list as
 * it is.
 */
#include "dictionary/dictionary_tools_ui.h"

#include "common/file.h"
#include "dictionary/dictionary_batch_edits.h"
#include "dictionary/wordlist_extraction.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/list_view_ui.h"
#include "kit/main_job_host_ui.h"
#include "kit/preferences.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

namespace {

void show_status(const text_t& text) { status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, text); }

// Resets the progress bar to 0 of 1 and shows Aborted.; callers return its call as their own
// result, so each early exit leaves the status bar in the same state.
void aborted() {
  status_bar_set_progress_value(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS, 0, 1);
  show_status(u"Aborted.");
}

// Returns true, after a warning, only when the list has no entries; every caller stops then.
bool refuse_empty_dictionary(const dictionary_document& dictionary) {
  if (!dictionary.list.empty()) return false;
  message_box(u"Warning!", u"No dictionary words found.", MB_ICON_WARNING);
  return true;
}

// The dictionary before a batch edit: its page kept for the undo snapshot.
list_document& entries_to_rewrite(dictionary_document& dictionary) {
  paged_list_first_row(dictionary.list);
  return dictionary.list;
}

// After a batch edit changed entries: the page, the labels, Undo.
void entries_rewritten(const dictionary_document& dictionary) {
  redraw_paged_list(dictionary.list);
  update_paged_list_labels(dictionary.list);
  update_undo_redo_buttons(dictionary.list);
}

}  // namespace

void extract_dictionary_wordlist(dictionary_document& dictionary, wordlist_extract_type type,
                                 const preferences& prefs) {
  show_status(u"Extracting wordlist... <ESC> to abort.");
  status_bar_set_progress_value(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS, 0, 1);
  if (refuse_empty_dictionary(dictionary)) return aborted();
  const aff_decode_cache& cache = dictionary.decode_cache();
  // A value of 1 in the decoded .aff refuses the extraction before any file dialog opens.
  if (cache.aff_complex_prefixes == 1) {
    message_box(u"Warning!", u"COMPLEX PREFIXES not supported yet!", MB_ICON_WARNING);
    return aborted();
  }
  const wordlist_file_choice choice = wordlist_file_choice_for(type);
  text_t path = file_dialog_save(choice.title, u"", choice.pattern, 0);
  if (path.empty()) return aborted();
  // The extension of the chosen type is put on the path, so a name typed without one still gets
  // it.
  path = with_extension(path, choice.extension);
  // Only Yes replaces a file; the old one stays until the new one is complete.
  if (file_size_by_path(path) >= 0 && !confirm_overwrite()) return aborted();
  const wordlist_extraction_result r =
      extract_wordlist_to_file(dictionary.list, cache, type, path, prefs.applied.ask_after_n_words,
                               prefs.applied.number_separator_chr, main_window_job_host());
  if (r.write_failed) show_cant_write_file(path);
}

void sort_dictionary_word_flags(dictionary_document& dictionary, text_view separator) {
  if (refuse_empty_dictionary(dictionary)) return;
  const aff_decode_cache& cache = dictionary.decode_cache();
  const sort_flags_result r =
      sort_dictionary_flags(entries_to_rewrite(dictionary), cache, separator, main_window_job_host());
  // An aborted sort returns with no redraw, no Undo update and no summary.
  if (r.aborted) return;
  entries_rewritten(dictionary);
  message_box(u"Warning!", sort_flags_summary(r, separator), MB_ICON_INFORMATION);
}

void remove_dictionary_word_comments(dictionary_document& dictionary, text_view separator) {
  if (refuse_empty_dictionary(dictionary)) return;
  // Answering No ends with the Aborted. status and leaves every comment in place.
  if (message_box(u"Warning!", u"This will remove all the comments\nof the words in the .DIC\n\nContinue?",
                  MB_YES_NO | MB_ICON_WARNING) == MB_ANSWER_NO)
    return aborted();
  const remove_comments_result r =
      remove_dictionary_comments(entries_to_rewrite(dictionary), separator, main_window_job_host());
  if (r.aborted) return;
  entries_rewritten(dictionary);
  if (r.removed > 0) {
    // The count is formatted with the separator passed in, the same one the sort summary receives.
    message_box(u"Information!",
                u"Comments in words removed:" + string_format_number(0, u".", separator, double(r.removed)),
                MB_ICON_INFORMATION);
  } else {
    message_box(u"Warning!", u"No comments in words found!", MB_ICON_WARNING);
  }
}

void fix_dictionary_word_spaces(dictionary_document& dictionary) {
  show_status(u"Fix Invalid Spaces... <ESC> to abort.");
  status_bar_set_progress_value(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS, 0, 1);
  if (refuse_empty_dictionary(dictionary)) return aborted();
  const fix_spaces_result r = fix_dictionary_spaces(entries_to_rewrite(dictionary), main_window_job_host());
  // An abort and a nonzero null_line both return here without any message or redraw. Only a run
  // with fixes reaches entries_rewritten, and a run with none only warns.
  if (r.aborted || r.null_line > 0) return;
  if (r.fixed == 0) {
    message_box(u"Warning!", u"No spaces to fix found!", MB_ICON_WARNING);
    return;
  }
  entries_rewritten(dictionary);
}
