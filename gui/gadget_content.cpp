// Gadgets: what they hold, whatever their kind (text, state, items,
// attributes, images), and the text views' text cache.
#include <algorithm>
#include <cmath>

#include "gui/gui_internal.h"

namespace gui {

// Spin: arrows raise 4 / 5 (a numeric spin steps its value), typing 768.
void spin_show_value(gadget_rec& r) {
  // Writes r.value in plain decimal into the spin's inner entry, so the shown text and the stored
  // value agree again. The suppress guard is taken first so that it covers the set_text call.
  suppress quiet;
  gtk_entry_set_text(GTK_ENTRY(r.inner), std::to_string(r.value).c_str());
}

namespace {

// Builds a tab heading as a horizontal box holding the image, when there is one, ahead of a label.
// tab_label_text_widget later finds the label among the box's direct children, so the label has to
// stay a direct child of the box.
GtkWidget* tab_label(const text_t& text, GdkPixbuf* image) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  if (image) gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_pixbuf(image), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new(u8(text).c_str()), FALSE, FALSE, 0);
  gtk_widget_show_all(box);
  return box;
}

// Walks only the box's direct children and returns the last GtkLabel among them, or null when
// there is none. g_list_free releases the list cells, not the widgets.
GtkWidget* tab_label_text_widget(GtkWidget* box) {
  GtkWidget* found = nullptr;
  GList* kids = gtk_container_get_children(GTK_CONTAINER(box));
  for (GList* k = kids; k; k = k->next)
    if (GTK_IS_LABEL(k->data)) found = GTK_WIDGET(k->data);
  g_list_free(kids);
  return found;
}

// Casts r.widget to a GtkTextView, so it is only called on text-view gadgets.
GtkTextBuffer* buffer_of(gadget_rec& r) { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(r.widget)); }

// Text-view text cache, refreshed on every change of the buffer.
struct text_cache {
  // The last text read out of the buffer. It only means something while valid is true.
  text_t text;
  // False until the first read, and again after every buffer change, which makes buffer_text fetch
  // the text anew.
  bool valid = false;
  // Starts at 1 and goes up on each change, so any gadget with a cache entry reports a revision
  // above 0. text_revision gives 0 to gadgets that have no entry.
  uint64_t revision = 1;
};
// Keyed by gadget number. operator[] in on_buffer_changed and buffer_text creates entries on
// demand, and forget_text_cache removes them.
std::map<int, text_cache> text_caches;

}  // namespace

// Connected to the text buffer's "changed" signal. The cache is invalidated and the revision
// bumped before the event is raised, so a handler that reads the text sees the new content.
void on_buffer_changed(GtkTextBuffer*, gpointer d) {
  auto& c = text_caches[gadget_of_data(d)];
  c.valid = false;
  ++c.revision;
  raise_gadget_event(gadget_of_data(d), SUBTYPE_CHANGE);
}

// Called from both destroy paths. A later gadget created under the same number then starts with a
// fresh entry at revision 1.
void forget_text_cache(int g) { text_caches.erase(g); }

namespace {

// Rebuilds the cached text only when it is invalid. It copies the whole buffer, start to end,
// without hidden characters, and converts it with u16. Two reads with no change between them do
// the GTK copy only once, and each call returns its own copy of the cached text.
text_t buffer_text(gadget_rec& r) {
  auto& c = text_caches[r.n];
  if (!c.valid) {
    GtkTextIter a, b;
    gtk_text_buffer_get_bounds(buffer_of(r), &a, &b);
    gchar* t = gtk_text_buffer_get_text(buffer_of(r), &a, &b, FALSE);
    c.text = u16(t);
    g_free(t);
    c.valid = true;
  }
  return c.text;
}

// Counts only the top-level rows of combo_store, which is a flat list.
int combo_count(gadget_rec& r) {
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(r.combo_store), nullptr);
}

// A negative index is turned away before GTK sees it. An index past the end makes iter_nth_child
// return false, and the iterator is then left unusable.
bool combo_iter(gadget_rec& r, int i, GtkTreeIter* it) {
  return i >= 0 && gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(r.combo_store), it, nullptr, i);
}

// Reads model column 1, which holds the item text; column 0 holds the image. An index out of range
// gives an empty text.
text_t combo_item_text(gadget_rec& r, int i) {
  GtkTreeIter it;
  if (!combo_iter(r, i, &it)) return {};
  gchar* t = nullptr;
  gtk_tree_model_get(GTK_TREE_MODEL(r.combo_store), &it, 1, &t, -1);
  text_t s = u16(t);
  g_free(t);
  return s;
}

// Counts logical lines unless wrapping is really in effect. In that case it counts display lines
// by walking the view from the start.
int text_view_line_count(gadget_rec& r) {
  GtkTextBuffer* b = buffer_of(r);
  // All three conditions are checked. The flag alone is not enough, and an unrealized view has no
  // layout to measure display lines against, so those cases fall back to the buffer's own line
  // count.
  if (!(r.flags & TEXT_VIEW_WORD_WRAP) ||
      gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(r.widget)) == GTK_WRAP_NONE ||
      !gtk_widget_get_realized(r.widget))
    return gtk_text_buffer_get_line_count(b);
  GtkTextIter it;
  gtk_text_buffer_get_start_iter(b, &it);
  // n starts at 1 for the first display line, and each successful step forward adds one.
  int n = 1;
  while (gtk_text_view_forward_display_line(GTK_TEXT_VIEW(r.widget), &it)) ++n;
  // forward_display_line moves to the end on the last line
  if (gtk_text_iter_is_end(&it) && gtk_text_iter_starts_line(&it) && n > 1 &&
      gtk_text_iter_get_line_offset(&it) == 0 && gtk_text_buffer_get_char_count(b) > 0) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(b, &end);
    gunichar last = 0;
    if (gtk_text_iter_backward_char(&end)) last = gtk_text_iter_get_char(&end);
    if (last != '\n') --n;
  }
  // An empty buffer still counts as one line.
  return std::max(1, n);
}

// Gives a the start of the logical line and b its end, with the line feed left out. Lines outside
// 0 to count-1 return false, and callers then skip their work.
bool line_bounds(gadget_rec& r, int line, GtkTextIter* a, GtkTextIter* b) {
  GtkTextBuffer* buf = buffer_of(r);
  if (line < 0 || line >= gtk_text_buffer_get_line_count(buf)) return false;
  gtk_text_buffer_get_iter_at_line(buf, a, line);
  *b = *a;
  // forward_to_line_end on an iterator already at a line end would move on to the next line's end.
  // The check keeps an empty line empty.
  if (!gtk_text_iter_ends_line(b)) gtk_text_iter_forward_to_line_end(b);
  return true;
}

}  // namespace

// Pushes minimum, maximum, page and value into the range's adjustment and clamps r->value on the
// way.
void set_adjustment(gadget_rec& r) {
  GtkAdjustment* a = gtk_range_get_adjustment(GTK_RANGE(r.widget));
  suppress quiet;
  if (r.kind == GADGET_SCROLL_BAR) {
    // For scroll bars the adjustment's upper bound is maximum+1 and the page size is page, so the
    // highest start value is maximum-page+1. Example: 0..99 with page 10 gives top 90, upper 100,
    // page 10, and a thumb at 90 covers 90..99.
    int page = std::max(1, r.page);
    int top = std::max(r.minimum, r.maximum - page + 1);
    r.value = std::clamp(r.value, r.minimum, top);
    gtk_adjustment_configure(a, r.value, r.minimum, r.maximum + 1, 1, page, page);
  } else {
    // Sliders use no page size. A maximum below the minimum collapses the range to the minimum
    // alone.
    r.value = std::clamp(r.value, r.minimum, std::max(r.minimum, r.maximum));
    gtk_adjustment_configure(a, r.value, r.minimum, std::max(r.minimum, r.maximum), 1, 1, 0);
  }
}

// Maps value onto a 0..1 fraction. Example: minimum 10, maximum 20, value 15 gives 0.5.
void progress_show(gadget_rec& r) {
  double span = r.maximum - r.minimum;
  // An empty or inverted range shows full when value has reached maximum and empty otherwise. That
  // avoids dividing by zero.
  double f = span <= 0 ? (r.value >= r.maximum ? 1.0 : 0.0) : (r.value - r.minimum) / span;
  // Values outside the range are kept as they are in r->value; only the drawn fraction is clamped.
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(r.widget), std::clamp(f, 0.0, 1.0));
}

namespace {

// Returns the first member of the radio's group that has no "vx-gadget" object data, or null when
// every member has it. gadget_set_state turns such a member on so that a gadget radio can be
// switched off.
GtkWidget* anchor_of_group(GtkWidget* radio) {
  for (GSList* l = gtk_radio_button_get_group(GTK_RADIO_BUTTON(radio)); l; l = l->next)
    if (!g_object_get_data(G_OBJECT(l->data), "vx-gadget")) return GTK_WIDGET(l->data);
  return nullptr;
}

}  // namespace

// Callers can compare revisions to notice text changes without reading the text. A gadget whose
// buffer was never read and never changed has no entry, so it reports 0.
uint64_t text_revision(int g) {
  auto it = text_caches.find(g);
  return it == text_caches.end() ? 0 : it->second.revision;
}

}  // namespace gui

using namespace gui;

// Only column lists take columns. Unknown numbers and other kinds are ignored.
void gadget_add_column(int g, int position, const text_t& title, int width) {
  if (gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST)) list_add_column(*r, position, title, width);
}

// Inserts one item in the way each kind keeps items. For combo boxes and tab panels a negative
// position or one past the end appends; for text views a negative position or one at or past the
// line count appends.
void gadget_add_item_image(int g, int position, const text_t& text, GdkPixbuf* image) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  suppress quiet;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: list_add_item(*r, position, text, image); break;
    case GADGET_COMBO_BOX: {
      GtkTreeIter it;
      // The position is clamped to n so that an append needs no separate call. Column 0 takes the
      // image (which may be null) and column 1 the text.
      int n = combo_count(*r);
      gtk_list_store_insert_with_values(r->combo_store, &it, position < 0 || position > n ? n : position,
                                        0, image, 1, u8(text).c_str(), -1);
      break;
    }
    case GADGET_TEXT_VIEW: {
      GtkTextBuffer* b = buffer_of(*r);
      int lines = gtk_text_buffer_get_line_count(b);
      // Appending goes to the end of the buffer. A line inside the buffer is inserted before that
      // line, with its own line feed. Example: adding "x" at 1 to "a\nb" gives "a\nx\nb".
      if (position < 0 || position >= lines) {
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(b, &end);
        std::string s = u8(text);
        // A buffer that ends with a line feed takes the new line after it.
        if (gtk_text_buffer_get_char_count(b) > 0 && !gtk_text_iter_starts_line(&end)) s = "\n" + s;
        gtk_text_buffer_insert(b, &end, s.c_str(), -1);
      } else {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_line(b, &at, position);
        std::string s = u8(text) + "\n";
        gtk_text_buffer_insert(b, &at, s.c_str(), -1);
      }
      break;
    }
    case GADGET_TAB_PANEL: {
      // Each page is an empty GtkFixed, so gadgets can be placed on it by position. r->tabs
      // mirrors the notebook's page order, so both are inserted at the same index.
      GtkWidget* page = gtk_fixed_new();
      gtk_widget_show(page);
      int n = (int)r->tabs.size();
      int at = position < 0 || position > n ? n : position;
      gtk_notebook_insert_page(GTK_NOTEBOOK(r->widget), page, tab_label(text, image), at);
      r->tabs.insert(r->tabs.begin() + at, page);
      tab_added(g, r->window, at);
      break;
    }
    default: break;
  }
}

void gadget_add_item(int g, int position, const text_t& text) { gadget_add_item_image(g, position, text, nullptr); }

// A column list takes every row in one bulk call under a single guard. Other kinds append the rows
// one by one through gadget_add_item.
void gadget_add_items(int g, const std::vector<text_t>& rows) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  if (r->kind == GADGET_COLUMN_LIST) {
    suppress quiet;
    list_add_items(*r, rows);
    return;
  }
  for (const text_t& t : rows) gadget_add_item(g, -1, t);
}

// Removes one item by index. Out-of-range indices change nothing for every kind handled here
// except the column list, whose handling is in list_remove_item.
void gadget_remove_item(int g, int index) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  suppress quiet;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: list_remove_item(*r, index); break;
    case GADGET_COMBO_BOX: {
      GtkTreeIter it;
      if (combo_iter(*r, index, &it)) gtk_list_store_remove(r->combo_store, &it);
      break;
    }
    case GADGET_TEXT_VIEW: {
      GtkTextIter a, b;
      if (!line_bounds(*r, index, &a, &b)) break;
      if (!gtk_text_iter_is_end(&b)) gtk_text_iter_forward_char(&b);
      else if (index > 0) gtk_text_iter_backward_char(&a);
      gtk_text_buffer_delete(buffer_of(*r), &a, &b);
      break;
    }
    case GADGET_TAB_PANEL:
      if (index >= 0 && index < (int)r->tabs.size()) {
        // The notebook page and the tabs entry are removed at the same index, which keeps the two
        // aligned.
        gtk_notebook_remove_page(GTK_NOTEBOOK(r->widget), index);
        r->tabs.erase(r->tabs.begin() + index);
      }
      break;
    default: break;
  }
}

// Empties the gadget of its items. For a text view this means setting the buffer to empty text,
// which fires the buffer's "changed" signal.
void gadget_clear_items(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  suppress quiet;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: list_clear(*r); break;
    case GADGET_COMBO_BOX: gtk_list_store_clear(r->combo_store); break;
    case GADGET_TEXT_VIEW: gtk_text_buffer_set_text(buffer_of(*r), "", 0); break;
    case GADGET_TAB_PANEL:
      while (!r->tabs.empty()) {
        // Index -1 removes the notebook's last page, and pop_back drops the matching entry, so the
        // two stay aligned on every pass.
        gtk_notebook_remove_page(GTK_NOTEBOOK(r->widget), -1);
        r->tabs.pop_back();
      }
      break;
    default: break;
  }
}

// Unknown gadgets and kinds without items count 0. For a text view the count is in display lines
// when wrapping is on.
int gadget_count_items(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: return list_count(*r);
    case GADGET_COMBO_BOX: return combo_count(*r);
    case GADGET_TEXT_VIEW: return text_view_line_count(*r);
    case GADGET_TAB_PANEL: return (int)r->tabs.size();
    default: return 0;
  }
}

// Reads the gadget's main text by kind. For the text view it goes through the text cache.
text_t gadget_get_text(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return {};
  switch (r->kind) {
    case GADGET_BUTTON:
    case GADGET_CHECKBOX:
    case GADGET_RADIO_BUTTON: return u16(gtk_button_get_label(GTK_BUTTON(r->widget)));
    case GADGET_ENTRY: return u16(gtk_entry_get_text(GTK_ENTRY(r->widget)));
    case GADGET_SPIN: return u16(gtk_entry_get_text(GTK_ENTRY(r->inner)));
    case GADGET_LABEL: return u16(gtk_label_get_text(GTK_LABEL(r->widget)));
    case GADGET_HYPERLINK: return u16(gtk_label_get_text(GTK_LABEL(r->label)));
    case GADGET_FRAME: return u16(gtk_frame_get_label(GTK_FRAME(r->widget)));
    case GADGET_TEXT_VIEW: return buffer_text(*r);
    case GADGET_COMBO_BOX: {
      if (r->flags & COMBO_EDITABLE)
        return u16(gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(r->widget)))));
      return combo_item_text(*r, gtk_combo_box_get_active(GTK_COMBO_BOX(r->widget)));
    }
    default: return {};
  }
}

void gadget_set_text(int g, const text_t& text) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // Setting the text the gadget already shows does nothing: no widget call and no style reapplied.
  if (gadget_get_text(g) == text) return;
  suppress quiet;
  std::string s = u8(text);
  switch (r->kind) {
    case GADGET_BUTTON:
    case GADGET_CHECKBOX:
    case GADGET_RADIO_BUTTON:
      gtk_button_set_label(GTK_BUTTON(r->widget), s.c_str());
      if (r->font || r->css) apply_style(*r);  // the new label widget takes the look
      break;
    case GADGET_ENTRY: gtk_entry_set_text(GTK_ENTRY(r->widget), s.c_str()); break;
    case GADGET_SPIN: {
      gtk_entry_set_text(GTK_ENTRY(r->inner), s.c_str());
      // A numeric spin also takes the leading integer as its value. Empty text leaves the value as
      // it was. Example: with 0..5, the text "7" stores 5 while the entry still shows "7".
      if (r->flags & SPIN_NUMERIC && !s.empty())
        r->value = std::clamp((int)g_ascii_strtoll(s.c_str(), nullptr, 10), r->minimum, r->maximum);
      break;
    }
    case GADGET_LABEL: gtk_label_set_text(GTK_LABEL(r->widget), s.c_str()); break;
    case GADGET_HYPERLINK: gtk_label_set_text(GTK_LABEL(r->label), s.c_str()); break;
    // An empty text removes the frame's label instead of showing an empty one.
    case GADGET_FRAME: gtk_frame_set_label(GTK_FRAME(r->widget), s.empty() ? nullptr : s.c_str()); break;
    // Replaces the whole buffer. The buffer's "changed" signal then invalidates the text cache.
    case GADGET_TEXT_VIEW: gtk_text_buffer_set_text(buffer_of(*r), s.c_str(), (gint)s.size()); break;
    case GADGET_COMBO_BOX: {
      if (r->flags & COMBO_EDITABLE) {
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(r->widget))), s.c_str());
      } else {
        // Selects the first item whose text matches. With no match the selection stays as it was.
        int n = combo_count(*r);
        for (int i = 0; i < n; ++i)
          if (combo_item_text(*r, i) == text) {
            gtk_combo_box_set_active(GTK_COMBO_BOX(r->widget), i);
            break;
          }
      }
      break;
    }
    default: break;
  }
}

// Reads one item's text. For a text view that is one logical line without its line feed; for a tab
// panel it is the label inside the tab's heading box.
text_t gadget_get_item_text(int g, int item, int column) {
  gadget_rec* r = find_gadget(g);
  if (!r) return {};
  switch (r->kind) {
    case GADGET_COLUMN_LIST: return list_get_item_text(*r, item, column);
    case GADGET_COMBO_BOX: return combo_item_text(*r, item);
    case GADGET_TEXT_VIEW: {
      GtkTextIter a, b;
      if (!line_bounds(*r, item, &a, &b)) return {};
      gchar* t = gtk_text_buffer_get_text(buffer_of(*r), &a, &b, FALSE);
      text_t s = u16(t);
      g_free(t);
      return s;
    }
    case GADGET_TAB_PANEL: {
      if (item < 0 || item >= (int)r->tabs.size()) return {};
      GtkWidget* box = gtk_notebook_get_tab_label(GTK_NOTEBOOK(r->widget), r->tabs[item]);
      GtkWidget* l = box ? tab_label_text_widget(box) : nullptr;
      return l ? u16(gtk_label_get_text(GTK_LABEL(l))) : text_t();
    }
    default: return {};
  }
}

void gadget_set_item_text(int g, int item, const text_t& text, int column) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // Text views are handled before the suppress guard further down is taken.
  if (r->kind == GADGET_TEXT_VIEW) {
    // The one setter that may raise a change event.
    GtkTextIter a, b;
    if (!line_bounds(*r, item, &a, &b)) return;
    GtkTextBuffer* buf = buffer_of(*r);
    // After the delete, GTK moves a to where the removed text was. The insert therefore puts the
    // new text in place of the old line, and the line feed stays.
    gtk_text_buffer_delete(buf, &a, &b);
    std::string s = u8(text);
    gtk_text_buffer_insert(buf, &a, s.c_str(), (gint)s.size());
    touch();
    return;
  }
  suppress quiet;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: list_set_item_text(*r, item, text, column); break;
    case GADGET_COMBO_BOX: {
      GtkTreeIter it;
      // Only the text column changes; the item's image is kept.
      if (combo_iter(*r, item, &it)) gtk_list_store_set(r->combo_store, &it, 1, u8(text).c_str(), -1);
      break;
    }
    case GADGET_TAB_PANEL: {
      // Out-of-range tabs leave without a change. A heading with no label changes nothing either.
      if (item < 0 || item >= (int)r->tabs.size()) return;
      GtkWidget* box = gtk_notebook_get_tab_label(GTK_NOTEBOOK(r->widget), r->tabs[item]);
      GtkWidget* l = box ? tab_label_text_widget(box) : nullptr;
      if (l) gtk_label_set_text(GTK_LABEL(l), u8(text).c_str());
      break;
    }
    default: break;
  }
}

text_t gadget_get_item_text_col0(int g, int item) { return gadget_get_item_text(g, item, 0); }
void gadget_set_item_text_col0(int g, int item, const text_t& text) { gadget_set_item_text(g, item, text, 0); }

// Combo boxes give -1 when nothing is active. The ranged kinds report the stored r->value instead
// of reading their widget.
int gadget_get_state(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  switch (r->kind) {
    case GADGET_CHECKBOX:
    case GADGET_RADIO_BUTTON: return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(r->widget)) ? 1 : 0;
    case GADGET_COMBO_BOX: return gtk_combo_box_get_active(GTK_COMBO_BOX(r->widget));
    case GADGET_COLUMN_LIST: return list_get_state(*r);
    case GADGET_PROGRESS_BAR:
    case GADGET_SCROLL_BAR:
    case GADGET_SLIDER:
    case GADGET_SPIN: return r->value;
    case GADGET_TAB_PANEL: return gtk_notebook_get_current_page(GTK_NOTEBOOK(r->widget));
    default: return 0;
  }
}

void gadget_set_state(int g, int state) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  switch (r->kind) {
    case GADGET_CHECKBOX: {
      bool on = state != 0;
      // Nonzero means on. Asking for the state the box already has returns before any widget call.
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(r->widget)) == on) return;
      suppress quiet;
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(r->widget), on);
      return;
    }
    case GADGET_RADIO_BUTTON: {
      bool on = state != 0;
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(r->widget)) == on) return;
      suppress quiet;
      // A GTK radio button can't be switched off by itself. Turning on the group's anchor switches
      // this one off; with no anchor, nothing happens.
      GtkWidget* target = on ? r->widget : anchor_of_group(r->widget);
      if (target) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(target), TRUE);
      return;
    }
    case GADGET_COMBO_BOX: {
      int n = combo_count(*r);
      // Any state out of range maps to -1, which leaves nothing selected.
      int s = state < 0 || state >= n ? -1 : state;
      if (gtk_combo_box_get_active(GTK_COMBO_BOX(r->widget)) == s) return;
      suppress quiet;
      gtk_combo_box_set_active(GTK_COMBO_BOX(r->widget), s);
      return;
    }
    case GADGET_COLUMN_LIST: list_set_state(*r, state); return;
    case GADGET_PROGRESS_BAR:
      // The stored value is not clamped here. Example: 150 on 0..100 is kept as it is, and
      // progress_show draws the bar full.
      if (r->value == state) return;
      r->value = state;
      progress_show(*r);
      touch();
      return;
    case GADGET_SCROLL_BAR:
    case GADGET_SLIDER: {
      // Uses the same top as set_adjustment. Example: 0..99 with page 10 clamps 95 to 90.
      int top = r->kind == GADGET_SCROLL_BAR ? std::max(r->minimum, r->maximum - std::max(1, r->page) + 1)
                                             : std::max(r->minimum, r->maximum);
      int v = std::clamp(state, r->minimum, top);
      if (v == r->value) return;
      // r->value is stored before the adjustment moves. on_value_changed then finds the same value
      // and raises no event.
      r->value = v;
      suppress quiet;
      gtk_adjustment_set_value(gtk_range_get_adjustment(GTK_RANGE(r->widget)), v);
      return;
    }
    case GADGET_SPIN: {
      int v = std::clamp(state, r->minimum, r->maximum);
      // A numeric spin is checked further even when the value is unchanged, because its text may
      // differ. Example: 0..5 showing "7" with value 5; setting 5 rewrites the entry as "5".
      if (v == r->value && !(r->flags & SPIN_NUMERIC)) return;
      r->value = v;
      if (r->flags & SPIN_NUMERIC) {
        std::string s = std::to_string(v);
        if (s == gtk_entry_get_text(GTK_ENTRY(r->inner))) return;
        spin_show_value(*r);
      }
      return;
    }
    case GADGET_TAB_PANEL: {
      // Out-of-range pages and the page already showing are ignored.
      if (state < 0 || state >= (int)r->tabs.size()) return;
      if (gtk_notebook_get_current_page(GTK_NOTEBOOK(r->widget)) == state) return;
      suppress quiet;
      gtk_notebook_set_current_page(GTK_NOTEBOOK(r->widget), state);
      return;
    }
    default: return;
  }
}

// Item states exist only for column lists. Other kinds report 0.
int gadget_get_item_state(int g, int item) {
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  return r ? list_get_item_state(*r, item) : 0;
}

// Item states exist only for column lists. Other kinds ignore the call.
void gadget_set_item_state(int g, int item, int state) {
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  if (r) list_set_item_state(*r, item, state);
}

// Returns 0 for unknown gadgets and for attributes a kind does not have.
int gadget_get_attribute(int g, int attribute) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  switch (r->kind) {
    case GADGET_SCROLL_BAR:
    case GADGET_SLIDER:
    case GADGET_PROGRESS_BAR:
    case GADGET_SPIN:
      if (attribute == ATTR_MINIMUM) return r->minimum;
      if (attribute == ATTR_MAXIMUM) return r->maximum;
      if (attribute == ATTR_PAGE_LENGTH && r->kind == GADGET_SCROLL_BAR) return r->page;
      return 0;
    case GADGET_COLUMN_LIST: return list_get_attribute(*r, attribute);
    case GADGET_TEXT_VIEW:
      // Read-only is the inverse of GTK's editable setting. Word wrap counts as on for any wrap
      // mode other than none.
      if (attribute == ATTR_READ_ONLY) return gtk_text_view_get_editable(GTK_TEXT_VIEW(r->widget)) ? 0 : 1;
      if (attribute == ATTR_WORD_WRAP)
        return gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(r->widget)) == GTK_WRAP_NONE ? 0 : 1;
      return 0;
    case GADGET_ENTRY:
      if (attribute == ATTR_MAX_LENGTH) return gtk_entry_get_max_length(GTK_ENTRY(r->widget));
      return 0;
    default: return 0;
  }
}

void gadget_set_attribute(int g, int attribute, int value) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // Equal values return early except on entries, which clamp first. Example: with maximum length
  // 0, setting 0 would otherwise stop here; the entry branch turns it into 1.
  if (gadget_get_attribute(g, attribute) == value && r->kind != GADGET_ENTRY) return;
  switch (r->kind) {
    case GADGET_SCROLL_BAR:
    case GADGET_SLIDER:
      if (attribute == ATTR_MINIMUM) r->minimum = value;
      else if (attribute == ATTR_MAXIMUM) r->maximum = value;
      else if (attribute == ATTR_PAGE_LENGTH && r->kind == GADGET_SCROLL_BAR) r->page = value;
      else return;
      // set_adjustment clamps the value into the new range and reconfigures the widget.
      set_adjustment(*r);
      return;
    case GADGET_PROGRESS_BAR:
      if (attribute == ATTR_MINIMUM) r->minimum = value;
      else if (attribute == ATTR_MAXIMUM) r->maximum = value;
      else return;
      // A range change only redraws the bar. The stored value is not clamped.
      progress_show(*r);
      return;
    case GADGET_SPIN:
      if (attribute == ATTR_MINIMUM) r->minimum = value;
      else if (attribute == ATTR_MAXIMUM) r->maximum = value;
      else return;
      // A maximum below the minimum is raised to it. gadget_set_state then clamps the value and,
      // for numeric spins, rewrites the text. Example: minimum 10 with maximum 5 gives maximum 10
      // and value 10.
      r->maximum = std::max(r->minimum, r->maximum);
      gadget_set_state(g, r->value);
      return;
    case GADGET_TEXT_VIEW:
      if (attribute == ATTR_READ_ONLY) gtk_text_view_set_editable(GTK_TEXT_VIEW(r->widget), !value);
      else if (attribute == ATTR_WORD_WRAP)
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(r->widget), value ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
      // The flag is kept in step with the wrap mode, since text_view_line_count needs both to
      // count display lines.
      if (attribute == ATTR_WORD_WRAP) r->flags = value ? r->flags | TEXT_VIEW_WORD_WRAP : r->flags & ~TEXT_VIEW_WORD_WRAP;
      return;
    case GADGET_ENTRY:
      if (attribute == ATTR_MAX_LENGTH) {
        // Values below 1 become 1, so this call never sets a zero maximum length.
        int v = std::max(1, value);
        if (gtk_entry_get_max_length(GTK_ENTRY(r->widget)) == v) return;
        suppress quiet;
        gtk_entry_set_max_length(GTK_ENTRY(r->widget), v);
      }
      return;
    default: return;
  }
}

// Item attributes exist only for column lists. Other kinds report 0.
int gadget_get_item_attribute(int g, int item, int attribute) {
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  return r ? list_get_item_attribute(*r, item, attribute) : 0;
}

// Item attributes exist only for column lists. Other kinds ignore the call.
void gadget_set_item_attribute(int g, int item, int attribute, int value) {
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  if (r) list_set_item_attribute(*r, item, attribute, value);
}

// Replaces the image of a single item. Combo items swap model column 0.
void gadget_set_item_image(int g, int item, GdkPixbuf* image) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  suppress quiet;
  switch (r->kind) {
    case GADGET_COLUMN_LIST: list_set_item_image(*r, item, image); break;
    case GADGET_COMBO_BOX: {
      GtkTreeIter it;
      if (combo_iter(*r, item, &it)) gtk_list_store_set(r->combo_store, &it, 0, image, -1);
      break;
    }
    case GADGET_TAB_PANEL: {
      if (item < 0 || item >= (int)r->tabs.size()) return;
      // The title is read from the old heading before it is replaced. The heading is then rebuilt
      // from that title and the new image.
      text_t title = gadget_get_item_text(g, item, 0);
      gtk_notebook_set_tab_label(GTK_NOTEBOOK(r->widget), r->tabs[item], tab_label(title, image));
      break;
    }
    default: break;
  }
}

// Passing the pointer already stored does nothing. Kinds other than image and image button only
// reach touch().
void gadget_set_image(int g, GdkPixbuf* image) {
  gadget_rec* r = find_gadget(g);
  if (!r || r->image == image) return;
  if (r->kind == GADGET_IMAGE) {
    r->image = image;
    gtk_image_set_from_pixbuf(GTK_IMAGE(r->widget), image);
  } else if (r->kind == GADGET_IMAGE_BUTTON) {
    r->image = image;
    // A null image leaves the button without one.
    GtkWidget* img = image ? gtk_image_new_from_pixbuf(image) : nullptr;
    gtk_button_set_image(GTK_BUTTON(r->widget), img);
  }
  touch();
}

uint64_t gadget_get_text_revision(int g) { return text_revision(g); }
