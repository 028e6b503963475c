// The derived-words panel of the word editor (window code): list 442 and its
// popup, Match, the sort controls, the summary lists, the .AFF view, the
// unknown-flag fields, the special-flag indicators and the AFF aid.
#pragma once

#include "affix/affix_expansion.h"
#include "dictionary/derived_rows.h"
#include "dictionary/word_editor.h"

#include <cstdint>
#include <map>

struct preferences;
struct aff_aid_languages;

// What the panel of the open editor holds: the rows of its last expansion
// (list 442 shows them), what that expansion reported (unknown flags, the
// special-flag indicators) and the image each indicator shows now, so that
// it is set only when it changes. The editor's window owns it.
struct derived_words_panel {
  derived_rows_sink rows;
  expansion_report report;
  std::map<int, int> shown_images;
};

// Builds the panel inside window 428 (the current window) and fills the
// .AFF view (from the cache the editor expands with) and the AFF aid; the
// sort controls show and change options. The panel's calls below take that
// same cache. The panel is laid out for prefs and shows their colours; the
// AFF aid offers the languages of aff_aid.
void build_derived_words_panel(derived_words_panel& panel, const aff_decode_cache& cache, derived_words_options& options, const preferences& prefs,
                               const aff_aid_languages& aff_aid);
// Frees the popup menu and forgets the images shown.
void free_derived_words_panel(derived_words_panel& panel);

// Empties list 442 and the summary lists before an expansion.
void clear_derived_words();
// After a complete expansion: sorts the rows by the chosen mode, fills list
// 442 (its view detached while it fills), the title, the summary lists and
// the unknown-flag fields.
void show_derived_words(derived_words_panel& panel, const derived_words_options& options);

// Every pass of the editor's loop: the Display button and the indicators.
void update_derived_words_panel(derived_words_panel& panel, const aff_decode_cache& cache);

// The panel's events. Returns true when the event was the panel's. Remove
// flag from textbox changes the word field and posts a click on Refresh.
bool handle_derived_words_panel_event(derived_words_panel& panel, const aff_decode_cache& cache, derived_words_options& options, int type, int object,
                                      int subtype);

// The image number last shown by an indicator of the panel (153..158).
int derived_words_indicator_image(const derived_words_panel& panel, int gadget);
