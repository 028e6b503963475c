// Gadgets: enabled, shown, focus and geometry.
#include <algorithm>
#include <cmath>

#include "gui/gui_internal.h"

using namespace gui;

// While the window holds its input, only held_disabled records the new state. It is -1 when the
// state matches what the screen shows, otherwise 1 or 0.
void gadget_set_disabled(int g, int state) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // GTK sensitivity is the inverse of disabled: any non-zero state makes the widget insensitive.
  gboolean sensitive = state ? FALSE : TRUE;
  if (states_held(r->window)) {
    // Shown when the hold ends or has lasted: nothing to paint if it ends
    // with the state the screen shows.
    r->held_disabled = gtk_widget_get_sensitive(r->outer) == sensitive ? -1 : (state ? 1 : 0);
    return;
  }
  // Outside a hold, the pending value is dropped so that gadget_get_disabled reads the widget
  // again rather than a stale held value.
  r->held_disabled = -1;
  // Setting the state the widget already has returns before any GTK call or touch().
  if (gtk_widget_get_sensitive(r->outer) == sensitive) return;
  gtk_widget_set_sensitive(r->outer, sensitive);
  touch();
}

int gadget_get_disabled(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  // A pending held state answers first. During a hold, a read right after a set sees the new value
  // even though the screen does not show it yet.
  if (r->held_disabled >= 0) return r->held_disabled;
  return !gtk_widget_get_sensitive(r->outer) ? 1 : 0;
}

void gadget_set_hidden(int g, int state) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  gboolean visible = state ? FALSE : TRUE;
  // Hidden has no hold path: it changes on screen at once, and an unchanged value does nothing.
  if (gtk_widget_get_visible(r->outer) == visible) return;
  gtk_widget_set_visible(r->outer, visible);
  touch();
}

int gadget_get_hidden(int g) {
  gadget_rec* r = find_gadget(g);
  // An unknown gadget reads as not hidden (0).
  return r && !gtk_widget_get_visible(r->outer) ? 1 : 0;
}

int gadget_exists(int g) { return find_gadget(g) ? 1 : 0; }

int gadget_kind(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->kind : 0;
}

int gadget_window(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->window : -1;
}

// A spin gadget takes focus on its inner widget, and an editable combo box on its entry child.
// Every other kind takes it on its main widget.
static GtkWidget* focus_target(gadget_rec& r) {
  if (r.kind == GADGET_SPIN) return r.inner;
  if (r.kind == GADGET_COMBO_BOX && (r.flags & COMBO_EDITABLE)) return gtk_bin_get_child(GTK_BIN(r.widget));
  return r.widget;
}

void gadget_set_focus(int g) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  window_rec* w = find_window(r->window);
  // The window is raised first unless it is hidden, so focusing a gadget of a hidden window does
  // not show it.
  if (w && !w->hidden) gtk_window_present(GTK_WINDOW(w->window));
  gtk_widget_grab_focus(focus_target(*r));
  touch();
}

int gadget_get_focus() {
  window_rec* active = nullptr;
  window_rec* newest = nullptr;
  // Picks the window GTK reports active (the last one in map order if several do). When none is
  // active, the shown window with the highest serial stands in.
  for (auto& [n, w] : windows) {
    if (gtk_window_is_active(GTK_WINDOW(w->window))) active = w.get();
    if (!w->hidden && (!newest || w->serial > newest->serial)) newest = w.get();
  }
  window_rec* w = active ? active : newest;
  if (!w) return -1;
  GtkWidget* f = gtk_window_get_focus(GTK_WINDOW(w->window));
  // The focused widget is mapped back to its gadget number; a window with no focus widget gives
  // -1.
  return f ? gadget_of_widget(f) : -1;
}

// Geometry reads the stored x, y, width and height fields, not GTK's allocation; an unknown gadget
// gives 0.
int gadget_x(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->x : 0;
}
int gadget_y(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->y : 0;
}
int gadget_width(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->width : 0;
}
int gadget_height(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->height : 0;
}

// The size request is cleared for a moment so GTK reports the natural size instead of the forced
// one. The natural width is taken, then the natural height for that width, and the stored request
// is put back with negatives clamped to 0.
static void natural_size(gadget_rec& r, int* width, int* height) {
  gtk_widget_set_size_request(r.outer, -1, -1);
  int min = 0, nat = 0;
  gtk_widget_get_preferred_width(r.outer, &min, &nat);
  *width = nat;
  gtk_widget_get_preferred_height_for_width(r.outer, nat, &min, &nat);
  *height = nat;
  gtk_widget_set_size_request(r.outer, std::max(0, r.width), std::max(0, r.height));
}

int gadget_width_ex(int g, int mode) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  // Any mode but 1 gives the stored width.
  if (mode != 1) return r->width;
  int w, h;
  natural_size(*r, &w, &h);
  return w;
}

int gadget_height_ex(int g, int mode) {
  gadget_rec* r = find_gadget(g);
  if (!r) return 0;
  if (mode != 1) return r->height;
  int w, h;
  natural_size(*r, &w, &h);
  return h;
}

void gadget_move_resize(int g, int x, int y, int width, int height) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // GUI_KEEP keeps that stored value. For example, gadget_move_resize(g, GUI_KEEP, 40, GUI_KEEP,
  // GUI_KEEP) changes only y.
  int nx = x == GUI_KEEP ? r->x : x, ny = y == GUI_KEEP ? r->y : y;
  int nw = width == GUI_KEEP ? r->width : width, nh = height == GUI_KEEP ? r->height : height;
  if (nx == r->x && ny == r->y && nw == r->width && nh == r->height) return;
  GtkWidget* parent = gtk_widget_get_parent(r->outer);
  // The widget moves only when its parent is a GtkFixed; the new x and y are stored below either
  // way.
  if ((nx != r->x || ny != r->y) && parent && GTK_IS_FIXED(parent)) gtk_fixed_move(GTK_FIXED(parent), r->outer, nx, ny);
  // Negative sizes are requested as 0, while the stored fields keep the value given.
  if (nw != r->width || nh != r->height) gtk_widget_set_size_request(r->outer, std::max(0, nw), std::max(0, nh));
  r->x = nx;
  r->y = ny;
  r->width = nw;
  r->height = nh;
  touch();
}

GtkWidget* gadget_widget(int g) {
  gadget_rec* r = find_gadget(g);
  return r ? r->widget : nullptr;
}
