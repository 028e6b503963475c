/*
 * Draws a page of a list_document into a list gadget with a scroll bar, and keeps selection, first
 * row, checks and labels in step between them. A document_kind pages a document through
 * kind.paged.entries; one document can have several views, which for_each_view_of finds through
 * doc.window. The position is either the kind's own place or the document's own selected and
 * first_row. Event hooks read selections and checks back from the gadgets after clicks and redraw
 * on scrolls. settle_first_row runs before any read or draw so the first row, the bar and the
 * range agree.
 */
#include "kit/list_view_ui.h"

#include "common/dic_entry.h"

#include "gui/gui.h"
#include "gui/text_cursor.h"
#include "kit/command_registry.h"
#include "kit/ids.h"
#include "kit/main_window_hooks_ui.h"
#include "kit/window_helpers_ui.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace {

constexpr int64_t COLOUR_LINE_NUMBER_TEXT = 0;
constexpr int64_t COLOUR_AUTOCORRECT_CORRECT = 39168;  // green

// A kind whose document is known: only those are paged.
bool is_paged(const document_kind& kind) { return kind.paged.entries != nullptr && kind.list_gadget != 0; }
// The rows of a page and the separator of the counts, as the window's
// preferences give them.
int64_t rows_per_page(const main_window_context& window) {
  // A page always holds at least one row, even when the preference is 0 or negative.
  return std::max<int64_t>(1, window.prefs.applied.number_of_lines);
}
// A kind without a window pages one row at a time and, below, shows counts with an empty
// separator.
int64_t rows_per_page(const document_kind& kind) { return kind.window ? rows_per_page(*kind.window) : 1; }
text_t count_separator(const document_kind& kind) {
  return kind.window ? kind.window->prefs.applied.number_separator_chr : text_t();
}

// Precondition: entries is set; callers check is_paged first.
list_document& entries_of(const document_kind& kind) { return *kind.paged.entries; }

int64_t selected_of(const document_kind& kind) {
  // A place of the kind's own replaces the document's selection and first row, in both the getter
  // and the setter below.
  return kind.paged.place ? kind.paged.place->selected : entries_of(kind).selected();
}
void set_selected_of(const document_kind& kind, int64_t selected) {
  if (kind.paged.place) kind.paged.place->selected = selected;
  else entries_of(kind).select(selected);
}
int64_t first_row_of(const document_kind& kind) {
  return kind.paged.place ? kind.paged.place->first_row : entries_of(kind).first_row();
}
void set_first_row_of(const document_kind& kind, int64_t first_row) {
  if (kind.paged.place) kind.paged.place->first_row = first_row;
  else entries_of(kind).set_first_row(first_row);
}

bool changed_of(const document_kind& kind) {
  // A changed callback of the view overrides the document's own flag.
  return kind.paged.changed ? kind.paged.changed() : entries_of(kind).changed();
}

// Counts beyond int range saturate instead of wrapping when passed to gadgets.
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// The scroll bar's range and page length for the document's count.
void set_scroll_range(const document_kind& kind) {
  const int scroll = kind.paged.scroll;
  const int64_t count = entries_of(kind).count();
  const int page = to_int(rows_per_page(kind));
  // Each attribute is written only when it differs from what the bar already has.
  if (gadget_get_attribute(scroll, ATTR_PAGE_LENGTH) != page) gadget_set_attribute(scroll, ATTR_PAGE_LENGTH, page);
  if (gadget_get_attribute(scroll, ATTR_MINIMUM) != 0) gadget_set_attribute(scroll, ATTR_MINIMUM, 0);
  // The range is 0..count-1 (for example 0..249 for 250 entries); an empty list gets 0..0.
  const int maximum = to_int(std::max<int64_t>(0, count - 1));
  if (gadget_get_attribute(scroll, ATTR_MAXIMUM) != maximum) gadget_set_attribute(scroll, ATTR_MAXIMUM, maximum);
}

// A bar moved by someone else gives the first row; then the first row is
// kept within the range and shown on the bar.
void settle_first_row(const document_kind& kind, bool follow_bar) {
  const int scroll = kind.paged.scroll;
  int64_t first = first_row_of(kind);
  const int64_t count = entries_of(kind).count();
  set_scroll_range(kind);
  const int bar = gadget_get_state(scroll);
  // shown_scroll holds the state this code last put on the bar, so a different state means the bar
  // was dragged; for example, 100 shown and 140 read makes 140 the first row, before clamping.
  if (follow_bar && gadget_exists(scroll) && bar != kind.paged.shown_scroll) first = bar;
  first = list_clamp_first_row(first, count, rows_per_page(kind));
  set_first_row_of(kind, first);
  gadget_set_state(scroll, to_int(first));
  // The state is read back instead of copying first, so a bar that adjusts the value itself is not
  // taken for a move next time.
  kind.paged.shown_scroll = gadget_get_state(scroll);
}

void draw_page(const document_kind& kind, bool follow_bar) {
  const int list = kind.list_gadget;
  // Not paged or without a list gadget: nothing is cleared or drawn.
  if (!is_paged(kind) || !gadget_exists(list)) return;
  settle_first_row(kind, follow_bar);
  const list_document& doc = entries_of(kind);
  const int64_t rows = rows_per_page(kind);
  const int64_t first = first_row_of(kind);
  // The list is cleared before the empty check, so an empty document shows an empty list.
  gadget_clear_items(list);
  if (doc.empty()) return;
  const int64_t n = list_page_length(first, doc.count(), rows);
  const bool dictionary_words = kind.paged.colours == row_colours::dictionary_words;
  std::vector<text_t> texts;
  texts.reserve(static_cast<size_t>(n));
  // All row texts are built first and added in one call.
  for (int64_t i = first; i < first + n; ++i) {
    // A description after a space goes to the tags column, as after a TAB.
    texts.push_back(dictionary_words ? list_row_text(i, dic_entry_list_columns(doc.entry(i)))
                                     : list_row_text(i, doc.entry(i)));
  }
  gadget_add_items(list, texts);
  for (int64_t i = first; i < first + n; ++i) {
    const int r = static_cast<int>(i - first);
    const text_view entry = doc.entry(i);
    // Dictionary entries starting with '/' get COLOUR_FLAG_ONLY_ENTRY in columns 1 and 2.
    if (dictionary_words && !entry.empty() && entry.front() == u'/') {
      gadget_set_item_color(list, r, COLOR_TEXT, static_cast<int>(COLOUR_FLAG_ONLY_ENTRY), 1);
      gadget_set_item_color(list, r, COLOR_TEXT, static_cast<int>(COLOUR_FLAG_ONLY_ENTRY), 2);
    }
    // Column 0 holds the row number and is coloured the same on every row.
    gadget_set_item_color(list, r, COLOR_BACKGROUND, static_cast<int>(COLOUR_LINE_NUMBER_BACKGROUND), 0);
    gadget_set_item_color(list, r, COLOR_TEXT, static_cast<int>(COLOUR_LINE_NUMBER_TEXT), 0);
    // Correction pairs show column 1 in red and column 2 in green.
    if (kind.paged.colours == row_colours::correction_pairs) {
      gadget_set_item_color(list, r, COLOR_TEXT, static_cast<int>(COLOUR_RED), 1);
      gadget_set_item_color(list, r, COLOR_TEXT, static_cast<int>(COLOUR_AUTOCORRECT_CORRECT), 2);
    }
    if (doc.is_checked(i)) gadget_set_item_state(list, r, ITEM_CHECKED);
  }
  // A selection off the page gives a negative row, which sync_selection relies on too.
  const int64_t row = list_row_of(selected_of(kind), first, doc.count(), rows);
  gadget_set_state(list, to_int(row));
}

void set_tab_image(int tab, int image) { gadget_set_item_image(MAIN_TAB_PANEL, tab, image_pixbuf(image)); }

void update_selected_label(const document_kind& kind) {
  if (!is_paged(kind) || kind.paged.selected_label == 0) return;
  const list_document& doc = entries_of(kind);
  // The label is rewritten only when its text differs.
  const text_t text = list_selected_label_text(doc.checked_count(), doc.count());
  if (gadget_get_text(kind.paged.selected_label) != text) gadget_set_text(kind.paged.selected_label, text);
}

void update_labels(const document_kind& kind) {
  if (!is_paged(kind)) return;
  update_paged_list_status_label(kind);
  update_selected_label(kind);
}

// The six keys list_navigate moves by.
bool is_navigation_key(int id) {
  return id == SHORTCUT_UP || id == SHORTCUT_DOWN || id == SHORTCUT_PAGE_UP || id == SHORTCUT_PAGE_DOWN ||
         id == SHORTCUT_HOME || id == SHORTCUT_END;
}

void sync_selection(const document_kind& kind) {
  if (!is_paged(kind)) return;
  // The bar is followed first, so the gadget row maps to the entry it now shows.
  settle_first_row(kind, true);
  const int64_t first = first_row_of(kind);
  const int64_t count = entries_of(kind).count();
  int64_t sel = selected_of(kind);
  const int row = gadget_get_state(kind.list_gadget);
  if (row >= 0) {
    sel = list_sync_selection(sel, row, first);
    // A selected row past the last entry selects nothing.
    if (sel >= count) sel = -1;
  } else if (list_row_of(sel, first, count, rows_per_page(kind)) >= 0) {
    sel = -1;  // deselected on the page
  }
  set_selected_of(kind, sel);
}

void take_checks(const document_kind& kind) {
  if (!is_paged(kind)) return;
  const int list = kind.list_gadget;
  settle_first_row(kind, true);
  const int64_t first = first_row_of(kind);
  list_document& doc = entries_of(kind);
  // n is capped by the gadget's item count, so a list with fewer items than the page is not read
  // past its end.
  const int64_t n = std::min<int64_t>(list_page_length(first, doc.count(), rows_per_page(kind)),
                                      gadget_count_items(list));
  std::vector<int> states;
  states.reserve(static_cast<size_t>(std::max<int64_t>(0, n)));
  // Only the selected and checked bits of each row are passed on.
  for (int r = 0; r < n; ++r) states.push_back(gadget_get_item_state(list, r) & (ITEM_SELECTED | ITEM_CHECKED));
  // A view of another kind's entries changes that kind's marks.
  if (list_take_page_checks(doc, first, rows_per_page(kind), states)) {
    // The label is updated only when list_take_page_checks reports true, and it is the owner's
    // label when there is one.
    update_selected_label(kind.list_owner ? *kind.list_owner : kind);
  }
}

// The keys act only while the kind's list has the keyboard focus; Return
// (the keypad Enter too) edits the selected entry, as the Edit button does,
// where the kind lets it.
void handle_list_keys(const document_kind& kind, const command_event& e) {
  // Only shortcut (menu) events count, and only while this kind's list has the focus.
  if (e.type != EVENT_MENU || gadget_get_focus() != kind.list_gadget) return;
  if (is_navigation_key(e.id)) navigate_paged_list(kind, e.id);
  // Return edits only when the kind allows it and has an edit callback.
  if (e.id == SHORTCUT_RETURN && kind.paged.return_edits && kind.entries.edit) kind.entries.edit(entry_edit::edit);
}

// The thesaurus and autocorrect lists, while their tab is shown.
void handle_list_tab_event(const document_kind& kind, const command_event& e) {
  // Events of a tab that is not shown are ignored.
  if (gadget_get_state(MAIN_TAB_PANEL) != kind.tab) return;
  // The list shortcuts come back here if the .aff editor removed them.
  if (!list_shortcuts_active) install_list_shortcuts();
  if (e.type == EVENT_GADGET && e.subtype == SUBTYPE_CHANGE && e.id == kind.list_gadget) take_checks(kind);
  handle_list_keys(kind, e);
}

// The Dictionary tab, while it is shown: the .aff editor takes the list keys
// while it has the focus; any other gadget gives them back to the list.
void handle_dictionary_tab_event(const document_kind& dictionary, const command_event& e) {
  if (gadget_get_state(MAIN_TAB_PANEL) != dictionary.tab) return;
  if (e.type == EVENT_GADGET) {
    if (e.id == AFF_EDITOR) {
      // Focus entering the .aff editor removes the list shortcuts, so its keys go to the text.
      if (e.subtype == SUBTYPE_FOCUS_IN && list_shortcuts_active) remove_list_shortcuts();
    } else if (!list_shortcuts_active) {
      install_list_shortcuts();
    }
  }
  if (e.type == EVENT_GADGET && e.id == AFF_EDITOR) {
    // Edits of the .aff text set the flag without a snapshot.
    if (e.subtype == SUBTYPE_CHANGE && is_paged(dictionary) && !entries_of(dictionary).changed()) {
      entries_of(dictionary).mark_changed();
      update_paged_list_status_label(dictionary);
    }
    // Events of the .aff editor go no further.
    return;
  }
  if (e.type == EVENT_GADGET && e.id == dictionary.list_gadget && e.subtype == SUBTYPE_CHANGE) take_checks(dictionary);
  handle_list_keys(dictionary, e);
}

void selection_bookkeeping(document_kinds& kinds, const command_event& e) {
  if (e.type != EVENT_GADGET) return;
  // Only clicks, right clicks and changes can move a selection.
  if (e.subtype != SUBTYPE_CLICK && e.subtype != SUBTYPE_RIGHT_CLICK && e.subtype != SUBTYPE_CHANGE) return;
  for (document_kind* k : kinds.all()) {
    if (k->list_gadget != 0 && k->list_gadget == e.id) sync_selection(*k);
  }
}

void redraw_after_scroll(document_kinds& kinds, const command_event& e) {
  for (document_kind* k : kinds.all()) {
    // A scroll event redraws each kind on that bar, following the bar.
    if (k->paged.scroll != 0 && k->paged.scroll == e.id) draw_page(*k, true);
  }
}

void refresh_shown_tab_labels(document_kinds& kinds) {
  // Only the shown tab's labels are refreshed.
  if (document_kind* kind = shown_document_kind(kinds)) update_labels(*kind);
}

}  // namespace

// ---- Documents --------------------------------------------------------------------

void set_paged_list_document(document_kind& kind, list_document& doc) {
  // The kind keeps a pointer, so doc must outlive it; doc.window lets for_each_view_of find this
  // view.
  kind.paged.entries = &doc;
  doc.window = kind.window;
  // doc is captured by reference: every count change redraws all its views.
  doc.on_count_changed = [&doc] { paged_list_count_changed(doc); };
}

list_document& paged_list_document(const document_kind& kind) {
  // A kind that pages nothing falls back to its window's dictionary document, so kind.window must
  // be set.
  return is_paged(kind) ? entries_of(kind) : entries_of(kind.window->kinds.dictionary);
}

void for_each_view_of(const list_document& doc, const std::function<void(const document_kind&)>& f) {
  // A document without a window has no views.
  if (!doc.window) return;
  for (document_kind* k : doc.window->kinds.all()) {
    // Views are matched by the document's address.
    if (is_paged(*k) && k->paged.entries == &doc) f(*k);
  }
}

// ---- Pages ------------------------------------------------------------------------------

void refresh_list_view_page(const list_document& doc) {
  // The shown tab's kind is redrawn whatever document it pages, and only when it pages one.
  const document_kind* kind = doc.window ? shown_document_kind(doc.window->kinds) : nullptr;
  if (kind && is_paged(*kind)) draw_page(*kind, true);
}

void redraw_paged_list(const list_document& doc) {
  for_each_view_of(doc, [](const document_kind& k) { draw_page(k, true); });
}

// After a change of a document's count, every list that pages it follows;
// a place of its own (the Hyphenation tab's) loses its selection.
void paged_list_count_changed(const list_document& doc) {
  for_each_view_of(doc, [](const document_kind& k) {
    if (k.paged.place) k.paged.place->selected = -1;
    // false: after a count change the bar's old state must not move the first row, which the draw
    // only clamps.
    draw_page(k, false);
  });
  // The labels are updated in a second pass, after every view is drawn.
  for_each_view_of(doc, [](const document_kind& k) { update_labels(k); });
}

// A kind that pages nothing has no selection, -1.
int64_t paged_list_selected(const document_kind& kind) { return is_paged(kind) ? selected_of(kind) : -1; }

int64_t paged_list_first_row(const document_kind& kind) {
  if (!is_paged(kind)) return 0;
  // Without a scroll gadget, the stored first row is returned unsettled.
  if (gadget_exists(kind.paged.scroll)) settle_first_row(kind, true);
  return first_row_of(kind);
}

void show_paged_list_position(const document_kind& kind, int64_t selected, int64_t first_row) {
  if (!is_paged(kind)) return;
  const int64_t count = entries_of(kind).count();
  // An out-of-range selection becomes none; with 10 entries, 10 gives -1. first_row is stored as
  // given and is clamped by the draw when the list gadget exists.
  set_selected_of(kind, selected >= 0 && selected < count ? selected : -1);
  set_first_row_of(kind, first_row);
  // false, so the bar's previous state cannot override the first row just set.
  draw_page(kind, false);
}

// Views without a place of their own settle the document's first row from their bars before it is
// returned.
int64_t paged_list_first_row(list_document& doc) {
  for_each_view_of(doc, [](const document_kind& k) {
    if (!k.paged.place) paged_list_first_row(k);
  });
  return doc.first_row();
}

void show_paged_list_position(list_document& doc, int64_t selected, int64_t first_row) {
  for_each_view_of(doc, [selected, first_row](const document_kind& k) {
    // Views with a place of their own keep their position.
    if (!k.paged.place) show_paged_list_position(k, selected, first_row);
  });
}

void clear_paged_list_selection(const document_kind& kind) {
  if (is_paged(kind)) set_selected_of(kind, -1);
}

// ---- Selection, marks, keys --------------------------------------------------------------------

void sync_paged_list_selection(const list_document& doc) { for_each_view_of(doc, sync_selection); }

void invert_paged_list_checks(const document_kind& kind) {
  if (!is_paged(kind)) return;
  list_document& doc = entries_of(kind);
  if (doc.empty()) {
    // The message names the kind's found_name.
    message_box(u"Warning!", u"No " + kind.found_name + u" found.", MB_ICON_WARNING);
    return;
  }
  doc.invert_checks();
  draw_page(kind, true);
  update_selected_label(kind);
}

void navigate_paged_list(const document_kind& kind, int key) {
  if (!is_paged(kind) || !is_navigation_key(key)) return;
  // The bar is followed first, so keys move from the row that is shown.
  settle_first_row(kind, true);
  const int64_t count = entries_of(kind).count();
  const int64_t sel = selected_of(kind);
  const int64_t first = first_row_of(kind);
  const int64_t rows = rows_per_page(kind);
  const int64_t row = list_row_of(sel, first, count, rows);
  const list_position next = list_navigate(static_cast<list_key>(key), count, sel, first, row, rows);
  set_selected_of(kind, next.selected);
  set_first_row_of(kind, next.first_row);
  // false: the new first row must not be replaced by the bar's old state.
  draw_page(kind, false);
}

// ---- Labels -------------------------------------------------------------------------------------

void update_paged_list_status_label(const document_kind& kind) {
  const paged_list_view& v = kind.paged;
  if (!is_paged(kind) || !gadget_exists(v.status_label)) return;
  const bool changed = changed_of(kind);
  const text_t mark = list_changed_mark_text(changed);
  const text_t shown_mark = gadget_get_text(v.changed_mark);
  // The shown mark still tells the previous state, so the tab image changes only when the state
  // flips.
  if (!changed && !shown_mark.empty()) set_tab_image(kind.tab, IMAGE_TAB_UNCHANGED);
  if (changed && shown_mark != mark) set_tab_image(kind.tab, IMAGE_TAB_CHANGED);
  const text_t text = list_status_label_text(v.count_word, v.position_word, entries_of(kind).count(),
                                             selected_of(kind), count_separator(kind));
  if (gadget_get_text(v.status_label) != text) {
    gadget_set_text(v.status_label, text);
    // The width is fitted to the new text so the mark's position below uses it.
    fit_gadget_to_content(v.status_label);
  }
  // The mark stands right of the label, whoever set the label's text.
  const int mark_x = gadget_x(v.status_label) + gadget_width(v.status_label) + 2;
  if (gadget_x(v.changed_mark) != mark_x || gadget_y(v.changed_mark) != gadget_y(v.status_label)) {
    gadget_move_resize(v.changed_mark, mark_x, gadget_y(v.status_label), 16, 16);
  }
  // The mark text is set last; the image checks above needed the old text.
  if (shown_mark != mark) gadget_set_text(v.changed_mark, mark);
}

void update_paged_list_status_labels(const list_document& doc) { for_each_view_of(doc, update_paged_list_status_label); }

void update_paged_list_labels(const list_document& doc) {
  for_each_view_of(doc, [](const document_kind& k) { update_labels(k); });
}

// ---- Main loop -------------------------------------------------------------------------------

void register_list_view_handlers(list_document& dictionary_entries, main_window_context& window) {
  document_kinds& kinds = window.kinds;
  command_registry& registry = window.registry;
  // Each hook forwards events to one helper: selections, scrolls, then each of the three tabs.
  registry.register_event_hook(event_hook::selection_sync,
                               [&kinds](const command_event& e) { selection_bookkeeping(kinds, e); });
  registry.register_event_hook(event_hook::list_scroll,
                               [&kinds](const command_event& e) { redraw_after_scroll(kinds, e); });
  registry.register_event_hook(event_hook::dictionary_tab,
                               [&kinds](const command_event& e) { handle_dictionary_tab_event(kinds.dictionary, e); });
  registry.register_event_hook(event_hook::thesaurus_tab,
                               [&kinds](const command_event& e) { handle_list_tab_event(kinds.thesaurus, e); });
  registry.register_event_hook(event_hook::autocorrect_tab,
                               [&kinds](const command_event& e) { handle_list_tab_event(kinds.autocorrect, e); });
  // The other kinds' documents are watched as they register.
  set_paged_list_document(kinds.dictionary, dictionary_entries);

  registry.register_pass_refresh(pass_stage::tab_labels, "list view", [&window] {
    refresh_shown_tab_labels(window.kinds);
    // A page of the scroll bars is as long as the list shows.
    const int64_t rows = rows_per_page(window);
    // All four bars get the current page length, whether or not their kind pages a document.
    for (int bar : {DICTIONARY_SCROLL, THESAURUS_SCROLL, HYPHENATION_SCROLL, AUTOCORRECT_SCROLL}) {
      if (gadget_get_attribute(bar, ATTR_PAGE_LENGTH) != rows)
        gadget_set_attribute(bar, ATTR_PAGE_LENGTH, static_cast<int>(rows));
    }
  });
  // A rebuilt main window has empty lists: show the documents again.
  set_main_window_build_step(window, "list view", [&kinds] {
    // The new bars' states are unknown; each draw below records them again.
    for (document_kind* k : kinds.all()) k->paged.shown_scroll = 0;
    for (document_kind* k : kinds.all()) {
      // false, so the new bar does not set the first row.
      draw_page(*k, false);
      update_labels(*k);
    }
  });
}
