// Column lists: a GtkTreeView over a GtkListStore in a scrolled window.
// Store columns: checked, inconsistent, row image, row colours, then one
// text column per list column. Large fills take the model off the view and
// put it back before GTK runs again.
#include <algorithm>
#include <cmath>

#include "gui/gui_internal.h"

namespace gui {
namespace {

// Row count at or above which list_add_item and list_clear take the model off the view before they
// change the store. list_add_items uses its own test instead: more than 8 items.
constexpr int DETACH_AT_ROWS = 100;
// A list filled item by item under a polling job is shown again at this
// pace, not after every item (each re-attach walks every row).
constexpr gint64 REATTACH_AFTER_US = 100 * 1000;
// Gadget numbers of the lists whose model is off their view right now. reattach_lists walks this
// vector, and it drops any entry whose gadget can no longer be found.
std::vector<int> detached_lists;
// Monotonic time, in microseconds, at which each list in detached_lists was detached. detach adds
// the entry and list_reattach erases it, so both containers hold the same gadgets.
std::map<int, gint64> detached_since;

// r.store stays the model even while the view is detached, so code that works on the store reads
// and writes rows through it either way.
GtkTreeModel* model(gadget_rec& r) { return GTK_TREE_MODEL(r.store); }
GtkTreeView* view_raw(gadget_rec& r) { return GTK_TREE_VIEW(r.widget); }

// Counts the rows of the store, not of the view, so the count stays right while the list is
// detached.
int rows(gadget_rec& r) { return gtk_tree_model_iter_n_children(model(r), nullptr); }

// Fails for a negative row and for any row at or past the end. Callers check the result before
// they use the iterator.
bool row_iter(gadget_rec& r, int row, GtkTreeIter* it) {
  return row >= 0 && gtk_tree_model_iter_nth_child(model(r), it, nullptr, row);
}

// Splits a row's text at each LF into one UTF-8 string per column. Empty text gives one empty
// string, and a trailing LF gives a trailing empty string, e.g. u"a\nb\n" gives "a", "b", "".
std::vector<std::string> split_columns(const text_t& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t lf = text.find(u'\n', start);
    out.push_back(to_utf8(text_view(text).substr(start, lf == text_t::npos ? text_t::npos : lf - start)));
    if (lf == text_t::npos) break;
    start = lf + 1;
  }
  return out;
}

// ---- Row colours: "column,target,colour;" triples --------------------------------------
struct cell_color {
  // column is a list column index, target is COLOR_TEXT or COLOR_BACKGROUND, and color is the
  // value handed to rgba_of. The callers treat a negative color as no colour.
  int column, target, color;
};

// Reads triples until the string ends or a separator is missing. A triple that lacks one of its
// two commas is dropped. A full triple not followed by ';' is still kept, and parsing then stops.
// E.g. "0,1,5;2,1,7" gives two triples. A null string gives an empty vector.
std::vector<cell_color> parse_colors(const char* s) {
  std::vector<cell_color> out;
  while (s && *s) {
    cell_color c{};
    char* end = nullptr;
    c.column = (int)strtol(s, &end, 10);
    if (*end != ',') break;
    c.target = (int)strtol(end + 1, &end, 10);
    if (*end != ',') break;
    c.color = (int)strtol(end + 1, &end, 10);
    out.push_back(c);
    if (*end != ';') break;
    s = end + 1;
  }
  return out;
}

// Writes each triple with a trailing ';', the form parse_colors reads back. An empty vector gives
// "".
std::string format_colors(const std::vector<cell_color>& cs) {
  std::string s;
  for (const cell_color& c : cs)
    s += std::to_string(c.column) + "," + std::to_string(c.target) + "," + std::to_string(c.color) + ";";
  return s;
}

// Cell data function, run for each text cell as it is drawn. It starts from the list-wide colours
// kept in list_colors under the key column*4+target, then lets a triple for this column in the
// row's colour string override them. A colour left at -1 passes a null pointer, which unsets that
// property.
void cell_colors(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* m, GtkTreeIter* it, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  // bind_columns writes this tag as the renderer's list column index, and it refreshes the tag
  // whenever a column is inserted, so the index matches the colour triples.
  int column = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(cell), "vx-column"));
  int fg = -1, bg = -1;
  auto lf = r->list_colors.find(column * 4 + COLOR_TEXT);
  auto lb = r->list_colors.find(column * 4 + COLOR_BACKGROUND);
  if (lf != r->list_colors.end()) fg = lf->second;
  if (lb != r->list_colors.end()) bg = lb->second;
  gchar* s = nullptr;
  gtk_tree_model_get(m, it, LIST_COL_COLORS, &s, -1);
  if (s) {
    for (const cell_color& c : parse_colors(s)) {
      if (c.column != column) continue;
      if (c.target == COLOR_TEXT) fg = c.color;
      if (c.target == COLOR_BACKGROUND) bg = c.color;
    }
    g_free(s);
  }
  GdkRGBA f = rgba_of(fg), b = rgba_of(bg);
  g_object_set(cell, "foreground-rgba", fg < 0 ? nullptr : &f, "cell-background-rgba", bg < 0 ? nullptr : &b,
               nullptr);
}

// ---- Store and columns ---------------------------------------------------------------------
GtkListStore* new_store(size_t text_columns) {
  // The four fixed store columns, in order: checked, inconsistent, row image, colour string. The
  // text columns follow them, at the indexes bind_columns reads as LIST_COL_TEXT + i.
  std::vector<GType> types{G_TYPE_BOOLEAN, G_TYPE_BOOLEAN, GDK_TYPE_PIXBUF, G_TYPE_STRING};
  types.insert(types.end(), text_columns, G_TYPE_STRING);
  return gtk_list_store_newv((gint)types.size(), types.data());
}

// Rebinds each column's text renderer to store column LIST_COL_TEXT + i and tags it with i. This
// is needed after an insert, because every later column moves one store index up. Clearing the
// attributes first leaves a single "text" mapping per renderer.
void bind_columns(gadget_rec& r) {
  for (size_t i = 0; i < r.columns.size(); ++i) {
    list_column& c = r.columns[i];
    gtk_tree_view_column_clear_attributes(c.column, c.text);
    gtk_tree_view_column_add_attribute(c.column, c.text, "text", LIST_COL_TEXT + (int)i);
    g_object_set_data(G_OBJECT(c.text), "vx-column", GINT_TO_POINTER((int)i));
  }
}

// A width of zero or less hides the column instead of sizing it. list_get_item_attribute then
// reports 0 for that column.
void apply_width(list_column& c) {
  if (c.width <= 0) {
    gtk_tree_view_column_set_visible(c.column, FALSE);
  } else {
    gtk_tree_view_column_set_visible(c.column, TRUE);
    gtk_tree_view_column_set_fixed_width(c.column, c.width);
  }
}

// An align of 1 aligns right, 2 centres, and any other value aligns left. The cell text and the
// header title get the same alignment.
void apply_align(list_column& c) {
  float x = c.align == 1 ? 1.0f : c.align == 2 ? 0.5f : 0.0f;
  g_object_set(c.text, "xalign", x, nullptr);
  gtk_tree_view_column_set_alignment(c.column, x);
}

// Finds the clicked column by comparing GtkTreeViewColumn pointers and stores its index for
// ATTR_HEADER_CLICKED. This happens before the event is raised, so a bound callback already reads
// the new index.
void on_header_clicked(GtkTreeViewColumn* col, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  for (size_t i = 0; i < r->columns.size(); ++i)
    if (r->columns[i].column == col) r->header_clicked = (int)i;
  raise_gadget_event(r->n, SUBTYPE_HEADER_CLICK);
}

// Builds a fixed-width, resizable, clickable column. Only the first column gets the check box
// (when the list has one) and the image renderer, packed before the text so they sit on its left.
// The text renderer is tied to a store column later, by bind_columns.
list_column make_column(gadget_rec& r, const text_t& title, int width, bool first) {
  list_column c;
  c.title = title;
  c.width = width;
  c.column = gtk_tree_view_column_new();
  gtk_tree_view_column_set_title(c.column, to_utf8(title).c_str());
  gtk_tree_view_column_set_sizing(c.column, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_resizable(c.column, TRUE);
  gtk_tree_view_column_set_clickable(c.column, TRUE);
  gtk_tree_view_column_set_reorderable(c.column, (r.flags & LIST_REORDERABLE) != 0);
  if (first) {
    if (r.toggle) {
      gtk_tree_view_column_pack_start(c.column, r.toggle, FALSE);
      gtk_tree_view_column_add_attribute(c.column, r.toggle, "active", LIST_COL_CHECKED);
      gtk_tree_view_column_add_attribute(c.column, r.toggle, "inconsistent", LIST_COL_INCONSISTENT);
    }
    gtk_tree_view_column_pack_start(c.column, r.pixbuf, FALSE);
    gtk_tree_view_column_add_attribute(c.column, r.pixbuf, "pixbuf", LIST_COL_PIXBUF);
  }
  c.text = gtk_cell_renderer_text_new();
  // One pixel above and below (GTK's default is two), so the planned list
  // height shows its whole page of rows.
  g_object_set(c.text, "ellipsize", PANGO_ELLIPSIZE_END, "ypad", 1, nullptr);
  gtk_tree_view_column_pack_start(c.column, c.text, TRUE);
  // The cell data function and the header signal carry the gadget number, not the record, and look
  // it up on each call. Once the gadget is gone they return early.
  gtk_tree_view_column_set_cell_data_func(c.column, c.text, cell_colors, data_of(r.n), nullptr);
  g_signal_connect(c.column, "clicked", G_CALLBACK(on_header_clicked), data_of(r.n));
  apply_width(c);
  return c;
}

// Flips the row's check box and clears its inconsistent mark, so a three-state row leaves the
// mixed state on any click. No suppress is active here, so the change event reaches the queue.
void on_toggled(GtkCellRendererToggle*, gchar* path, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  GtkTreeIter it;
  if (!gtk_tree_model_get_iter_from_string(model(*r), &it, path)) return;
  gboolean on = FALSE;
  gtk_tree_model_get(model(*r), &it, LIST_COL_CHECKED, &on, -1);
  gtk_list_store_set(r->store, &it, LIST_COL_CHECKED, !on, LIST_COL_INCONSISTENT, FALSE, -1);
  raise_gadget_event(r->n, SUBTYPE_CHANGE);
}

// Selection changes made by the program under a suppress raise nothing, because raise_event
// returns while suppress_count is above zero.
void on_selection_changed(GtkTreeSelection*, gpointer d) { raise_gadget_event(gadget_of_data(d), SUBTYPE_CHANGE); }

// A tree view that takes the focus without a cursor row (after it was
// refilled) selects its first row. Rows are selected by clicks, keys and
// the program, never by the focus arriving (a click on a tab header, Tab).
bool taking_focus = false;

// on_grab_focus runs before the tree view's own grab-focus handler, and on_grab_focus_done runs
// after it because it is connected with g_signal_connect_after. Only between the two does
// may_change_selection refuse changes.
void on_grab_focus(GtkWidget*, gpointer) { taking_focus = true; }
void on_grab_focus_done(GtkWidget*, gpointer) { taking_focus = false; }

// Select function: refuses every selection change while taking_focus is set. That blocks only the
// selection that focus arriving would make.
gboolean may_change_selection(GtkTreeSelection*, GtkTreeModel*, GtkTreePath*, gboolean, gpointer) {
  return !taking_focus;
}

// Handles presses in the row area only. A left press raises SUBTYPE_CLICK even off a row, while
// double clicks raise an event only on a row. It returns FALSE, letting GTK go on, except for a
// left press below the rows, where it clears the selection itself and stops GTK with TRUE.
gboolean on_button(GtkWidget* w, GdkEventButton* e, gpointer d) {
  int g = gadget_of_data(d);
  gadget_rec* r = find_gadget(g);
  if (!r) return FALSE;
  if (e->window != gtk_tree_view_get_bin_window(GTK_TREE_VIEW(w))) return FALSE;  // the headers
  GtkTreePath* path = nullptr;
  bool on_row = gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(w), (int)e->x, (int)e->y, &path, nullptr, nullptr,
                                              nullptr);
  if (path) gtk_tree_path_free(path);
  if (e->type == GDK_BUTTON_PRESS && e->button == 1) {
    raise_gadget_event(g, SUBTYPE_CLICK);
    if (!on_row) {
      gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(w)));
      return TRUE;
    }
  } else if (e->type == GDK_BUTTON_PRESS && e->button == 3) {
    // Keeps a copy of this press for take_right_press, and frees any copy kept from an earlier
    // press.
    remember_right_press(e);
    raise_gadget_event(g, SUBTYPE_RIGHT_CLICK);
  } else if (e->type == GDK_2BUTTON_PRESS && e->button == 1 && on_row) {
    raise_gadget_event(g, SUBTYPE_DOUBLE_CLICK);
  } else if (e->type == GDK_2BUTTON_PRESS && e->button == 3 && on_row) {
    raise_gadget_event(g, SUBTYPE_RIGHT_DOUBLE_CLICK);
  }
  return FALSE;
}

// Rows one wheel click moves a linked scroll bar.
constexpr double WHEEL_ROWS = 3;

// Turns the wheel over the list into moves of a linked scroll bar and returns TRUE, so the list
// itself does not scroll. Smooth deltas add up in wheel_rest until a whole row is reached. E.g.
// two deltas of 0.2: the first gives 0.6 and nothing moves, the second gives 1.2, moves 1 row and
// keeps 0.2. The function returns FALSE when no bar is linked or found, or when the direction is
// sideways.
gboolean on_scroll(GtkWidget*, GdkEventScroll* e, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r || !r->wheel_scroll_bar) return FALSE;
  gadget_rec* bar = find_gadget_kind(r->wheel_scroll_bar, GADGET_SCROLL_BAR);
  if (!bar) return FALSE;
  double clicks = 0;
  if (e->direction == GDK_SCROLL_UP) clicks = -1;
  else if (e->direction == GDK_SCROLL_DOWN) clicks = 1;
  else if (e->direction == GDK_SCROLL_SMOOTH) clicks = e->delta_y;
  else return FALSE;
  // A disabled bar (a long job is running) does not move.
  if (!gtk_widget_is_sensitive(bar->widget)) return TRUE;
  r->wheel_rest += clicks * WHEEL_ROWS;
  const double rows = std::trunc(r->wheel_rest);
  r->wheel_rest -= rows;
  if (rows == 0) return TRUE;
  // Set as a drag sets it: the bar's value-changed raises its event.
  GtkAdjustment* a = gtk_range_get_adjustment(GTK_RANGE(bar->widget));
  gtk_adjustment_set_value(a, gtk_adjustment_get_value(a) + rows);
  // Marks GTK work, so the next event_poll looks at GTK instead of answering nothing from its
  // quiet window, and the bar's event is picked up.
  touch();
  return TRUE;
}

// Takes the store off the view, so that store changes are not shown row by row. The view's
// selection goes away with the model, so the selected row indexes are saved first.
// list_get_item_state and list_set_item_state work on that copy while the list is detached. The
// suppress keeps the unset model from raising change events.
void detach(gadget_rec& r) {
  if (r.detached) return;
  GtkTreeView* v = view_raw(r);
  r.detached_selection.clear();
  GList* sel = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(v), nullptr);
  for (GList* l = sel; l; l = l->next) r.detached_selection.push_back(gtk_tree_path_get_indices((GtkTreePath*)l->data)[0]);
  g_list_free_full(sel, (GDestroyNotify)gtk_tree_path_free);
  suppress quiet;
  gtk_tree_view_set_model(v, nullptr);
  r.detached = true;
  detached_lists.push_back(r.n);
  detached_since[r.n] = g_get_monotonic_time();
}

// Inserts one row at position (-1 appends), with its text split into columns. Parts past the last
// column are dropped, and columns with no part stay unset. The image is set in the same call, so
// the row appears complete. Every GValue is unset after the insert.
void add_row(gadget_rec& r, int position, const text_t& text, GdkPixbuf* image) {
  std::vector<std::string> parts = split_columns(text);
  size_t n = std::min(parts.size(), r.columns.size());
  std::vector<gint> cols;
  std::vector<GValue> values(n + (image ? 1 : 0));
  for (size_t i = 0; i < n; ++i) {
    cols.push_back(LIST_COL_TEXT + (int)i);
    g_value_init(&values[i], G_TYPE_STRING);
    g_value_set_string(&values[i], parts[i].c_str());
  }
  if (image) {
    cols.push_back(LIST_COL_PIXBUF);
    g_value_init(&values[n], GDK_TYPE_PIXBUF);
    g_value_set_object(&values[n], image);
  }
  GtkTreeIter it;
  gtk_list_store_insert_with_valuesv(r.store, &it, position, cols.data(), values.data(), (gint)cols.size());
  for (GValue& v : values) g_value_unset(&v);
}

}  // namespace

// The list is reattached first, so any caller that needs the view gets it with its model.
GtkTreeView* list_view(gadget_rec& r) {
  list_reattach(r);
  return view_raw(r);
}

// Puts the model back and reselects the saved rows, skipping any at or past the end (e.g. a saved
// row 5 when 3 rows are left). It runs under suppress, so reselecting raises no change event.
void list_reattach(gadget_rec& r) {
  if (!r.detached) return;
  r.detached = false;
  std::erase(detached_lists, r.n);
  detached_since.erase(r.n);
  suppress quiet;
  GtkTreeView* v = view_raw(r);
  gtk_tree_view_set_model(v, model(r));
  GtkTreeSelection* s = gtk_tree_view_get_selection(v);
  int count = rows(r);
  for (int row : r.detached_selection) {
    if (row >= count) continue;
    GtkTreePath* p = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_selection_select_path(s, p);
    gtk_tree_path_free(p);
  }
  r.detached_selection.clear();
}

// With all false, only lists detached at least REATTACH_AFTER_US ago come back: a list detached at
// time t stays detached at t+50 ms and returns at t+100 ms. With all true, every list returns. The
// due gadgets are collected first because list_reattach erases from detached_lists.
void reattach_lists(bool all) {
  if (detached_lists.empty()) return;
  gint64 now = g_get_monotonic_time();
  std::vector<int> due;
  for (int g : detached_lists)
    if (all || now - detached_since[g] >= REATTACH_AFTER_US) due.push_back(g);
  for (int g : due) {
    gadget_rec* r = find_gadget(g);
    if (r) {
      list_reattach(*r);
    } else {
      std::erase(detached_lists, g);
      detached_since.erase(g);
    }
  }
}

// Returns 0 when gadget_begin fails, else what gadget_finish returns. The store starts with one
// text column, for the first list column. Fixed height mode needs every column to use fixed
// sizing, which make_column sets. The toggle renderer is created before make_column, so the first
// column can pack it.
int list_create(int g, int x, int y, int width, int height, const text_t& title, int col_width, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_COLUMN_LIST, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->outer = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(r->outer), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(r->outer), GTK_SHADOW_IN);
  gtk_style_context_add_class(gtk_widget_get_style_context(r->outer), "vx-list");
  r->store = new_store(1);
  r->widget = gtk_tree_view_new_with_model(model(*r));
  GtkTreeView* v = view_raw(*r);
  gtk_tree_view_set_fixed_height_mode(v, TRUE);
  gtk_tree_view_set_enable_search(v, FALSE);
  if (flags & LIST_GRID_LINES) gtk_tree_view_set_grid_lines(v, GTK_TREE_VIEW_GRID_LINES_BOTH);
  GtkTreeSelection* sel = gtk_tree_view_get_selection(v);
  gtk_tree_selection_set_mode(sel, flags & LIST_MULTI_SELECT ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
  if (flags & (LIST_CHECK_BOXES | LIST_THREE_STATE)) {
    r->toggle = gtk_cell_renderer_toggle_new();
    g_object_set(r->toggle, "ypad", 1, nullptr);
    g_signal_connect(r->toggle, "toggled", G_CALLBACK(on_toggled), data_of(g));
  }
  r->pixbuf = gtk_cell_renderer_pixbuf_new();
  g_object_set(r->pixbuf, "ypad", 1, nullptr);
  r->columns.push_back(make_column(*r, title, col_width, true));
  gtk_tree_view_append_column(v, r->columns[0].column);
  bind_columns(*r);
  gtk_container_add(GTK_CONTAINER(r->outer), r->widget);
  g_signal_connect(sel, "changed", G_CALLBACK(on_selection_changed), data_of(g));
  // Installs the select function that blocks selection by focus arrival. The "changed" signal
  // above reports every other selection change as SUBTYPE_CHANGE.
  gtk_tree_selection_set_select_function(sel, may_change_selection, nullptr, nullptr);
  g_signal_connect(r->widget, "grab-focus", G_CALLBACK(on_grab_focus), nullptr);
  g_signal_connect_after(r->widget, "grab-focus", G_CALLBACK(on_grab_focus_done), nullptr);
  g_signal_connect(r->widget, "button-press-event", G_CALLBACK(on_button), data_of(g));
  g_signal_connect(r->widget, "scroll-event", G_CALLBACK(on_scroll), data_of(g));
  return gadget_finish(r, window, layout);
}

// A GtkListStore cannot gain columns, so a new store with one more text column is built and every
// row is copied into it. Store columns from LIST_COL_TEXT + at onward move one place right. E.g.
// with three list columns and at 1, the old text columns 1 and 2 land in 2 and 3, and the new
// column 1 starts empty.
void list_add_column(gadget_rec& r, int position, const text_t& title, int width) {
  suppress quiet;
  int n = (int)r.columns.size();
  int at = position < 0 || position > n ? n : position;
  // Keeps the first column first: position 0 becomes 1 whenever at least one column exists.
  if (at == 0) at = std::min(1, n);  // the first column keeps the check box and image
  // A store with one more text column, the rows copied over.
  GtkListStore* old = r.store;
  GtkListStore* fresh = new_store(r.columns.size() + 1);
  bool was_detached = r.detached;
  // The view is detached for the rebuild, so it never shows a half-copied store. The closing
  // list_reattach then gives the view the new store.
  if (!was_detached) detach(r);
  GtkTreeIter it;
  bool ok = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(old), &it);
  int total = LIST_COL_TEXT + n;
  while (ok) {
    std::vector<GValue> values(total + 1);
    std::vector<gint> cols;
    for (int c = 0; c < total; ++c) {
      int dest = c < LIST_COL_TEXT + at ? c : c + 1;
      gtk_tree_model_get_value(GTK_TREE_MODEL(old), &it, c, &values[c]);
      cols.push_back(dest);
    }
    GtkTreeIter out;
    gtk_list_store_insert_with_valuesv(fresh, &out, -1, cols.data(), values.data(), total);
    for (int c = 0; c < total; ++c) g_value_unset(&values[c]);
    ok = gtk_tree_model_iter_next(GTK_TREE_MODEL(old), &it);
  }
  r.store = fresh;
  // Releases the old store. The view no longer holds it, since the view is detached at this point.
  g_object_unref(old);
  // Row colours name columns by index: shift those at or after the new one.
  ok = gtk_tree_model_get_iter_first(model(r), &it);
  while (ok) {
    gchar* s = nullptr;
    gtk_tree_model_get(model(r), &it, LIST_COL_COLORS, &s, -1);
    if (s) {
      auto cs = parse_colors(s);
      for (auto& c : cs)
        if (c.column >= at) ++c.column;
      gtk_list_store_set(r.store, &it, LIST_COL_COLORS, format_colors(cs).c_str(), -1);
      g_free(s);
    }
    ok = gtk_tree_model_iter_next(model(r), &it);
  }
  std::map<int, int> shifted;
  // List-wide colour keys are column*4+target, and keys of columns at or after the new one move
  // up. E.g. with at 1, key 1*4+t becomes 2*4+t, while 0*4+t stays.
  for (auto [k, v] : r.list_colors) {
    int col = k / 4, target = k % 4;
    shifted[(col >= at ? col + 1 : col) * 4 + target] = v;
  }
  r.list_colors = shifted;
  list_column c = make_column(r, title, width, false);
  r.columns.insert(r.columns.begin() + at, c);
  gtk_tree_view_insert_column(view_raw(r), c.column, at);
  bind_columns(r);
  apply_style(r);
  list_reattach(r);
}

// Once the list already holds DETACH_AT_ROWS rows, it is detached, so long fills made item by item
// run without the view. reattach_lists shows them again later. A position outside 0..n appends.
void list_add_item(gadget_rec& r, int position, const text_t& text, GdkPixbuf* image) {
  int n = rows(r);
  if (n >= DETACH_AT_ROWS) detach(r);
  add_row(r, position < 0 || position > n ? -1 : position, text, image);
}

// A batch of more than 8 items is added with the list detached. All items are appended, with no
// image.
void list_add_items(gadget_rec& r, const std::vector<text_t>& items) {
  if (items.size() > 8) detach(r);
  for (const text_t& t : items) add_row(r, -1, t, nullptr);
}

// An index out of range is ignored.
void list_remove_item(gadget_rec& r, int index) {
  GtkTreeIter it;
  if (row_iter(r, index, &it)) gtk_list_store_remove(r.store, &it);
}

// An empty list returns at once. A large list is detached first, so clearing does not walk the
// view row by row.
void list_clear(gadget_rec& r) {
  if (rows(r) == 0) return;
  if (rows(r) >= DETACH_AT_ROWS) detach(r);
  gtk_list_store_clear(r.store);
}

int list_count(gadget_rec& r) { return rows(r); }

// Item -1 reads the header title. A column or row out of range gives empty text, and so does a
// cell that was never set.
text_t list_get_item_text(gadget_rec& r, int item, int column) {
  if (column < 0 || column >= (int)r.columns.size()) return {};
  if (item == -1) return r.columns[column].title;
  GtkTreeIter it;
  if (!row_iter(r, item, &it)) return {};
  gchar* s = nullptr;
  gtk_tree_model_get(model(r), &it, LIST_COL_TEXT + column, &s, -1);
  text_t t = from_utf8(s ? s : "");
  g_free(s);
  return t;
}

// Writing to column 0 splits the text at each LF and fills the following columns from it, e.g.
// u"a\nb" sets columns 0 and 1. Any other column takes the text whole. Parts past the last column
// are dropped, and a cell is written only when its value differs. Item -1 sets the header title.
void list_set_item_text(gadget_rec& r, int item, const text_t& text, int column) {
  if (column < 0 || column >= (int)r.columns.size()) return;
  if (item == -1) {
    if (r.columns[column].title == text) return;
    r.columns[column].title = text;
    gtk_tree_view_column_set_title(r.columns[column].column, to_utf8(text).c_str());
    return;
  }
  GtkTreeIter it;
  if (!row_iter(r, item, &it)) return;
  std::vector<std::string> parts;
  if (column == 0) parts = split_columns(text);
  else parts.push_back(to_utf8(text));
  for (size_t i = 0; i < parts.size() && column + i < r.columns.size(); ++i) {
    int c = LIST_COL_TEXT + column + (int)i;
    gchar* old = nullptr;
    gtk_tree_model_get(model(r), &it, c, &old, -1);
    // A null stored string counts as equal to an empty part.
    bool same = old ? parts[i] == old : parts[i].empty();
    g_free(old);
    if (!same) gtk_list_store_set(r.store, &it, c, parts[i].c_str(), -1);
  }
}

// Returns the lowest selected row, or -1 when none is selected. It goes through list_view, so a
// detached list is reattached and its saved selection is reselected first.
int list_get_state(gadget_rec& r) {
  GtkTreeSelection* s = gtk_tree_view_get_selection(list_view(r));
  GList* sel = gtk_tree_selection_get_selected_rows(s, nullptr);
  int first = -1;
  for (GList* l = sel; l; l = l->next) {
    int row = gtk_tree_path_get_indices((GtkTreePath*)l->data)[0];
    if (first < 0 || row < first) first = row;
  }
  g_list_free_full(sel, (GDestroyNotify)gtk_tree_path_free);
  return first;
}

// A row out of range clears the selection. A row that is already the only one selected, and under
// the cursor, returns with no change. Otherwise, under suppress, the selection is cleared, the
// cursor moved, the row selected and scrolled into view. None of these steps raises an event.
void list_set_state(gadget_rec& r, int row) {
  GtkTreeView* v = list_view(r);
  GtkTreeSelection* s = gtk_tree_view_get_selection(v);
  int n = rows(r);
  if (row < 0 || row >= n) {
    if (gtk_tree_selection_count_selected_rows(s) == 0) return;
    suppress quiet;
    gtk_tree_selection_unselect_all(s);
    return;
  }
  GtkTreePath* p = gtk_tree_path_new_from_indices(row, -1);
  bool only = gtk_tree_selection_count_selected_rows(s) == 1 && gtk_tree_selection_path_is_selected(s, p);
  if (only) {
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(v, &cursor, nullptr);
    bool at = cursor && gtk_tree_path_compare(cursor, p) == 0;
    if (cursor) gtk_tree_path_free(cursor);
    if (at) {
      gtk_tree_path_free(p);
      return;
    }
  }
  suppress quiet;
  gtk_tree_selection_unselect_all(s);
  gtk_tree_view_set_cursor(v, p, nullptr, FALSE);
  gtk_tree_selection_select_path(s, p);
  gtk_tree_view_scroll_to_cell(v, p, nullptr, FALSE, 0, 0);
  gtk_tree_path_free(p);
}

// Combines the two check marks from the store with the selection. While the list is detached, the
// selection is read from detached_selection, because the view has no model. A row out of range
// gives 0.
int list_get_item_state(gadget_rec& r, int row) {
  GtkTreeIter it;
  if (!row_iter(r, row, &it)) return 0;
  gboolean checked = FALSE, inconsistent = FALSE;
  gtk_tree_model_get(model(r), &it, LIST_COL_CHECKED, &checked, LIST_COL_INCONSISTENT, &inconsistent, -1);
  int state = (checked ? ITEM_CHECKED : 0) | (inconsistent ? ITEM_INCONSISTENT : 0);
  if (!r.detached) {
    if (gtk_tree_selection_iter_is_selected(gtk_tree_view_get_selection(view_raw(r)), &it)) state |= ITEM_SELECTED;
  } else if (std::find(r.detached_selection.begin(), r.detached_selection.end(), row) != r.detached_selection.end()) {
    state |= ITEM_SELECTED;
  }
  return state;
}

// Changes only the parts that differ from the current state, under suppress. While the list is
// detached, it edits the saved row list that list_reattach will reselect.
void list_set_item_state(gadget_rec& r, int row, int state) {
  GtkTreeIter it;
  if (!row_iter(r, row, &it)) return;
  int now = list_get_item_state(r, row);
  if (now == state) return;
  suppress quiet;
  int marks = ITEM_CHECKED | ITEM_INCONSISTENT;
  if ((now & marks) != (state & marks))
    gtk_list_store_set(r.store, &it, LIST_COL_CHECKED, (state & ITEM_CHECKED) != 0, LIST_COL_INCONSISTENT,
                       (state & ITEM_INCONSISTENT) != 0, -1);
  if ((now & ITEM_SELECTED) != (state & ITEM_SELECTED)) {
    if (r.detached) {
      // A row is pushed only when its current state lacked ITEM_SELECTED, so the saved list never
      // holds it twice.
      if (state & ITEM_SELECTED) r.detached_selection.push_back(row);
      else std::erase(r.detached_selection, row);
    } else {
      GtkTreeSelection* s = gtk_tree_view_get_selection(view_raw(r));
      if (state & ITEM_SELECTED) gtk_tree_selection_select_iter(s, &it);
      else gtk_tree_selection_unselect_iter(s, &it);
    }
  }
}

int list_get_attribute(gadget_rec& r, int attribute) {
  if (attribute == ATTR_COLUMN_COUNT) return (int)r.columns.size();
  if (attribute == ATTR_HEADER_CLICKED) return r.header_clicked;
  return 0;
}

// Here item is a column index. The width reported is GTK's fixed width, which can differ from
// c.width after a drag. A hidden column reports 0.
int list_get_item_attribute(gadget_rec& r, int item, int attribute) {
  if (item < 0 || item >= (int)r.columns.size()) return 0;
  list_column& c = r.columns[item];
  if (attribute == ITEM_ATTR_COLUMN_WIDTH) {
    if (c.width <= 0) return 0;
    return gtk_tree_view_column_get_fixed_width(c.column);
  }
  if (attribute == ITEM_ATTR_COLUMN_ALIGN) return c.align;
  return 0;
}

void list_set_item_attribute(gadget_rec& r, int item, int attribute, int value) {
  if (item < 0 || item >= (int)r.columns.size()) return;
  list_column& c = r.columns[item];
  if (attribute == ITEM_ATTR_COLUMN_WIDTH) {
    // A visible column also compares GTK's current fixed width, so a column resized by dragging is
    // set back even when c.width already equals value.
    bool same = c.width == value && (value <= 0 || gtk_tree_view_column_get_fixed_width(c.column) == value);
    if (same) return;
    c.width = value;
    apply_width(c);
    touch();
  } else if (attribute == ITEM_ATTR_COLUMN_ALIGN) {
    if (c.align == value) return;
    c.align = value;
    apply_align(c);
    touch();
  }
}

// Only text and background targets are accepted. A column below zero means every column, and a
// column past the last is ignored. A negative color removes the colour.
void list_set_item_color(gadget_rec& r, int item, int target, int color, int column) {
  if (target != COLOR_TEXT && target != COLOR_BACKGROUND) return;
  int ncols = (int)r.columns.size();
  if (column >= ncols) return;
  int first = column < 0 ? 0 : column, last = column < 0 ? ncols - 1 : column;
  // Item -1 sets the list-wide colour and strips the same target, in the same columns, from every
  // row. An emptied colour string is stored as null.
  if (item == -1) {
    // Every row: the list-wide colour, and no row keeps its own.
    for (int c = first; c <= last; ++c) {
      if (color < 0) r.list_colors.erase(c * 4 + target);
      else r.list_colors[c * 4 + target] = color;
    }
    GtkTreeIter it;
    bool ok = gtk_tree_model_get_iter_first(model(r), &it);
    while (ok) {
      gchar* s = nullptr;
      gtk_tree_model_get(model(r), &it, LIST_COL_COLORS, &s, -1);
      if (s) {
        auto cs = parse_colors(s);
        std::erase_if(cs, [&](const cell_color& x) { return x.target == target && x.column >= first && x.column <= last; });
        gtk_list_store_set(r.store, &it, LIST_COL_COLORS, cs.empty() ? nullptr : format_colors(cs).c_str(), -1);
        g_free(s);
      }
      ok = gtk_tree_model_iter_next(model(r), &it);
    }
    // list_colors lives outside the store, so no row change redraws the view, and it is queued
    // here instead.
    gtk_widget_queue_draw(r.widget);
    touch();
    return;
  }
  GtkTreeIter it;
  if (!row_iter(r, item, &it)) return;
  gchar* s = nullptr;
  gtk_tree_model_get(model(r), &it, LIST_COL_COLORS, &s, -1);
  // A row without a colour string gives a null s, and parse_colors turns it into an empty vector.
  auto cs = parse_colors(s);
  g_free(s);
  auto before = cs;
  // Each column in range first loses its old triple for this target, then gets the new one
  // appended. The store is written only when the formatted string changes, and the order of the
  // triples counts in that test.
  for (int c = first; c <= last; ++c) {
    std::erase_if(cs, [&](const cell_color& x) { return x.target == target && x.column == c; });
    if (color >= 0) cs.push_back({c, target, color});
  }
  if (format_colors(cs) == format_colors(before)) return;
  suppress quiet;
  gtk_list_store_set(r.store, &it, LIST_COL_COLORS, cs.empty() ? nullptr : format_colors(cs).c_str(), -1);
}

// A negative column reads column 0, and item -1 reads the list-wide colour. If a row holds several
// triples for the same cell, the last one wins. The result is -1 when there is no colour.
int list_get_item_color(gadget_rec& r, int item, int target, int column) {
  if (column < 0) column = 0;
  if (item == -1) {
    auto it = r.list_colors.find(column * 4 + target);
    return it == r.list_colors.end() ? -1 : it->second;
  }
  GtkTreeIter it;
  if (!row_iter(r, item, &it)) return -1;
  gchar* s = nullptr;
  gtk_tree_model_get(model(r), &it, LIST_COL_COLORS, &s, -1);
  int color = -1;
  for (const cell_color& c : parse_colors(s))
    if (c.column == column && c.target == target) color = c.color;
  g_free(s);
  return color;
}

// A row out of range is ignored.
void list_set_item_image(gadget_rec& r, int item, GdkPixbuf* image) {
  GtkTreeIter it;
  if (!row_iter(r, item, &it)) return;
  gtk_list_store_set(r.store, &it, LIST_COL_PIXBUF, image, -1);
}

}  // namespace gui

// A scroll_bar of 0 unlinks the bar, since on_scroll then returns FALSE. wheel_rest is reset, so
// fractions left over from the earlier link do not carry over.
void gadget_set_list_scroll_bar(int list, int scroll_bar) {
  gui::gadget_rec* r = gui::find_gadget_kind(list, GADGET_COLUMN_LIST);
  if (!r) return;
  r->wheel_scroll_bar = scroll_bar;
  r->wheel_rest = 0;
}
