/*
 * Starts the program, runs its event loop and shuts it down, and holds the small dispatchers that
 * turn one GUI event into calls on the window's command registry. run_main_program sets the locale
 * and the environment and opens the GUI layer. start_program then registers the commands, reads
 * the settings, builds the main window and binds the list callbacks. run_main_loop repeats passes
 * of refresh, wait and dispatch until the exit flag in the shared loop state is set, and
 * end_program unbinds and closes. The loop calls no subsystem itself: all it does goes through
 * hooks, refresh stages and commands registered in the context.
 */
#include "app/main_loop_ui.h"

#include "app/command_table.h"
#include "app/last_update_check.h"
#include "app/main_window.h"
#include "app/preferences_window.h"
#include "app/settings_file_registry.h"
#include "app/startup_settings.h"
#include "common/command_guard.h"
#include "common/date_time.h"
#include "common/file.h"
#include "gui/gui.h"
#include "icons/icons.h"
#include "kit/base_folder.h"
#include "kit/command_registry.h"
#include "kit/desktop.h"
#include "kit/ids.h"
#include "kit/preferences.h"
#include "kit/recent_files_ui.h"
#include "kit/window_helpers_ui.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// What the main loop keeps between passes.
struct main_loop_state {
  bool exit_requested = false;  // the loop ends after this pass
  int popup_owner_gadget = 0;   // the list that opened popup 502 or 217; 0 none
};
// A function-local static, so the state exists from the first call on; start_program resets it
// with loop_state() = {}, so each start begins with no exit request and no popup owner.
main_loop_state& loop_state() {
  static main_loop_state state;
  return state;
}

// Bound and unbound together in bind_list_callbacks and unbind_list_callbacks: each bar gets
// on_list_scroll, each list a handler that does nothing.
constexpr int paged_lists[4] = {DICTIONARY_LIST, THESAURUS_LIST, HYPHENATION_LIST, AUTOCORRECT_LIST};
constexpr int paged_scroll_bars[4] = {DICTIONARY_SCROLL, THESAURUS_SCROLL, HYPHENATION_SCROLL, AUTOCORRECT_SCROLL};
// Lists whose last column refresh_before_wait widens on every pass; this set adds the AutoText and
// grammar lists, which are not paged.
constexpr int widened_lists[6] = {DICTIONARY_LIST, THESAURUS_LIST, HYPHENATION_LIST,
                                  AUTOCORRECT_LIST, AUTOTEXT_LIST,  GRAMMAR_LIST};

// Only these three lists open the list popup on a right click; the hyphenation list does not, and
// the hyphenation results gadget opens the other popup.
bool is_popup_list(int g) { return g == DICTIONARY_LIST || g == THESAURUS_LIST || g == AUTOCORRECT_LIST; }

// Does nothing and returns 0, as on_list_scroll does.
int ignore_list_event() { return 0; }

// The context whose scroll hook the bars' callbacks run (bind_list_callbacks):
// a callback of the GUI layer carries no data of its own.
const main_window_context* bound_window = nullptr;

// Can run while the loop is busy, so it reads the gadget and the tab panel's state itself and
// passes them to the list_scroll hook; before bind_list_callbacks or after end_program,
// bound_window is null and nothing runs.
int on_list_scroll() {
  if (bound_window) {
    bound_window->registry.run_event_hook(
        event_hook::list_scroll,
        {.type = EVENT_GADGET, .id = event_get_gadget(), .tab = gadget_get_state(MAIN_TAB_PANEL)});
  }
  return 0;
}

// Unbinds the same handlers bind_list_callbacks bound and clears the pointer, so a late callback
// finds no context.
void unbind_list_callbacks() {
  for (int bar : paged_scroll_bars) gadget_unbind_event_any(bar, on_list_scroll);
  for (int list : paged_lists) gadget_unbind_event_any(list, ignore_list_event);
  bound_window = nullptr;
}

// The two Arial fonts are fixed; the language font takes its name, size and style from the record,
// and its size is stored as text and parsed. A failed load shows a message, and start-up goes on.
void load_fonts(const preferences_kwx4& p) {
  if (!font_load(FONT_ARIAL, u"Arial", 10, 0)) show_error(u"Can't load Arial font.");
  if (!font_load(FONT_ARIAL_BOLD, u"Arial", 10, FONT_BOLD)) show_error(u"Can't load Arial font.");
  if (!font_load(FONT_LANGUAGE, p.font_for_language, static_cast<int>(string_to_int(p.font_for_language_size)),
                 static_cast<int>(p.font_for_language_style))) {
    show_error(u"Can't load " + p.font_for_language + u" font.");
  }
  gadget_set_font(-1, font_description(FONT_ARIAL));
}

// The refresh before each wait.
void refresh_before_wait(const main_window_context& window) {
  // Order: control states, the recent-files menu, the widened columns, then the tab labels.
  window.registry.run_pass_refresh(pass_stage::control_states);
  refresh_recent_files_menu(window);
  for (int list : widened_lists) widen_last_list_column(list);
  window.registry.run_pass_refresh(pass_stage::tab_labels);
}

// A right click on a popup list or on the hyphenation results opens the matching popup and
// remembers that gadget. The later menu event for an item reads and clears the owner and runs the
// popup_item command with the owner set in the event. Example: a right click on THESAURUS_LIST,
// then Edit: the owner becomes THESAURUS_LIST, then 0, and the command sees item.owner ==
// THESAURUS_LIST.
void handle_popup_menus(const main_window_context& window, const command_event& e) {
  if (e.type == EVENT_GADGET && e.subtype == SUBTYPE_RIGHT_CLICK) {
    if (is_popup_list(e.id)) {
      menu_popup(POPUP_LIST_MENU, window_widget(MAIN_WINDOW));
      loop_state().popup_owner_gadget = e.id;
    } else if (e.id == HYPHENATION_RESULTS) {
      menu_popup(POPUP_HYPHENATION_MENU, window_widget(MAIN_WINDOW));
      loop_state().popup_owner_gadget = HYPHENATION_RESULTS;
    }
    return;
  }
  if (e.type != EVENT_MENU) return;
  if (e.id >= POPUP_EDIT && e.id <= POPUP_DELETE_CURRENT) {
    const int owner = loop_state().popup_owner_gadget;
    loop_state().popup_owner_gadget = 0;
    // An item whose owner is no popup list (0, or the hyphenation results) runs nothing, nor do
    // the two extract items, which build_popup_menus leaves disabled.
    if (!is_popup_list(owner) || e.id == POPUP_EXTRACT_PFX || e.id == POPUP_EXTRACT_ALL) return;
    command_event item = e;
    item.owner = owner;
    window.registry.run_command(command_kind::popup_item, e.id, item);
  } else if (e.id >= POPUP_COPY_WORD && e.id <= POPUP_COPY_WORD_AND_RULE) {
    command_event item = e;
    item.owner = HYPHENATION_RESULTS;
    loop_state().popup_owner_gadget = 0;
    window.registry.run_command(command_kind::popup_item, e.id, item);
  }
}

}  // namespace

void bind_list_callbacks(const main_window_context& window) {
  // Binding again replaces the stored context; the pointer must stay valid until end_program
  // unbinds.
  bound_window = &window;
  for (int bar : paged_scroll_bars) gadget_bind_event_any(bar, on_list_scroll);
  for (int list : paged_lists) gadget_bind_event_any(list, ignore_list_event);
}

// ---- Shell procedures -------------------------------------------------------------------------

text_t changed_documents_list(const document_kinds& kinds) {
  // Example: with the dictionary and the thesaurus changed, the list has two lines, each an
  // indent, a dash and the kind's document_name. A kind without a changed test is skipped.
  text_t list;
  for (const document_kind* kind : kinds.all()) {
    if (kind->changed && kind->changed()) list += u"  \u2014 " + kind->document_name + u"\n";
  }
  return list;
}

int confirm_discard_changes(const document_kinds& kinds, const text_t& question) {
  const text_t list = changed_documents_list(kinds);
  // Nothing changed: go on without asking.
  if (list.empty()) return 1;
  const int answer = message_box(u"Warning!", u"The following files have been changed:\n" + list + u"\n" + question,
                                 MB_YES_NO | MB_ICON_INFORMATION | MB_DEFAULT_NO);
  return answer == MB_ANSWER_YES ? 1 : 0;
}

void load_embedded_images() {
  for (const embedded_icon& icon : embedded_icon_table()) {
    // Every icon is tried; icons from IMAGE_AFF_AID_FIRST on fail without a message.
    const bool loaded = image_load_from_memory(icon.number, icon.data, icon.size) != 0;
    if (!loaded && icon.number < IMAGE_AFF_AID_FIRST) message_box(u"Error", u"Can't load image.", MB_ICON_ERROR);
  }
}

void widen_last_list_column(int list) {
  const int columns = gadget_get_attribute(list, ATTR_COLUMN_COUNT);
  // A list without columns has no last column to widen.
  if (columns < 1) return;
  // Example: a window 1024 wide gives 1064; a last column of 300 is set to 1064, and one of 1200
  // is left as it is.
  const int wanted = window_width(MAIN_WINDOW) + 40;
  if (gadget_get_item_attribute(list, columns - 1, ITEM_ATTR_COLUMN_WIDTH) < wanted) {
    gadget_set_item_attribute(list, columns - 1, ITEM_ATTR_COLUMN_WIDTH, wanted);
  }
}

// ---- Dispatchers --------------------------------------------------------------------------------

void handle_main_menu_event(const main_window_context& window, int type, int menu_id, int tab) {
  if (type != EVENT_MENU || !main_menu_span.holds(menu_id)) return;
  window.registry.run_command(command_kind::menu_item, menu_id, {.type = type, .id = menu_id, .tab = tab});
}

void handle_shortcut_event(const main_window_context& window, int type, int shortcut_id, int tab) {
  if (type != EVENT_MENU || shortcut_id < SHORTCUT_DELETE || shortcut_id > SHORTCUT_HELP) return;
  window.registry.run_command(command_kind::shortcut, shortcut_id, {.type = type, .id = shortcut_id, .tab = tab});
}

void handle_main_gadget_event(const main_window_context& window, int type, int tab, int gadget) {
  if (type != EVENT_GADGET) return;
  window.registry.run_command(command_kind::gadget, gadget,
                              {.type = type, .id = gadget, .tab = tab, .subtype = event_get_subtype()});
}

void handle_list_gadget_event(const main_window_context& window, int type, int gadget, int subtype) {
  if (type != EVENT_GADGET) return;
  window.registry.run_command(command_kind::list_event, gadget,
                              {.type = type, .id = gadget, .tab = gadget_get_state(MAIN_TAB_PANEL), .subtype = subtype});
}

// ---- Update check at start-up ---------------------------------------------------------------------

bool automatic_update_check_due(preferences& prefs) {
  preferences_kwx4& p = prefs.record;
  // Without a read preferences file, or with manual checks, nothing is due and the last-check file
  // is not read.
  if (!prefs.file_loaded || p.check_for_updates == u"manual") return false;
  // Fills the record's last-check time before update_check_due compares it with now under the
  // record's interval setting.
  load_last_update_check(p.last_check_updates_time);
  return update_check_due(p.check_for_updates, date_now(), p.last_check_updates_time);
}

// ---- Start-up, loop, shutdown -----------------------------------------------------------------------

int start_program(const text_t& executable_path, preferences& prefs, aff_aid_languages& aff_aid,
                  main_window_context& window, const std::function<void()>& register_commands) {
  // A command that runs out of memory ends with this box; the program goes on.
  set_out_of_memory_reporter([](text_view message) { message_box(u"Error!", text_t(message), MB_ICON_ERROR); });
  // The base and settings folders are found before anything reads a settings file.
  find_base_folder_and_settings(executable_path, dir_current());
  // The tools register their settings files with their commands: the files
  // are read after, before any window exists. A registration made before
  // (a test's) is made anew.
  window.settings_files.clear();
  // register_commands may be empty; then nothing is registered here.
  if (register_commands) register_commands();
  // prefs and aff_aid go back to their defaults after registration and before the settings are
  // read, so a second start keeps no values from the first.
  prefs = preferences{};
  aff_aid = aff_aid_languages{};
  reset_registered_settings(window);
  load_fonts(prefs.record);
  load_embedded_images();
  // file_loaded is true only when load_settings_files returns 1; automatic_update_check_due
  // depends on it.
  prefs.file_loaded = load_settings_files(window, prefs, aff_aid) == 1;
  update_recent_files(window, u"");
  // Without a main window nothing below runs: no gate, no update check, no bound callbacks.
  if (!build_main_window(window)) return 0;
  run_preferences_gate(prefs, aff_aid, window.kinds);
  if (automatic_update_check_due(prefs)) window.registry.run_automatic_update_check(update_check_start::automatic);
  // Callbacks are bound only once the window exists, which is why a failed start needs only
  // gui_shutdown.
  bind_list_callbacks(window);
  loop_state() = {};
  return 1;
}

void run_main_loop_pass(const main_window_context& window) {
  refresh_before_wait(window);
  const int type = event_wait();
  const int tab = gadget_get_state(MAIN_TAB_PANEL);  // the tab right after the wait
  // A fetch that found nothing leaves the accessors on the previous event:
  // nothing below may act on them.
  if (type <= 0) return;
  const int menu_item = event_get_menu_item();  // menu item or shortcut id
  const int gadget = event_get_gadget();
  const int subtype = event_get_subtype();

  // e carries the gadget number as id; the menu and shortcut dispatchers get menu_item instead.
  const command_event e{.type = type, .id = gadget, .tab = tab, .subtype = subtype};

  const command_registry& registry = window.registry;
  // Gadget events sync the selection first, before any command runs.
  if (type == EVENT_GADGET) registry.run_event_hook(event_hook::selection_sync, e);
  // Only closing the main window itself runs its close hook; closing another window does not.
  if (type == EVENT_CLOSE && event_get_window() == MAIN_WINDOW) registry.run_event_hook(event_hook::main_window_close, e);
  // Every dispatcher below sees every event and filters on its type; the four tab hooks run on
  // every event of any type.
  handle_main_menu_event(window, type, menu_item, tab);
  handle_shortcut_event(window, type, menu_item, tab);
  handle_main_gadget_event(window, type, tab, gadget);
  handle_popup_menus(window, e);
  // Reads the tab panel again, so it sees a tab change made by an earlier handler in this pass.
  handle_list_gadget_event(window, type, gadget, subtype);
  registry.run_event_hook(event_hook::dictionary_tab, e);
  registry.run_event_hook(event_hook::thesaurus_tab, e);
  registry.run_event_hook(event_hook::hyphenation_tab, e);
  registry.run_event_hook(event_hook::autocorrect_tab, e);
}

void run_main_loop(const main_window_context& window) {
  // The body runs at least once, and the flag is checked only after a full pass, so a request made
  // mid-pass ends the loop when that pass is done.
  do {
    run_main_loop_pass(window);
  } while (!loop_state().exit_requested);
}

// false also withdraws an earlier request.
void request_main_loop_exit(bool exit) { loop_state().exit_requested = exit; }
bool main_loop_exit_requested() { return loop_state().exit_requested; }
int main_popup_owner_gadget() { return loop_state().popup_owner_gadget; }

void end_program() {
  unbind_list_callbacks();
  gui_shutdown();
}

int run_main_program(int argc, char** argv, preferences& prefs, aff_aid_languages& aff_aid,
                     main_window_context& window, const std::function<void()>& register_commands) {
  // The user's locale, but "." as the decimal point in every number.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  ignore_file_size_signal();
  // Fixes the display backend to X11 and turns off a DMA-buf renderer through environment
  // variables, set before gui_init runs.
  setenv("GDK_BACKEND", "x11", 1);
  setenv("WEBKIT_DMABUF_RENDERER_DISABLE_GBM", "1", 1);
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
  // gui_init receives argc and argv by address.
  if (!gui_init(&argc, &argv)) {
    std::fprintf(stderr, "Vocabrix: cannot open the display.\n");
    return 1;
  }
  if (!start_program(program_executable_path(), prefs, aff_aid, window, register_commands)) {
    // Only the GUI layer is up at this point; no callbacks were bound.
    gui_shutdown();
    return 1;
  }
  run_main_loop(window);
  end_program();
  return 0;
}
