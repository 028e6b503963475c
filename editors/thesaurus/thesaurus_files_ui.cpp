/*
 * Connects the thesaurus document to the shared list file flow and the main window. load_thesaurus
 * and save_thesaurus wrap load_thesaurus_pair and save_thesaurus_pair in the generic start, path
 * and finish steps. register_thesaurus_editor fills the document_kind callbacks that the rest of
 * the program calls. A failed load or save shows its result through report and skips the finish
 * step, so the document keeps its earlier path and state.
 */
#include "editors/thesaurus/thesaurus_files_ui.h"

#include "editors/thesaurus/synonym_editor_window.h"
#include "editors/thesaurus/thesaurus_commands_ui.h"
#include "editors/thesaurus/thesaurus_entry.h"
#include "editors/thesaurus/thesaurus_file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/list_file_flow_ui.h"
#include "kit/list_view_ui.h"
#include "kit/main_job_host_ui.h"
#include "kit/preferences.h"
#include "kit/recent_files.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"
#include "kit/window_helpers_ui.h"

#include <cstdint>

namespace {

// Describes the .dat to the generic list flow: the dialog pattern, the default extension, the
// status label and the words of the count and position texts; register_thesaurus_editor copies the
// two words onto the kind as well.
constexpr list_file_kind kThesaurusFile{                                        .name = u"Thesaurus",
                                        .pattern = u"Thesaurus (*.dat)|*.dat",
                                        .extension = u".dat",
                                        .status_label = THESAURUS_STATUS_LABEL,
                                        .count_word = u"# Synonyms:",
                                        .position_word = u"Synonym: ["};

// A box is shown only when message is set. The title "Warning!" picks the warning icon and any
// other title the error icon. The status text is shown on its own, so a result may carry either,
// both or neither.
void report(const thesaurus_file_result& r) {
  if (!r.message.empty()) {
    message_box(r.title, r.message, r.title == u"Warning!" ? MB_ICON_WARNING : MB_ICON_ERROR);
  }
  if (!r.status_text.empty()) show_main_status(r.status_text);
}

}  // namespace

void load_thesaurus(thesaurus_document_record& thesaurus, const document_kind& kind, const preferences& prefs,
                    const text_t& given_path) {
  // Declining the question leaves the status text as it is.
  if (!start_list_load(kThesaurusFile, thesaurus.list, false)) return;
  // An empty path means no file was chosen: nothing is read and the status stays as it was.
  const text_t path = list_load_path(kThesaurusFile, thesaurus.list, given_path);
  if (path.empty()) return;
  // The load asks about the .dat's encoding once an interrupted save of the
  // pair is put right, so the question is about what it will read.
  const thesaurus_file_result r =
      load_thesaurus_pair(path, main_window_job_host(), thesaurus.list, thesaurus.encoding,
                          list_load_counter(kThesaurusFile, prefs), [&path] {
                            // A nonzero answer to the encoding question lets the read go on; zero
                            // makes before_read return false, which stops the load.
                            return confirm_non_utf8_bom_file(path, charset_declaration::first_line) != 0;
                          });
  if (r.status != thesaurus_file_status::ok) {
    report(r);
    // A failed load leaves the document as it was, so the count label is refreshed from the
    // unchanged list.
    update_paged_list_status_label(kind);
    return;
  }
  finish_list_load(kind, path, r.status_text);
}

void save_thesaurus(thesaurus_document_record& thesaurus, const document_kind& kind, int use_current_path, int save_as) {
  start_list_save(kThesaurusFile);
  list_document& doc = thesaurus.list;
  // An empty list is refused before any target is asked for, since the save would have nothing to
  // write.
  if (doc.empty()) {
    message_box(u"Warning!", u"No synonyms found.", MB_ICON_WARNING);
    show_main_aborted();
    return;
  }
  // list_save_target also gets the way from a .dat to its .idx (thesaurus_idx_path); an empty
  // target means the choice was cancelled.
  const text_t target = list_save_target(kThesaurusFile, doc, use_current_path, save_as, {},
                                         [](const text_t& t) { return thesaurus_idx_path(t); });
  if (target.empty()) return;
  // The save itself asks over files changed on disk, once it has the pair's turn.
  const thesaurus_file_result r = save_thesaurus_pair(target, doc, thesaurus.encoding, main_window_job_host());
  if (r.status != thesaurus_file_status::ok) {
    report(r);
    return;
  }
  finish_list_save(kind, target, r.status_text);
}

void register_thesaurus_editor(thesaurus_document_record& thesaurus, document_kind& kind, const preferences& prefs) {
  set_paged_list_document(kind, thesaurus.list);
  kind.paged.count_word = kThesaurusFile.count_word;
  kind.paged.position_word = kThesaurusFile.position_word;
  kind.path = [&thesaurus] { return thesaurus.list.path(); };
  kind.changed = [&thesaurus] { return thesaurus.list.changed(); };
  kind.document_name = u"Thesaurus";
  // These lambdas hold thesaurus, kind and prefs by reference, so all three must outlive every use
  // of the kind.
  kind.load = [&thesaurus, &kind, &prefs](const text_t& path) { load_thesaurus(thesaurus, kind, prefs, path); };
  // save_choice::save maps to use_current_path 1, save_choice::save_as maps to save_as 1, and any
  // other choice passes 0 for both.
  kind.save = [&thesaurus, &kind](save_choice c) {
    save_thesaurus(thesaurus, kind, c == save_choice::save ? 1 : 0, c == save_choice::save_as ? 1 : 0);
  };
  kind.savable = [&thesaurus] { return thesaurus.list.count() > 0; };
  // An erased thesaurus is saved as UTF-8.
  kind.erased = [&thesaurus] { thesaurus.encoding = u"UTF-8"; };
  // Match extra searches an entry's meanings, as many as its header counts.
  kind.find_reader.extra_line_count = [](text_view header) { return thesaurus_meaning_count(header); };
  register_thesaurus_list_commands(kind);
  register_synonym_editor_commands(thesaurus.list, prefs, kind.entries);
}
