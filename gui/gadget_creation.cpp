// Gadgets: creation of every kind but the column list, the signals that
// raise their events, and their destruction.
#include <algorithm>
#include <cmath>

#include "gui/gui_internal.h"

namespace gui {

namespace {

// Tags outer and widget with the gadget number, sizes outer with negative sizes floored at 0, puts
// it at x, y in the fixed layout and shows it. Then it records the window.
void place(gadget_rec& rec, int window, GtkWidget* layout) {
  GtkWidget* outer = rec.outer;
  mark_gadget_widget(outer, rec.n);
  if (rec.widget && rec.widget != outer) mark_gadget_widget(rec.widget, rec.n);
  gtk_widget_set_size_request(outer, std::max(0, rec.width), std::max(0, rec.height));
  gtk_fixed_put(GTK_FIXED(layout), outer, rec.x, rec.y);
  gtk_widget_show_all(outer);
  rec.window = window;
  // The default font is copied so that the destroy paths can free r->font without touching the
  // shared default.
  if (const PangoFontDescription* font = default_gadget_font()) rec.font = pango_font_description_copy(font);
  if (rec.font) apply_style(rec);
}

}  // namespace

// Makes the record and its place; returns null when there is no window to
// put it in. The column list joins this creation path too.
gadget_rec* gadget_begin(int g, int kind, int x, int y, int width, int height, int flags, GtkWidget** layout,
                         int* window) {
  // Nothing can be created before the toolkit state is initialised.
  if (!initialised) return nullptr;
  *layout = current_layout(window);
  if (!*layout) return nullptr;
  // An existing gadget with the same number is destroyed first, together with the gadgets inside
  // it, its bindings and its text cache.
  if (find_gadget(g)) destroy_gadget(g);
  auto rec = std::make_unique<gadget_rec>();
  rec->n = g;
  rec->kind = kind;
  rec->flags = flags;
  rec->x = x;
  rec->y = y;
  rec->width = width;
  rec->height = height;
  gadget_rec* r = rec.get();
  // The map owns the record. The raw pointer stays valid for as long as the entry stays in the
  // map.
  gadgets[g] = std::move(rec);
  return r;
}

// Ends each creation: places the gadget, rebuilds the layout's focus order, reports the gadget and
// returns 1.
int gadget_finish(gadget_rec* r, int window, GtkWidget* layout) {
  place(*r, window, layout);
  // Tab and Shift+Tab follow the order the gadgets were created in (the
  // order a window lays out its fields), not GTK's order by position, which
  // puts a button beside a field between that field and the next one.
  if (GTK_IS_CONTAINER(layout)) {
    // A GtkFixed lists its children in the order they were added. That order becomes the focus
    // chain.
    GList* order = gtk_container_get_children(GTK_CONTAINER(layout));
    // gtk_container_set_focus_chain is deprecated, so the warning is silenced around the call.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(layout), order);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(order);
  }
  gadget_created(*r);
  touch();
  return 1;
}

namespace {

// ---- Signals ---------------------------------------------------------------------------------
void on_clicked(GtkButton*, gpointer d) { raise_gadget_event(gadget_of_data(d), SUBTYPE_CLICK); }
// Raised on both switching on and switching off.
void on_toggled(GtkToggleButton*, gpointer d) { raise_gadget_event(gadget_of_data(d), SUBTYPE_CLICK); }
// Only the button switched on raises a click. A change within a group then gives one event, not
// two.
void on_radio_toggled(GtkToggleButton* b, gpointer d) {
  if (gtk_toggle_button_get_active(b)) raise_gadget_event(gadget_of_data(d), SUBTYPE_CLICK);
}
// The first parameter is untyped, so the same handler serves entries, their inner editables and
// combo boxes.
void on_changed(gpointer, gpointer d) { raise_gadget_event(gadget_of_data(d), SUBTYPE_CHANGE); }
// Returning FALSE lets GTK's own focus handling go on.
gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer d) {
  raise_gadget_event(gadget_of_data(d), SUBTYPE_FOCUS_IN);
  return FALSE;
}
gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer d) {
  raise_gadget_event(gadget_of_data(d), SUBTYPE_FOCUS_OUT);
  return FALSE;
}

// Rounds the adjustment to the nearest integer. It raises a click only when the value differs from
// r->value, so changes that set r->value first stay silent.
void on_value_changed(GtkAdjustment* a, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  int v = (int)std::lround(gtk_adjustment_get_value(a));
  if (v == r->value) return;
  r->value = v;
  raise_gadget_event(r->n, SUBTYPE_CLICK);
}

// Connected with connect_after, so the notebook already shows the new page when the event runs.
void on_switch_page(GtkNotebook*, GtkWidget*, guint, gpointer d) {
  raise_gadget_event(gadget_of_data(d), SUBTYPE_CHANGE);
}

// Serves image and canvas gadgets. GTK sends a plain press before each double press, so a double
// click raises a click first and then a double click. FALSE passes the event on.
gboolean on_image_button(GtkWidget*, GdkEventButton* e, gpointer d) {
  int g = gadget_of_data(d);
  if (e->type == GDK_BUTTON_PRESS && e->button == 1) raise_gadget_event(g, SUBTYPE_CLICK);
  else if (e->type == GDK_BUTTON_PRESS && e->button == 3) {
    remember_right_press(e);
    raise_gadget_event(g, SUBTYPE_RIGHT_CLICK);
  }
  else if (e->type == GDK_2BUTTON_PRESS && e->button == 1) raise_gadget_event(g, SUBTYPE_DOUBLE_CLICK);
  else if (e->type == GDK_2BUTTON_PRESS && e->button == 3)
    raise_gadget_event(g, SUBTYPE_RIGHT_DOUBLE_CLICK);
  return FALSE;
}

// On enter the label takes the hover color. On leave it returns to the COLOR_TEXT color when one
// is set, and to -1 otherwise.
gboolean on_link_cross(GtkWidget*, GdkEventCrossing* e, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return FALSE;
  if (e->type == GDK_ENTER_NOTIFY) set_label_color(*r, r->hover_color);
  else {
    auto it = r->colors.find(COLOR_TEXT);
    set_label_color(*r, it == r->colors.end() ? -1 : it->second);
  }
  return FALSE;
}

gboolean on_link_release(GtkWidget*, GdkEventButton* e, gpointer d) {
  // The left button raises the click on release, not on press.
  if (e->button == 1) raise_gadget_event(gadget_of_data(d), SUBTYPE_CLICK);
  return FALSE;
}

void on_link_realize(GtkWidget* w, gpointer) {
  // The event box has its own GdkWindow only once it is realized, so the cursor is set here. A
  // cursor name that can't be loaded leaves the cursor as it was.
  GdkCursor* c = gdk_cursor_new_from_name(gtk_widget_get_display(w), "pointer");
  if (c) {
    gdk_window_set_cursor(gtk_widget_get_window(w), c);
    g_object_unref(c);
  }
}

// Entry filters: digits only, upper or lower case (an editable drop-down
// has its own case flags).
void on_entry_insert(GtkEditable* e, gchar* text, gint length, gint* position, gpointer d) {
  // Combo boxes use their own case flags and are never numeric. A negative length means the text
  // is null-terminated.
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  const bool combo = r->kind == GADGET_COMBO_BOX;
  const bool numeric = !combo && (r->flags & ENTRY_NUMERIC);
  const bool upper = r->flags & (combo ? COMBO_UPPER_CASE : ENTRY_UPPER_CASE);
  const bool lower = r->flags & (combo ? COMBO_LOWER_CASE : ENTRY_LOWER_CASE);
  std::string in(text, length < 0 ? strlen(text) : size_t(length));
  std::string out;
  if (numeric) {
    // Keeps only ASCII digits. Example: "a1b2" inserts "12".
    for (char c : in)
      if (c >= '0' && c <= '9') out += c;
  } else if (upper || lower) {
    gchar* conv = upper ? g_utf8_strup(in.c_str(), -1) : g_utf8_strdown(in.c_str(), -1);
    out = conv;
    g_free(conv);
  } else {
    // With no filter set, GTK inserts the text as given.
    return;
  }
  // When filtering changed nothing, the original insert goes ahead.
  if (out == in) return;
  // Blocking this handler keeps the nested insert from passing through the filter a second time.
  g_signal_handlers_block_by_func(e, (gpointer)on_entry_insert, d);
  gtk_editable_insert_text(e, out.c_str(), (gint)out.size(), position);
  g_signal_handlers_unblock_by_func(e, (gpointer)on_entry_insert, d);
  // Stops the original emission so the unfiltered text is not inserted as well.
  g_signal_stop_emission_by_name(e, "insert-text");
}

void on_spin_arrow(GtkButton* b, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  // The direction comes from which of the two arrow buttons was clicked.
  bool up = GTK_WIDGET(b) == r->up;
  if (r->flags & SPIN_NUMERIC) {
    // Only numeric spins step their value, by one and within minimum to maximum. Other spins just
    // raise the event.
    r->value = std::clamp(r->value + (up ? 1 : -1), r->minimum, r->maximum);
    spin_show_value(*r);
  }
  raise_gadget_event(r->n, up ? SUBTYPE_SPIN_UP : SUBTYPE_SPIN_DOWN);
}

void on_spin_changed(GtkEditable*, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (!r) return;
  if (r->flags & SPIN_NUMERIC) {
    const char* t = gtk_entry_get_text(GTK_ENTRY(r->inner));
    // Empty text leaves the value as it was. Other text is parsed from its leading integer and
    // clamped.
    if (*t) r->value = std::clamp((int)g_ascii_strtoll(t, nullptr, 10), r->minimum, r->maximum);
  }
  raise_gadget_event(r->n, SUBTYPE_CHANGE);
}

gboolean on_spin_focus_out(GtkWidget*, GdkEvent*, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  // Leaving the field rewrites the clamped value. Example: with 0..5, typing "9" stores 5, and on
  // focus out the entry shows "5".
  if (r && (r->flags & SPIN_NUMERIC)) spin_show_value(*r);
  return FALSE;
}

gboolean on_canvas_draw(GtkWidget*, cairo_t* cr, gpointer d) {
  gadget_rec* r = find_gadget(gadget_of_data(d));
  if (r && r->surface) {
    // Draws the backing surface at 0,0. The surface keeps the size it was given at creation.
    cairo_set_source_surface(cr, r->surface, 0, 0);
    cairo_paint(cr);
  }
  return FALSE;
}

}  // namespace

void destroy_gadget(int g) {
  auto it = gadgets.find(g);
  if (it == gadgets.end()) return;
  // The record is taken out of the map before anything else. The recursive calls below can then
  // neither find it nor revisit it.
  std::unique_ptr<gadget_rec> r = std::move(it->second);
  gadgets.erase(it);
  drop_bindings_of_gadget(g);
  forget_text_cache(g);
  // Gadgets inside a container or a tab go with it.
  std::vector<int> inside;
  // Gadgets of the same window whose parent chain reaches this gadget's outer widget are collected
  // first. They are destroyed after the loop, so the map is not changed while it is being walked.
  for (auto& [n, c] : gadgets) {
    if (c->window != r->window) continue;
    GtkWidget* p = gtk_widget_get_parent(c->outer);
    for (; p; p = gtk_widget_get_parent(p))
      if (p == r->outer) {
        inside.push_back(n);
        break;
      }
  }
  for (int n : inside) destroy_gadget(n);
  if (r->store) g_object_unref(r->store);
  if (r->combo_store) g_object_unref(r->combo_store);
  if (r->surface) cairo_surface_destroy(r->surface);
  if (r->font) pango_font_description_free(r->font);
  if (r->css) g_object_unref(r->css);
  // Destroying outer also destroys widget, inner and the rest of its child widgets.
  gtk_widget_destroy(r->outer);
  touch();
}

// Frees what each record owns and drops the record, but destroys no widgets. The numbers are
// collected before any entry is erased.
void destroy_gadgets_of_window(int window) {
  std::vector<int> mine;
  for (auto& [n, r] : gadgets)
    if (r->window == window) mine.push_back(n);
  for (int n : mine) {
    auto it = gadgets.find(n);
    // Entries are looked up again, and any already gone are skipped.
    if (it == gadgets.end()) continue;
    gadget_rec& r = *it->second;
    drop_bindings_of_gadget(n);
    forget_text_cache(n);
    if (r.store) g_object_unref(r.store);
    if (r.combo_store) g_object_unref(r.combo_store);
    if (r.surface) cairo_surface_destroy(r.surface);
    if (r.font) pango_font_description_free(r.font);
    if (r.css) g_object_unref(r.css);
    gadgets.erase(it);  // the widgets go with the window
  }
}

}  // namespace gui

using namespace gui;

int gadget_create_button(int g, int x, int y, int width, int height, const text_t& text) {
  GtkWidget* layout;
  int window;
  // Every creator follows the same steps: gadget_begin, build widgets with outer as the one
  // placed, connect signals carrying the gadget number, then gadget_finish. It returns 0 when
  // begin fails.
  gadget_rec* r = gadget_begin(g, GADGET_BUTTON, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_button_new_with_label(u8(text).c_str());
  g_signal_connect(r->widget, "clicked", G_CALLBACK(on_clicked), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_entry_ex(int g, int x, int y, int width, int height, const text_t& text, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_ENTRY, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_entry_new();
  GtkEntry* e = GTK_ENTRY(r->widget);
  // One character as the natural width lets the requested gadget width win over GTK's default
  // entry width.
  gtk_entry_set_width_chars(e, 1);
  gtk_entry_set_text(e, u8(text).c_str());
  if (flags & ENTRY_PASSWORD) gtk_entry_set_visibility(e, FALSE);
  if (flags & ENTRY_READ_ONLY) gtk_editable_set_editable(GTK_EDITABLE(e), FALSE);
  if (flags & ENTRY_NO_FRAME) gtk_entry_set_has_frame(e, FALSE);
  // The input purpose is only a hint to input methods. on_entry_insert does the filtering.
  if (flags & ENTRY_NUMERIC) gtk_entry_set_input_purpose(e, GTK_INPUT_PURPOSE_DIGITS);
  g_signal_connect(r->widget, "insert-text", G_CALLBACK(on_entry_insert), data_of(g));
  g_signal_connect(r->widget, "changed", G_CALLBACK(on_changed), data_of(g));
  g_signal_connect(r->widget, "focus-in-event", G_CALLBACK(on_focus_in), data_of(g));
  g_signal_connect(r->widget, "focus-out-event", G_CALLBACK(on_focus_out), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_entry(int g, int x, int y, int width, int height, const text_t& text) {
  return gadget_create_entry_ex(g, x, y, width, height, text, 0);
}

int gadget_create_label_ex(int g, int x, int y, int width, int height, const text_t& text, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_LABEL, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->widget = gtk_label_new(u8(text).c_str());
  GtkLabel* l = GTK_LABEL(r->widget);
  gtk_label_set_line_wrap(l, TRUE);
  gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD_CHAR);
  // LABEL_RIGHT takes precedence over LABEL_CENTER, and neither flag gives left alignment. The
  // text always starts at the top.
  float xalign = flags & LABEL_RIGHT ? 1.0f : flags & LABEL_CENTER ? 0.5f : 0.0f;
  gtk_label_set_xalign(l, xalign);
  gtk_label_set_yalign(l, 0.0f);
  gtk_label_set_justify(l, flags & LABEL_RIGHT    ? GTK_JUSTIFY_RIGHT
                           : flags & LABEL_CENTER ? GTK_JUSTIFY_CENTER
                                                  : GTK_JUSTIFY_LEFT);
  if (flags & LABEL_SUNKEN) {
    // A sunken label is wrapped in a frame, which then becomes the placed widget.
    r->outer = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(r->outer), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(r->outer), r->widget);
  } else {
    r->outer = r->widget;
  }
  return gadget_finish(r, window, layout);
}

int gadget_create_label(int g, int x, int y, int width, int height, const text_t& text) {
  return gadget_create_label_ex(g, x, y, width, height, text, 0);
}

int gadget_create_checkbox(int g, int x, int y, int width, int height, const text_t& text) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_CHECKBOX, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_check_button_new_with_label(u8(text).c_str());
  g_signal_connect(r->widget, "toggled", G_CALLBACK(on_toggled), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_radio_button(int g, int x, int y, int width, int height, const text_t& text) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_RADIO_BUTTON, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  window_rec* w = find_window(window);
  // The new button joins the group of the member returned here. With a null member, GTK starts a
  // new group.
  GtkWidget* member = radio_group_member(*w);
  r->outer = r->widget =
      gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(member), u8(text).c_str());
  g_signal_connect(r->widget, "toggled", G_CALLBACK(on_radio_toggled), data_of(g));
  // The gadget is finished before the button is remembered. The return value of gadget_finish is
  // not checked.
  gadget_finish(r, window, layout);
  remember_radio(r->widget);
  return 1;
}

int gadget_create_frame(int g, int x, int y, int width, int height, const text_t& text) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_FRAME, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  // Empty text creates the frame without a label.
  r->outer = r->widget = gtk_frame_new(text.empty() ? nullptr : u8(text).c_str());
  return gadget_finish(r, window, layout);
}

int gadget_create_combo_box_ex(int g, int x, int y, int width, int height, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_COMBO_BOX, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  // Column 0 holds the image and column 1 the text. The item accessors read and write by these
  // indices.
  r->combo_store = gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
  GtkTreeModel* m = GTK_TREE_MODEL(r->combo_store);
  if (flags & COMBO_EDITABLE) {
    r->widget = gtk_combo_box_new_with_model_and_entry(m);
    // The entry shows column 1 of the chosen item.
    gtk_combo_box_set_entry_text_column(GTK_COMBO_BOX(r->widget), 1);
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(r->widget));
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
    g_signal_connect(entry, "insert-text", G_CALLBACK(on_entry_insert), data_of(g));
    g_signal_connect(entry, "changed", G_CALLBACK(on_changed), data_of(g));
    if (flags & COMBO_IMAGES) {
      GtkCellRenderer* pix = gtk_cell_renderer_pixbuf_new();
      gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(r->widget), pix, FALSE);
      // The editable combo already has its text renderer. The image renderer is moved to position
      // 0 so the image comes before the text.
      gtk_cell_layout_reorder(GTK_CELL_LAYOUT(r->widget), pix, 0);
      gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(r->widget), pix, "pixbuf", 0);
    }
  } else {
    r->widget = gtk_combo_box_new_with_model(m);
    if (flags & COMBO_IMAGES) {
      GtkCellRenderer* pix = gtk_cell_renderer_pixbuf_new();
      gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(r->widget), pix, FALSE);
      gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(r->widget), pix, "pixbuf", 0);
    }
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    // Long item texts are cut off with an ellipsis, so they don't widen the box.
    g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(r->widget), text, TRUE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(r->widget), text, "text", 1);
  }
  r->outer = r->widget;
  // Editable combos raise change events from their entry as well as from the box itself.
  g_signal_connect(r->widget, "changed", G_CALLBACK(on_changed), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_combo_box(int g, int x, int y, int width, int height) {
  return gadget_create_combo_box_ex(g, x, y, width, height, 0);
}

int gadget_create_image(int g, int x, int y, int width, int height, GdkPixbuf* image) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_IMAGE, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->image = image;
  r->widget = image ? gtk_image_new_from_pixbuf(image) : gtk_image_new();
  // A GtkImage has no window of its own. The event box around it, with no visible window, receives
  // the button presses.
  r->outer = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(r->outer), FALSE);
  gtk_container_add(GTK_CONTAINER(r->outer), r->widget);
  gtk_widget_add_events(r->outer, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(r->outer, "button-press-event", G_CALLBACK(on_image_button), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_hyperlink(int g, int x, int y, int width, int height, const text_t& text,
                            int hover_color) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_HYPERLINK, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->hover_color = hover_color;
  r->label = gtk_label_new(u8(text).c_str());
  gtk_label_set_xalign(GTK_LABEL(r->label), 0.0f);
  // The event box is the gadget widget and has a visible window, which gives it its own crossing
  // events and a window to set the cursor on.
  r->outer = r->widget = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(r->outer), TRUE);
  gtk_container_add(GTK_CONTAINER(r->outer), r->label);
  gtk_widget_add_events(r->outer, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(r->outer, "enter-notify-event", G_CALLBACK(on_link_cross), data_of(g));
  g_signal_connect(r->outer, "leave-notify-event", G_CALLBACK(on_link_cross), data_of(g));
  g_signal_connect(r->outer, "button-release-event", G_CALLBACK(on_link_release), data_of(g));
  g_signal_connect(r->outer, "realize", G_CALLBACK(on_link_realize), nullptr);
  return gadget_finish(r, window, layout);
}

int gadget_create_container_ex(int g, int x, int y, int width, int height, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_CONTAINER, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_frame_new(nullptr);
  // Etched wins over raised, and raised over either sunken flag. No flag means no shadow.
  GtkShadowType shadow = flags & CONTAINER_ETCHED                        ? GTK_SHADOW_ETCHED_IN
                         : flags & CONTAINER_RAISED                      ? GTK_SHADOW_OUT
                         : flags & (CONTAINER_SUNKEN | CONTAINER_SUNKEN2) ? GTK_SHADOW_IN
                                                                         : GTK_SHADOW_NONE;
  gtk_frame_set_shadow_type(GTK_FRAME(r->outer), shadow);
  // Gadgets placed in r->inner have r->outer among their ancestors. That is how destroy_gadget
  // finds and removes them with the container.
  r->inner = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(r->outer), r->inner);
  return gadget_finish(r, window, layout);
}

int gadget_create_container(int g, int x, int y, int width, int height) {
  return gadget_create_container_ex(g, x, y, width, height, 0);
}

int gadget_create_column_list_ex(int g, int x, int y, int width, int height, const text_t& first_title,
                                 int first_width, int flags) {
  // Column lists are built by list_create.
  return list_create(g, x, y, width, height, first_title, first_width, flags);
}

int gadget_create_column_list(int g, int x, int y, int width, int height, const text_t& first_title,
                              int first_width) {
  // Column lists are built by list_create, here with no flags.
  return list_create(g, x, y, width, height, first_title, first_width, 0);
}


int gadget_create_progress_bar_ex(int g, int x, int y, int width, int height, int minimum,
                                  int maximum, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_PROGRESS_BAR, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_progress_bar_new();
  if (flags & PROGRESS_BAR_VERTICAL) {
    gtk_orientable_set_orientation(GTK_ORIENTABLE(r->widget), GTK_ORIENTATION_VERTICAL);
    // Inverting a vertical bar makes it fill from the bottom up.
    gtk_progress_bar_set_inverted(GTK_PROGRESS_BAR(r->widget), TRUE);
  }
  r->minimum = minimum;
  r->maximum = maximum;
  // Starting at the minimum shows an empty bar.
  r->value = minimum;
  progress_show(*r);
  return gadget_finish(r, window, layout);
}

int gadget_create_progress_bar(int g, int x, int y, int width, int height, int minimum, int maximum) {
  return gadget_create_progress_bar_ex(g, x, y, width, height, minimum, maximum, 0);
}

int gadget_create_scroll_bar(int g, int x, int y, int width, int height, int minimum, int maximum,
                             int page_length, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_SCROLL_BAR, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  // A placeholder adjustment. set_adjustment gives it the real range below.
  GtkAdjustment* a = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
  r->outer = r->widget = gtk_scrollbar_new(
      flags & SCROLL_BAR_VERTICAL ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, a);
  r->minimum = minimum;
  r->maximum = maximum;
  r->page = page_length;
  r->value = minimum;
  set_adjustment(*r);
  // Connected after set_adjustment, so the first configure raises no event.
  g_signal_connect(a, "value-changed", G_CALLBACK(on_value_changed), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_slider(int g, int x, int y, int width, int height, int minimum, int maximum, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_SLIDER, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  GtkAdjustment* a = gtk_adjustment_new(0, 0, 1, 1, 1, 0);
  r->outer = r->widget = gtk_scale_new(
      flags & SLIDER_VERTICAL ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, a);
  // No number is drawn, and values are whole numbers.
  gtk_scale_set_draw_value(GTK_SCALE(r->widget), FALSE);
  gtk_scale_set_digits(GTK_SCALE(r->widget), 0);
  r->minimum = minimum;
  r->maximum = maximum;
  r->value = minimum;
  set_adjustment(*r);
  // Ticks are drawn only when the range spans 1 to 100 steps, one per integer. Example: 0..10
  // gives 11 marks.
  if ((flags & SLIDER_TICKS) && maximum > minimum && maximum - minimum <= 100) {
    for (int v = minimum; v <= maximum; ++v)
      gtk_scale_add_mark(GTK_SCALE(r->widget), v, GTK_POS_BOTTOM, nullptr);
  }
  g_signal_connect(a, "value-changed", G_CALLBACK(on_value_changed), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_image_button(int g, int x, int y, int width, int height, GdkPixbuf* image) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_IMAGE_BUTTON, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->image = image;
  r->outer = r->widget = gtk_button_new();
  if (image) gtk_button_set_image(GTK_BUTTON(r->widget), gtk_image_new_from_pixbuf(image));
  // The image is shown whatever the desktop settings are.
  gtk_button_set_always_show_image(GTK_BUTTON(r->widget), TRUE);
  g_signal_connect(r->widget, "clicked", G_CALLBACK(on_clicked), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_text_view_ex(int g, int x, int y, int width, int height, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_TEXT_VIEW, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  // The text view sits inside a scrolled window, which is the placed widget.
  r->outer = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(r->outer), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(r->outer), GTK_SHADOW_IN);
  r->widget = gtk_text_view_new();
  GtkTextView* v = GTK_TEXT_VIEW(r->widget);
  if (flags & TEXT_VIEW_READ_ONLY) gtk_text_view_set_editable(v, FALSE);
  if (flags & TEXT_VIEW_WORD_WRAP) gtk_text_view_set_wrap_mode(v, GTK_WRAP_WORD_CHAR);
  // With this flag, Tab moves focus instead of being inserted into the text.
  if (flags & TEXT_VIEW_TAB_MOVES_FOCUS) gtk_text_view_set_accepts_tab(v, FALSE);
  gtk_container_add(GTK_CONTAINER(r->outer), r->widget);
  // Connecting the buffer keeps the text cache and its revision up to date on every change.
  g_signal_connect(gtk_text_view_get_buffer(v), "changed", G_CALLBACK(on_buffer_changed), data_of(g));
  g_signal_connect(r->widget, "focus-in-event", G_CALLBACK(on_focus_in), data_of(g));
  g_signal_connect(r->widget, "focus-out-event", G_CALLBACK(on_focus_out), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_text_view(int g, int x, int y, int width, int height) {
  return gadget_create_text_view_ex(g, x, y, width, height, 0);
}

int gadget_create_spin(int g, int x, int y, int width, int height, int minimum, int maximum, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_SPIN, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->minimum = minimum;
  // A maximum below the minimum is raised to it, and the value starts at the minimum.
  r->maximum = std::max(minimum, maximum);
  r->value = minimum;
  r->outer = r->widget = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  // Entry and arrows are drawn as one linked control. The "vx-spin" class lets styles target it.
  gtk_style_context_add_class(gtk_widget_get_style_context(r->outer), "linked");
  gtk_style_context_add_class(gtk_widget_get_style_context(r->outer), "vx-spin");
  r->inner = gtk_entry_new();
  gtk_entry_set_width_chars(GTK_ENTRY(r->inner), 1);
  if (flags & SPIN_READ_ONLY) gtk_editable_set_editable(GTK_EDITABLE(r->inner), FALSE);
  GtkWidget* arrows = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  r->up = gtk_button_new_from_icon_name("pan-up-symbolic", GTK_ICON_SIZE_MENU);
  r->down = gtk_button_new_from_icon_name("pan-down-symbolic", GTK_ICON_SIZE_MENU);
  for (GtkWidget* b : {r->up, r->down}) {
    // The arrows take no focus, so Tab goes only to the entry. Each arrow is 18 wide and half the
    // height, at least 1. Example: height 25 gives 12.
    gtk_widget_set_can_focus(b, FALSE);
    gtk_widget_set_size_request(b, 18, std::max(1, height / 2));
    gtk_box_pack_start(GTK_BOX(arrows), b, TRUE, TRUE, 0);
    g_signal_connect(b, "clicked", G_CALLBACK(on_spin_arrow), data_of(g));
  }
  gtk_box_pack_start(GTK_BOX(r->outer), r->inner, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(r->outer), arrows, FALSE, FALSE, 0);
  if (flags & SPIN_NUMERIC) {
    gtk_entry_set_text(GTK_ENTRY(r->inner), std::to_string(r->value).c_str());
    // The start text is set before the filter and change handlers are connected, so it raises no
    // events.
    r->flags |= ENTRY_NUMERIC;  // digits only, through the entry filter
  }
  g_signal_connect(r->inner, "insert-text", G_CALLBACK(on_entry_insert), data_of(g));
  g_signal_connect(r->inner, "changed", G_CALLBACK(on_spin_changed), data_of(g));
  g_signal_connect(r->inner, "focus-out-event", G_CALLBACK(on_spin_focus_out), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_tab_panel(int g, int x, int y, int width, int height) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_TAB_PANEL, x, y, width, height, 0, &layout, &window);
  if (!r) return 0;
  r->outer = r->widget = gtk_notebook_new();
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(r->widget), TRUE);
  // Connected after the default handler so the current page is already the new one.
  g_signal_connect_after(r->widget, "switch-page", G_CALLBACK(on_switch_page), data_of(g));
  return gadget_finish(r, window, layout);
}

int gadget_create_canvas(int g, int x, int y, int width, int height, int flags) {
  GtkWidget* layout;
  int window;
  gadget_rec* r = gadget_begin(g, GADGET_CANVAS, x, y, width, height, flags, &layout, &window);
  if (!r) return 0;
  r->widget = gtk_drawing_area_new();
  // Only canvases created with the keyboard flag can take focus.
  if (flags & CANVAS_KEYBOARD) gtk_widget_set_can_focus(r->widget, TRUE);
  // The backing surface is at least 1 by 1 and is painted white. on_canvas_draw copies it to the
  // screen.
  r->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
  cairo_t* cr = cairo_create(r->surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (flags & CANVAS_BORDER) {
    r->outer = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(r->outer), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(r->outer), r->widget);
  } else {
    r->outer = r->widget;
  }
  gtk_widget_add_events(r->widget, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(r->widget, "draw", G_CALLBACK(on_canvas_draw), data_of(g));
  // Canvases share the image gadget's click, right-click and double-click events.
  g_signal_connect(r->widget, "button-press-event", G_CALLBACK(on_image_button), data_of(g));
  return gadget_finish(r, window, layout);
}
