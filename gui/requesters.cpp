// Modal requesters: message boxes, file choosers with "|" / ";" filters and
// the font chooser. Each registers itself while open, so that the GUI test
// driver can find and answer it.
#include <algorithm>

#include "gui/gui_internal.h"

#include "common/file_name.h"
#include "common/message_box_flags.h"

// GUI-free code asks with the same numbers.
static_assert(BOX_YES_NO == MB_YES_NO && BOX_YES_NO_CANCEL == MB_YES_NO_CANCEL);
static_assert(BOX_INFORMATION == MB_ICON_INFORMATION && BOX_ERROR == MB_ICON_ERROR && BOX_WARNING == MB_ICON_WARNING);
static_assert(BOX_DEFAULT_NO == MB_DEFAULT_NO);
static_assert(BOX_ANSWER_CANCEL == MB_ANSWER_CANCEL && BOX_ANSWER_YES == MB_ANSWER_YES && BOX_ANSWER_NO == MB_ANSWER_NO);

namespace gui {

GtkWidget* widget_of_type_in(GtkWidget* w, GType type) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(w, type)) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* l = children; l && !found; l = l->next) found = widget_of_type_in(GTK_WIDGET(l->data), type);
  g_list_free(children);
  return found;
}

GtkWidget* file_chooser_widget_in(GtkWidget* dialog) { return widget_of_type_in(dialog, GTK_TYPE_FILE_CHOOSER_WIDGET); }

bool file_chooser_timer_pending(GtkWidget* chooser) {
  return chooser && g_main_context_find_source_by_funcs_user_data(nullptr, &g_timeout_funcs, chooser);
}

bool is_file_name_field(GtkWidget* w, GtkWidget* dialog) {
  GtkWidget* chooser = file_chooser_widget_in(dialog);
  return w && chooser && gtk_widget_is_ancestor(w, chooser) && strcmp(G_OBJECT_TYPE_NAME(w), "GtkFileChooserEntry") == 0;
}

namespace {

text_t chosen_font_name;
int chosen_font_size = 0;
int chosen_font_style = 0;

struct registered {
  requester_info& info;
  explicit registered(requester_info& i) : info(i) {
    static uint64_t shown = 0;
    info.serial = ++shown;
    open_requesters.push_back(&info);
  }
  ~registered() { std::erase(open_requesters, &info); }
};

void process_pending() {
  touch();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// "*.dic" matches "x.DIC" too: letters become [dD] pairs.
std::string case_insensitive_glob(const std::string& p) {
  std::string out;
  for (char c : p) {
    if (g_ascii_isalpha(c)) {
      out += '[';
      out += g_ascii_tolower(c);
      out += g_ascii_toupper(c);
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<text_t> split(const text_t& s, char16_t sep) {
  std::vector<text_t> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    out.push_back(s.substr(start, p == text_t::npos ? text_t::npos : p - start));
    if (p == text_t::npos) break;
    start = p + 1;
  }
  return out;
}

void add_filters(GtkFileChooser* chooser, const text_t& pattern, int index, requester_info& info) {
  if (pattern.empty()) return;
  std::vector<text_t> parts = split(pattern, u'|');
  for (size_t i = 0; i < parts.size(); i += 2) {
    text_t name = parts[i];
    text_t pats = i + 1 < parts.size() ? parts[i + 1] : text_t();
    if (name.empty() && pats.empty()) continue;  // a trailing "|"
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, to_utf8(name).c_str());
    std::vector<text_t> list;
    for (const text_t& p0 : split(pats, u';')) {
      text_t p = string_trim_spaces(p0);
      if (p.empty()) continue;
      list.push_back(p);
      std::string g = p == u"*.*" ? "*" : case_insensitive_glob(to_utf8(p));
      gtk_file_filter_add_pattern(f, g.c_str());
    }
    if (list.empty()) gtk_file_filter_add_pattern(f, "*");
    gtk_file_chooser_add_filter(chooser, f);
    info.filter_names.push_back(name);
    info.filter_patterns.push_back(list);
    info.filters.push_back(f);
  }
  if (!info.filters.empty()) {
    int i = index < 0 || index >= (int)info.filters.size() ? 0 : index;
    gtk_file_chooser_set_filter(chooser, info.filters[i]);
  }
}

// GTK's file chooser goes on working after it has answered: its folder
// loads, its name-field timer and its file queries finish later, and the
// queries hold the chooser meanwhile. Destroyed with its dialog while held,
// the chooser would live on without its file list, and that work would then
// run on the destroyed list. So the chooser leaves its dialog first: it is
// destroyed whole, its work cancelled in the same step, when its last holder
// lets it go (at once when nobody else holds it).
void destroy_file_dialog(GtkWidget* dialog) {
  GtkWidget* chooser = file_chooser_widget_in(dialog);
  GtkWidget* parent = chooser ? gtk_widget_get_parent(chooser) : nullptr;
  if (!parent) {
    gtk_widget_destroy(dialog);
    return;
  }
  gtk_widget_hide(dialog);
  g_object_ref(chooser);
  // The dialog's own handlers on the chooser must not outlive the dialog.
  g_signal_handlers_disconnect_matched(chooser, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, dialog);
  gtk_container_remove(GTK_CONTAINER(parent), chooser);
  gtk_widget_destroy(dialog);
  g_object_unref(chooser);
}

// File requesters that have answered, hidden and waiting to be taken apart.
std::vector<GtkWidget*> answered_file_dialogs;

// GTK answers Return in the chooser's name field, or on a file of its list,
// half a second late: the default button first shows itself pressed for a
// quarter of a second (it waits for a key release that goes to the field),
// then the chooser asks in the background whether the name is a file, and
// on the answer presses the button again for another quarter. A name that
// plainly needs nothing more (an existing file to open; to save, a name
// that is no folder, in a folder that exists) is answered at once, and
// goes to the desktop's recent files as GTK's answer would. Everything
// else (a folder to enter, a missing file, the search field, a key with
// modifiers) stays GTK's.
bool is_enter_key(const GdkEventKey* e) {
  return e->keyval == GDK_KEY_Return || e->keyval == GDK_KEY_KP_Enter || e->keyval == GDK_KEY_ISO_Enter;
}

bool answerable_at_once(const std::string& path, bool save) {
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) return false;
  if (!save) return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
  gchar* folder = g_path_get_dirname(path.c_str());
  const bool in_a_folder = g_file_test(folder, G_FILE_TEST_IS_DIR);
  g_free(folder);
  return in_a_folder;
}

void add_to_desktop_recent_files(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri) gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
  g_free(uri);
}

// Answers the open requester of the dialog with the name it shows, when
// that needs no more checks; false leaves the key to GTK.
bool answer_shown_name_at_once(GtkWidget* dialog) {
  auto open = std::find_if(open_requesters.begin(), open_requesters.end(),
                           [&](requester_info* r) { return r->dialog == dialog; });
  if (open == open_requesters.end()) return false;
  requester_info& info = **open;
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
  const std::string path = name ? name : "";
  g_free(name);
  if (path.empty() || !answerable_at_once(path, info.kind == 3)) return false;
  info.has_answer = true;
  info.answer_path = path;
  add_to_desktop_recent_files(path);
  gtk_dialog_response(GTK_DIALOG(dialog), PATH_ANSWER_RESPONSE);
  return true;
}

// A file of the list: the key reaches the dialog before the list.
gboolean answer_enter_on_a_file(GtkWidget* dialog, GdkEventKey* e, gpointer) {
  constexpr guint modifiers = GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK;
  if (!is_enter_key(e) || (e->state & modifiers) != 0) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
  GtkWidget* chooser = file_chooser_widget_in(dialog);
  if (!focus || !chooser || !GTK_IS_TREE_VIEW(focus) || !gtk_widget_is_ancestor(focus, chooser)) return FALSE;
  return answer_shown_name_at_once(dialog);
}

// The name field: the key becomes the field's "activate" (Return, Enter,
// no modifiers), also when the field's completion list is up, which takes
// the key before the dialog sees it (a name typed ahead while the folder
// is still being read).
void answer_name_field_at_once(GtkEntry* field, gpointer dialog) {
  if (answer_shown_name_at_once(GTK_WIDGET(dialog))) g_signal_stop_emission_by_name(field, "activate");
}

// The chooser makes its name field when it first shows it (the open
// requester on Ctrl+L), so the field is taken when it gets the focus.
void take_name_field(GtkWindow* dialog, GtkWidget* focus, gpointer) {
  if (!is_file_name_field(focus, GTK_WIDGET(dialog))) return;
  if (g_object_get_data(G_OBJECT(focus), "vx-answers-at-once")) return;
  g_object_set_data(G_OBJECT(focus), "vx-answers-at-once", dialog);
  g_signal_connect_object(focus, "activate", G_CALLBACK(answer_name_field_at_once), dialog, GConnectFlags(0));
}

text_t file_dialog(bool save, const text_t& title, const text_t& default_path, const text_t& pattern,
                   int index) {
  if (!initialised) return {};
  destroy_answered_file_dialogs();
  GtkWidget* d = gtk_file_chooser_dialog_new(to_utf8(title).c_str(), nullptr,
                                             save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
                                             "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open",
                                             GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* c = GTK_FILE_CHOOSER(d);
  gtk_file_chooser_set_local_only(c, TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(c, FALSE);
  requester_info info;
  info.kind = save ? 3 : 2;
  info.dialog = d;
  info.title = title;
  add_filters(c, pattern, index, info);
  if (!default_path.empty()) {
    std::string p = to_utf8(default_path);
    if (p.back() == '/') {
      gtk_file_chooser_set_current_folder(c, p.c_str());
    } else if (save) {
      gchar* dir = g_path_get_dirname(p.c_str());
      gchar* base = g_path_get_basename(p.c_str());
      if (strcmp(dir, ".") != 0) gtk_file_chooser_set_current_folder(c, dir);
      gtk_file_chooser_set_current_name(c, base);
      g_free(dir);
      g_free(base);
    } else {
      gtk_file_chooser_set_filename(c, p.c_str());
    }
  }
  std::string name;  // as GLib gives it: the file system's bytes
  {
    registered reg(info);
    g_signal_connect(d, "key-press-event", G_CALLBACK(answer_enter_on_a_file), nullptr);
    g_signal_connect(d, "set-focus", G_CALLBACK(take_name_field), nullptr);
    take_name_field(GTK_WINDOW(d), gtk_window_get_focus(GTK_WINDOW(d)), nullptr);
    gint response = gtk_dialog_run(GTK_DIALOG(d));
    if (response == PATH_ANSWER_RESPONSE && info.has_answer) {
      name = info.answer_path;
    } else if (response == GTK_RESPONSE_ACCEPT) {
      gchar* f = gtk_file_chooser_get_filename(c);
      if (f) name = f;
      g_free(f);
    }
  }
  // Hidden at once, so that the window under it is repainted now; taking a
  // chooser apart takes 5 to 12 ms, which the command it answered (a load
  // of the file just named) should not wait for: that is done when the
  // program next waits for input.
  gtk_widget_hide(d);
  answered_file_dialogs.push_back(d);
  process_pending();
  // A name that is not UTF-8 has no text path that names it: refused here,
  // where it enters, as a cancel the user was told about.
  file_name_path chosen = path_from_file_name(name, save ? file_name_use::save : file_name_use::open);
  if (!chosen.refusal.empty()) message_box(u"Error!", chosen.refusal, MB_ICON_ERROR);
  return std::move(chosen.path);
}

// What a message box shows of its text: each line and the whole held to a
// length GTK lays out at once, whatever a caller let through (a line of a
// file, a name of megabytes).
text_t message_box_text(const text_t& text) {
  constexpr size_t kLineLimit = 2000, kTextLimit = 20000;
  if (text.size() <= kLineLimit) return text;
  text_t shown;
  for (size_t begin = 0; begin <= text.size() && shown.size() <= kTextLimit;) {
    const size_t end = std::min(text.find(u'\n', begin), text.size());
    if (begin > 0) shown += u'\n';
    shown += text_quoted_in_message(text_view(text).substr(begin, end - begin), kLineLimit);
    begin = end + 1;
  }
  return text_quoted_in_message(shown, kTextLimit);
}

}  // namespace

void destroy_answered_file_dialogs() {
  std::vector<GtkWidget*> dialogs;
  dialogs.swap(answered_file_dialogs);
  for (GtkWidget* d : dialogs) destroy_file_dialog(d);
}

size_t answered_file_dialogs_hidden() {
  return static_cast<size_t>(std::count_if(answered_file_dialogs.begin(), answered_file_dialogs.end(),
                                           [](GtkWidget* d) { return !gtk_widget_get_visible(d); }));
}

}  // namespace gui

using namespace gui;

int message_box(const text_t& title, const text_t& given_text, int flags) {
  if (!initialised) return 0;
  const text_t text = message_box_text(given_text);
  GtkMessageType type = flags & MB_ICON_WARNING       ? GTK_MESSAGE_WARNING
                        : flags & MB_ICON_ERROR       ? GTK_MESSAGE_ERROR
                        : flags & MB_ICON_INFORMATION ? GTK_MESSAGE_INFO
                                                      : GTK_MESSAGE_OTHER;
  GtkWidget* d = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                        to_utf8(text).c_str());
  gtk_window_set_title(GTK_WINDOW(d), to_utf8(title).c_str());
  // GTK 3 message dialogs no longer show the icon of their type; the flags
  // ask for one, so it is set explicitly.
  const char* icon = flags & MB_ICON_WARNING       ? "dialog-warning"
                     : flags & MB_ICON_ERROR       ? "dialog-error"
                     : flags & MB_ICON_INFORMATION ? "dialog-information"
                                                   : nullptr;
  if (icon) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(d), image);
    gtk_widget_show(image);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  int buttons = flags & 3;
  if (buttons == MB_YES_NO || buttons == MB_YES_NO_CANCEL) {
    gtk_dialog_add_button(GTK_DIALOG(d), "_Yes", GTK_RESPONSE_YES);
    gtk_dialog_add_button(GTK_DIALOG(d), "_No", GTK_RESPONSE_NO);
    if (buttons == MB_YES_NO_CANCEL) gtk_dialog_add_button(GTK_DIALOG(d), "_Cancel", GTK_RESPONSE_CANCEL);
    const int default_response = flags & MB_DEFAULT_NO ? GTK_RESPONSE_NO : GTK_RESPONSE_YES;
    gtk_dialog_set_default_response(GTK_DIALOG(d), default_response);
    // The default button also has the focus, so Return and Space answer it.
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(d), default_response));
  } else {
    gtk_dialog_add_button(GTK_DIALOG(d), "_OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
  }
  gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
  requester_info info;
  info.kind = 1;
  info.dialog = d;
  info.title = title;
  info.text = text;
  info.flags = flags & ~MB_DEFAULT_NO;  // the buttons and the icon
  info.default_answer = buttons == MB_YES_NO || buttons == MB_YES_NO_CANCEL
                            ? (flags & MB_DEFAULT_NO ? MB_ANSWER_NO : MB_ANSWER_YES)
                            : MB_ANSWER_OK;
  if (icon) info.icon = icon;
  gint response;
  {
    registered reg(info);
    response = gtk_dialog_run(GTK_DIALOG(d));
  }
  gtk_widget_destroy(d);
  process_pending();
  switch (response) {
    case GTK_RESPONSE_YES:
    case GTK_RESPONSE_OK: return MB_ANSWER_YES;
    case GTK_RESPONSE_NO: return MB_ANSWER_NO;
    case GTK_RESPONSE_CANCEL: return MB_ANSWER_CANCEL;
    default: return MB_ANSWER_CLOSED;
  }
}

text_t file_dialog_open(const text_t& title, const text_t& default_path, const text_t& pattern,
                        int pattern_index) {
  return file_dialog(false, title, default_path, pattern, pattern_index);
}

text_t file_dialog_save(const text_t& title, const text_t& default_path, const text_t& pattern,
                        int pattern_index) {
  return file_dialog(true, title, default_path, pattern, pattern_index);
}

int font_dialog(const text_t& name, int size, int flags) {
  if (!initialised) return 0;
  GtkWidget* d = gtk_font_chooser_dialog_new("Font Selection", nullptr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, to_utf8(name).c_str());
  if (size > 0) pango_font_description_set_size(desc, size * PANGO_SCALE);
  if (flags & FONT_BOLD) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
  if (flags & FONT_ITALIC) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
  gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(d), desc);
  pango_font_description_free(desc);
  requester_info info;
  info.kind = 4;
  info.dialog = d;
  info.title = u"Font Selection";
  int result = 0;
  {
    registered reg(info);
    gint response = gtk_dialog_run(GTK_DIALOG(d));
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT) {
      PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(d));
      if (chosen) {
        const char* family = pango_font_description_get_family(chosen);
        chosen_font_name = from_utf8(family ? family : "");
        chosen_font_size = pango_font_description_get_size(chosen) / PANGO_SCALE;
        chosen_font_style = 0;
        if (pango_font_description_get_weight(chosen) > 699) chosen_font_style |= FONT_BOLD;
        if (pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL) chosen_font_style |= FONT_ITALIC;
        pango_font_description_free(chosen);
        result = 1;
      }
    }
  }
  gtk_widget_destroy(d);
  process_pending();
  return result;
}

text_t font_dialog_chosen_name() { return chosen_font_name; }
int font_dialog_chosen_size() { return chosen_font_size; }
int font_dialog_chosen_style() { return chosen_font_style; }
