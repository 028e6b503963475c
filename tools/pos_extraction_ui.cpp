/*
 * Runs the POS extraction from the main window. It checks the dictionary, the .AFF text and the
 * chosen language's rules, then asks for a target path. It then calls extract_pos_words with the
 * main window's job host and shows the outcome in a message box and on the status line.
 */
#include "tools/pos_extraction_ui.h"

#include "dictionary/dic_file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/main_job_host_ui.h"
#include "kit/window_helpers_ui.h"
#include "tools/pos_extraction.h"
#include "tools/pos_rules.h"

void extract_pos_words_to_file(dictionary_document& dictionary, pos_list_form form,
                               const pos_rule_tables& pos_rules) {
  show_main_status(u"Extracting POSes from Dictionary... <ESC> to abort.");
  reset_main_progress();
  const text_t aff_text = dictionary.aff_text();  // a copy that outlives the job
  const std::vector<text_t> rules = pos_language_rules(pos_rules, pos_rules.language);
  // The refusal check runs before the save requester, so no path is asked for when nothing can be
  // extracted; extract_pos_words repeats the same check.
  const pos_extraction_result refused = check_pos_extraction(dictionary.list, aff_text, rules);
  if (refused.status != pos_extraction_status::ok) {
    message_box(u"Warning!", refused.message, MB_ICON_WARNING);
    show_main_status(refused.status_text);
    return;
  }
  // Only the file the user confirmed is replaced, and only once it is whole.
  const text_t target = request_save_path(u"Save extracted POSes", u"Text files (*.txt)|*.txt", u".txt");
  if (target.empty()) {
    show_main_status(u"Aborted.");
    return;
  }
  const pos_extraction_result r =
      extract_pos_words(dictionary.list, aff_text, rules, form, target, main_window_job_host());
  // An aborted run has an empty message, so only its status text is shown.
  if (!r.message.empty()) message_box(u"Error!", r.message, MB_ICON_ERROR);
  show_main_status(r.status_text);
}
