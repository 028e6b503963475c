/*
 * Registers every subsystem's commands with the workspace's main-window context before the main
 * window is built. register_program_commands runs the steps in a fixed order: first the settings
 * files, then the menu commands bound to the workspace and the tab builders. After those come each
 * subsystem's command, list-view, undo and update registrations, and the main dispatch is
 * installed last. The closures capture the workspace by reference, so it must outlive the
 * registered commands.
 */
#include "app/program_commands_ui.h"

#include "app/command_table.h"
#include "app/main_dispatch.h"
#include "app/settings_file_registry.h"
#include "app/update_window.h"
#include "app/workspace.h"
#include "dictionary/aff_cache_status_ui.h"
#include "dictionary/dictionary_commands_ui.h"
#include "dictionary/dictionary_files_ui.h"
#include "dictionary/dictionary_tab_ui.h"
#include "dictionary/word_editor_window.h"
#include "editors/autocorrect/autocorrect_files_ui.h"
#include "editors/autocorrect/autocorrect_tab_ui.h"
#include "editors/hyphenation/hyphenation_tab_ui.h"
#include "editors/thesaurus/thesaurus_files_ui.h"
#include "editors/thesaurus/thesaurus_tab_ui.h"
#include "kit/list_view_ui.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"
#include "tools/languagetool_commands_ui.h"
#include "tools/languagetool_tab_ui.h"

#include <utility>

void register_main_tabs(main_window_context& window) {
  // Each tab gets its own document kind; the hyphenation tab also gets the dictionary kind.
  document_kinds& kinds = window.kinds;
  register_dictionary_tab(window, kinds.dictionary);
  register_thesaurus_tab(window, kinds.thesaurus);
  register_hyphenation_tab(window, kinds.hyphenation, kinds.dictionary);
  register_autocorrect_tab(window, kinds.autocorrect);
  register_autotext_tab(window, kinds.autotext);
  register_languagetool_tab(window, kinds.languagetool);
}

void set_menu_commands(tool_registry& tools, workspace& ws) {
  for (const main_menu_line& line : main_menu) {
    // Menu lines without a run function have nothing to bind and keep no command in the registry.
    if (!line.run) continue;
    // Stays default-constructed when the line has no prepare step, and is passed as it is.
    tool_command preparation;
    // The line's functions are copied into the closures while ws is captured by reference, so each
    // call works on the workspace as it is at that moment.
    if (line.prepare) preparation = [&ws, prepare = line.prepare] { prepare(ws); };
    tools.set_command(line.id, [&ws, run = line.run] { run(ws); }, std::move(preparation));
  }
}

void register_program_commands(workspace& ws) {
  main_window_context& window = ws.window;
  // Each registration is moved into the context's list. A named file replaces an earlier one of
  // the same name, so calling this again does not duplicate named files.
  for (settings_file_registration& file : workspace_settings_files(ws)) register_settings_file(window, std::move(file));
  main_commands& commands = ws.commands;
  document_kinds& kinds = commands.kinds;
  set_menu_commands(commands.tools, ws);
  // The menu commands are set before the tabs and subsystems register their own commands on the
  // same context.
  register_main_tabs(window);
  register_aff_cache_commands(ws.dictionary);
  register_list_view_handlers(ws.dictionary.list, window);
  register_undo_redo_commands(window);
  register_dictionary_file_commands(ws.dictionary, kinds.dictionary, ws.prefs);
  register_dictionary_list_commands(kinds.dictionary);
  register_word_editor_commands(ws.dictionary, ws.derived_words, ws.prefs, ws.aff_aid, kinds.dictionary.entries);
  register_thesaurus_editor(ws.thesaurus, kinds.thesaurus, ws.prefs);
  register_hyphenation_commands(window, ws.hyphenation, ws.dictionary, kinds.hyphenation, ws.prefs);
  register_autocorrect_commands(window, ws.autocorrect, kinds.autocorrect, ws.autotext, kinds.autotext, ws.prefs);
  register_languagetool_commands(ws.grammar, ws.pos_rules, commands, window);
  register_update_check_commands(window, ws.prefs);
  // Last: the dispatchers take over the menu, shortcut and gadget numbers
  // and run what the kinds and tools registered above.
  install_main_dispatch(commands, window, ws.find, ws.prefs);
}
