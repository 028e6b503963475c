// The main window's menu bar, declared once: one line per title, submenu,
// separator and item, in menu order, each item's line with the call that runs
// its command (a captureless function of the workspace, calling the tool's
// window entry point with the parts it works on). The menu bar
// (main_window_ui.cpp), the tool registry (tool_table.cpp), the commands bound
// to the workspace (program_commands_ui.cpp), the menu dispatcher, the main
// loop and the control states are all built from this table, and nothing else
// names a range of menu numbers. A new item is one line here (its number a
// MENU_* constant of the tool's own header or of kit/ids.h) and the include of
// its window header. Two items with one number, an item with a main-window
// gadget's number, an item outside MAIN_MENU_ITEMS_BLOCK, or an item without
// its call do not compile.
//
// Code that only reads the lines (GUI-free code, headless tests) uses
// main_menu_lines, the table without its calls, so that it links without the
// windows.
#pragma once

#include "app/about_window.h"
#include "app/preferences_window.h"
#include "app/profiles_ui.h"
#include "app/update_window.h"
#include "app/workspace.h"
#include "dictionary/aff_validate_window.h"
#include "dictionary/crunch_window.h"
#include "dictionary/dictionary_duplicates_window.h"
#include "dictionary/dictionary_statistics_window.h"
#include "dictionary/dictionary_tools_ui.h"
#include "dictionary/gbza_variant_window.h"
#include "dictionary/postag_search_window.h"
#include "dictionary/proper_names_window.h"
#include "editors/autocorrect/autocorrect_duplicates_window.h"
#include "editors/autocorrect/autocorrect_tools_ui.h"
#include "editors/autocorrect/autocorrect_validate_window.h"
#include "editors/thesaurus/thesaurus_duplicates_window.h"
#include "editors/thesaurus/thesaurus_tools_ui.h"
#include "kit/id_blocks.h"
#include "kit/ids.h"
#include "kit/menu_commands.h"
#include "kit/window_helpers_ui.h"
#include "tools/bulk_import_window.h"
#include "tools/grammar_rules_ui.h"
#include "tools/master_wordlist_window.h"
#include "tools/pos_extraction_ui.h"
#include "tools/pos_settings_window.h"
#include "tools/possessive_names_window.h"

#include <array>
#include <cstddef>

using main_menu_line = menu_entry<workspace>;
using menu_call = main_menu_line::call;

namespace menu_table {

constexpr bool LONG = true;

constexpr main_menu_line line_of(const menu_command& c) {
  main_menu_line line;
  static_cast<menu_command&>(line) = c;
  return line;
}
constexpr main_menu_line line_of(const menu_command& c, menu_call run) {
  main_menu_line line = line_of(c);
  line.run = run;
  line.has_run = true;
  return line;
}

constexpr main_menu_line title(const char16_t* label) { return line_of({.line = menu_line::title, .label = label}); }
constexpr main_menu_line submenu(const char16_t* label, int image) {
  return line_of({.line = menu_line::submenu, .label = label, .image = image});
}
constexpr main_menu_line end_submenu() { return line_of({.line = menu_line::end_submenu}); }
constexpr main_menu_line separator() { return line_of({.line = menu_line::separator}); }

// Enabled on every tab; choosing it runs `run` (LONG: with the main window's
// controls off). Without a call, the line is one of the wrappers below.
constexpr main_menu_line always(int id, const char16_t* label, int image) {
  return line_of({.id = id, .label = label, .image = image});
}
constexpr main_menu_line always(int id, const char16_t* label, int image, bool long_command, menu_call run) {
  return line_of({.id = id, .label = label, .image = image, .long_command = long_command}, run);
}
constexpr main_menu_line always(int id, const char16_t* label, int image, menu_call run) {
  return always(id, label, image, false, run);
}
// Enabled while tab `tab` is shown.
constexpr main_menu_line on_tab(int tab, int id, const char16_t* label, int image) {
  return line_of({.id = id, .label = label, .image = image, .enabled = tool_enabled::on_tab, .tab = tab});
}
constexpr main_menu_line on_tab(int tab, int id, const char16_t* label, int image, bool long_command,
                                menu_call run) {
  return line_of({.id = id, .label = label, .image = image, .enabled = tool_enabled::on_tab, .tab = tab,
                  .long_command = long_command},
                 run);
}
constexpr main_menu_line on_tab(int tab, int id, const char16_t* label, int image, menu_call run) {
  return on_tab(tab, id, label, image, false, run);
}
// `prepare` runs before the command with the main window's controls off.
constexpr main_menu_line prepared_by(main_menu_line c, menu_call prepare) {
  c.prepare = prepare;
  return c;
}
// Shown in the menu, answered with "Not coded yet.".
constexpr main_menu_line announced(main_menu_line c) {
  c.answer = tool_answer::not_coded;
  return c;
}
// Shown and enabled, and does nothing.
constexpr main_menu_line inert(main_menu_line c) {
  c.answer = tool_answer::nothing;
  return c;
}
// The File menu's items the dispatcher runs itself.
constexpr main_menu_line built_in(main_menu_line c, tool_enabled enabled) {
  c.answer = tool_answer::built_in;
  c.enabled = enabled;
  return c;
}
// The command opens a window whose numbers its own header declares: the
// table refuses a block that shares a number with another window's.
constexpr main_menu_line opens_window(main_menu_line c, id_block block) {
  c.window_block = block;
  return c;
}
constexpr main_menu_line with_shortcut(main_menu_line c, int shortcut) {
  c.shortcut = shortcut;
  return c;
}
constexpr main_menu_line unlisted(main_menu_line c) {
  c.line = menu_line::unlisted;
  return c;
}
// A slot of a recent list: the list enables and answers it, and it stays as
// it is during a long job.
constexpr main_menu_line recent_slot(int id, const char16_t* label, int image, menu_role role) {
  return line_of({.id = id, .label = label, .image = image, .role = role, .off_during_jobs = false});
}
// A recent extension: no package can be opened yet, and the slot does nothing.
constexpr main_menu_line recent_extension(int id, const char16_t* label, int image) {
  main_menu_line c = recent_slot(id, label, image, menu_role::tool);
  c.answer = tool_answer::nothing;
  return c;
}

// Bulk Import in one of its modes, into the workspace's documents.
template <int mode>
void bulk_import(workspace& ws) {
  show_bulk_import_window(mode, {ws.dictionary, ws.thesaurus, ws.autocorrect}, ws.multiword_pos, ws.prefs);
}
// The thousands separator of the counts the tools report.
inline text_view number_separator(const workspace& ws) { return ws.prefs.applied.number_separator_chr; }

constexpr int D = TAB_DICTIONARY, T = TAB_THESAURUS, H = TAB_HYPHENATION, A = TAB_AUTOCORRECT,
              X = TAB_AUTOTEXT, L = TAB_LANGUAGETOOL;

inline constexpr std::array main_menu{
    title(u"&File"),
    // The dispatcher runs the shown tab's loader and saver, the package
    // dialog and the exit question itself.
    built_in(always(MENU_OPEN, u"&Open...\tCtrl+O", IMAGE_MENU_OPEN), tool_enabled::always),
    built_in(always(MENU_SAVE, u"&Save\tCtrl+S", IMAGE_MENU_SAVE), tool_enabled::savable),
    built_in(always(MENU_SAVE_AS, u"Save &As...\tShift+Ctrl+S", IMAGE_MENU_SAVE_AS), tool_enabled::savable),
    separator(),
    built_in(always(MENU_OPEN_EXTENSION, u"Open Extension .xpi/.oxt...", IMAGE_MENU_OPEN), tool_enabled::always),
    built_in(always(MENU_SAVE_EXTENSION, u"Save Extension .xpi/.oxt", IMAGE_MENU_SAVE), tool_enabled::never),
    built_in(always(MENU_SAVE_EXTENSION_AS, u"Save Extension As .xpi/.oxt...", IMAGE_MENU_SAVE_AS),
             tool_enabled::never),
    separator(),
    always(MENU_IMPORT_PROFILE, u"Import Profile...", IMAGE_IMPORT_PROFILE, [](workspace&) { import_profile(); }),
    always(MENU_EXPORT_PROFILE, u"Export Profile As...", IMAGE_EXPORT_PROFILE, [](workspace&) { export_profile(); }),
    separator(),
    submenu(u"Recent Files", IMAGE_RECENT_FILES),
    recent_slot(MENU_RECENT_FIRST, u"1:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 1, u"2:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 2, u"3:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 3, u"4:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 4, u"5:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 5, u"6:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 6, u"7:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 7, u"8:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_FIRST + 8, u"9:", IMAGE_RECENT_FILE, menu_role::recent_file),
    recent_slot(MENU_RECENT_LAST, u"10:", IMAGE_RECENT_FILE, menu_role::recent_file),
    separator(),
    recent_slot(MENU_RECENT_CLEAR, u"Clear", IMAGE_CLEAR, menu_role::recent_clear),
    end_submenu(),
    separator(),
    submenu(u"Recent Extensions .xpi/.oxt", IMAGE_RECENT_FILES),
    recent_extension(MENU_RECENT_EXTENSION_FIRST, u"1:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 1, u"2:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 2, u"3:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 3, u"4:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 4, u"5:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 5, u"6:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 6, u"7:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 7, u"8:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_FIRST + 8, u"9:", IMAGE_EXTENSION),
    recent_extension(MENU_RECENT_EXTENSION_LAST, u"10:", IMAGE_EXTENSION),
    separator(),
    recent_extension(MENU_RECENT_EXTENSION_CLEAR, u"Clear", IMAGE_CLEAR),
    end_submenu(),
    separator(),
    with_shortcut(built_in(always(MENU_EXIT, u"&Exit\tCtrl+Q", IMAGE_MENU_EXIT), tool_enabled::always), SHORTCUT_QUIT),

    // AFF Validate rebuilds the decode cache with the controls off; the
    // window then disables window 0 itself.
    title(u"&Dictionary Tools"),
    prepared_by(
        on_tab(D, MENU_AFF_VALIDATE, u"AFF Validate", IMAGE_AFF_VALIDATE,
               [](workspace& ws) { show_aff_validate_window(ws.dictionary, ws.prefs.record.window_resolution); }),
        [](workspace& ws) { ws.dictionary.decode_cache(); }),
    submenu(u"Import", IMAGE_BULK_IMPORT),
    on_tab(D, MENU_DICTIONARY_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT, bulk_import<1>),
    on_tab(D, MENU_IMPORT_POSSESSIVES, u"Import places/people names adding possessives", IMAGE_BULK_IMPORT,
           [](workspace& ws) { show_possessive_names_window(ws.dictionary, ws.prefs); }),
    end_submenu(),
    unlisted(announced(on_tab(D, 23, u"", 0))),
    submenu(u"Extract wordlist", IMAGE_EXPORT),
    on_tab(D, MENU_EXTRACT_ALL_TXT, u"All .txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_dictionary_wordlist(ws.dictionary, EXTRACT_ALL_TXT, ws.prefs); }),
    on_tab(D, MENU_EXTRACT_ALL_CSV, u"All .csv", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_dictionary_wordlist(ws.dictionary, EXTRACT_ALL_CSV, ws.prefs); }),
    inert(on_tab(D, MENU_EXTRACT_UPPERCASE_TXT, u"All Uppercase .txt", IMAGE_RECENT_FILE)),
    on_tab(D, MENU_EXTRACT_COMPOUNDS_TXT, u"Compounds .txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_dictionary_wordlist(ws.dictionary, EXTRACT_COMPOUNDS_TXT, ws.prefs); }),
    on_tab(D, MENU_EXTRACT_COMPOUNDS_LT, u"Compounds .txt (LanguageTool)", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_dictionary_wordlist(ws.dictionary, EXTRACT_COMPOUNDS_LANGUAGETOOL, ws.prefs); }),
    on_tab(D, MENU_EXTRACT_BY_TAGS, u"Extract with specifid postags/comments (structured) .DIC", IMAGE_EXPORT,
           [](workspace& ws) { extract_words_by_postag(ws.dictionary, ws.tag_search); }),
    end_submenu(),
    submenu(u"Redundancy Tools", IMAGE_REDUNDANCY),
    on_tab(D, MENU_DICTIONARY_DUPLICATES, u"Show/Merge/Delete duplicates .DIC", IMAGE_DUPLICATES,
           [](workspace& ws) { show_dictionary_duplicates_window(ws.dictionary, ws.dictionary_duplicates, ws.prefs); }),
    announced(on_tab(D, MENU_REDUNDANT_FLAGS, u"Redundant flags: useless && duplicates .DIC", IMAGE_REDUNDANT_FLAGS)),
    on_tab(D, MENU_WORDLIST_DUPLICATES, u"Show/Delete duplicates wordlist", IMAGE_DUPLICATES, LONG,
           [](workspace& ws) { show_duplicates_wordlist(ws.dictionary, ws.prefs); }),
    on_tab(D, MENU_SORT_FLAGS, u"Sort flags && remove their duplicates .DIC", IMAGE_SORT_FLAGS, LONG,
           [](workspace& ws) { sort_dictionary_word_flags(ws.dictionary, number_separator(ws)); }),
    end_submenu(),
    on_tab(D, MENU_SORT_AFF_TAGS, u"Sort tags .AFF", IMAGE_SORT, LONG,
           [](workspace& ws) { sort_aff_tags_command(ws.dictionary); }),
    on_tab(D, MENU_REMOVE_COMMENTS, u"Remove comments in words .DIC", IMAGE_REMOVE_COMMENTS, LONG,
           [](workspace& ws) { remove_dictionary_word_comments(ws.dictionary, number_separator(ws)); }),
    submenu(u"UnPFX/UnSFX .DIC", IMAGE_UNPFX),
    announced(on_tab(D, MENU_UNPFX_ALL, u"UnPFX all flags (remove from .DIC)", IMAGE_UNPFX)),
    announced(on_tab(D, MENU_UNPFX_SPECIFIC, u"UnPFX/UnSFX specific flags (remove from .DIC)", IMAGE_UNPFX)),
    end_submenu(),
    submenu(u"Tavernel - GB/ZA", IMAGE_GBZA),
    on_tab(D, MENU_PROPER_NAMES, u"Proper Names (structured) to GB/ZA/US/CA/AU (Tavernel - GB/ZA)", IMAGE_GBZA,
           [](workspace& ws) { extract_proper_names(ws.dictionary); }),
    on_tab(D, MENU_GBZA_VARIANTS, u"GB/ZA to GB/ZA/US/CA/AU: -ise/-ize + specific words (Tavernel - GB/ZA)", IMAGE_GBZA,
           [](workspace& ws) { show_gbza_variant_window(ws.dictionary, ws.gbza, ws.prefs.record.window_resolution); }),
    on_tab(D, MENU_CRUNCH, u"Crunch .DIC (SFX only) (Tavernel - GB/ZA)", IMAGE_CRUNCH,
           [](workspace& ws) {
             show_crunch_words_window(ws.dictionary, ws.crunch, number_separator(ws),
                                      ws.prefs.applied.ask_after_n_words);
           }),
    end_submenu(),
    on_tab(D, MENU_STATISTICS, u"Statistics", IMAGE_STATISTICS, LONG,
           [](workspace& ws) { show_dictionary_statistics(ws.dictionary, ws.statistics, ws.prefs); }),
    on_tab(D, MENU_DICTIONARY_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG,
           [](workspace& ws) { fix_dictionary_word_spaces(ws.dictionary); }),

    title(u"&Thesaurus Tools"),
    announced(on_tab(T, MENU_THESAURUS_VALIDATE, u"Thesaurus Validate", IMAGE_THESAURUS_VALIDATE)),
    on_tab(T, MENU_THESAURUS_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT, bulk_import<2>),
    submenu(u"Extract synonyms", IMAGE_EXPORT),
    on_tab(T, MENU_EXTRACT_SYNONYMS_TXT, u"All .txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_thesaurus_to_file(ws.thesaurus, 0, number_separator(ws)); }),
    on_tab(T, MENU_EXTRACT_SYNONYMS_BOOK, u"All .txt (Book)", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_thesaurus_to_file(ws.thesaurus, 1, number_separator(ws)); }),
    end_submenu(),
    on_tab(T, MENU_CLEAN_SYMBOLS, u"Clean up symbols", IMAGE_CLEAN_UP,
           [](workspace& ws) { clean_thesaurus_symbols(ws.thesaurus, ws.clean_symbols, number_separator(ws)); }),
    on_tab(T, MENU_THESAURUS_DUPLICATES, u"Show/Merge duplicates", IMAGE_DUPLICATES,
           [](workspace& ws) { show_thesaurus_duplicates_window(ws.thesaurus.list, number_separator(ws)); }),
    submenu(u"Combine/Sort/Deduplicate simple meanings", IMAGE_COMBINE_MENU),
    on_tab(T, MENU_COMBINE_MEANINGS, u"Combine (one item per line)", IMAGE_COMBINE,
           [](workspace& ws) { combine_synonyms(ws.thesaurus); }),
    on_tab(T, MENU_DEDUPLICATE_MEANINGS, u"Deduplicate (one item per line)", IMAGE_DUPLICATES,
           [](workspace& ws) { sort_or_unduplicate_meanings(ws.thesaurus, 0, 1); }),
    on_tab(T, MENU_SORT_MEANINGS, u"Sort (one item per line)", IMAGE_SORT,
           [](workspace& ws) { sort_or_unduplicate_meanings(ws.thesaurus, 1, 0); }),
    end_submenu(),
    on_tab(T, MENU_SORT_ON_NUMBERS, u"Sort on numbers", IMAGE_SORT_NUMBERS, LONG,
           [](workspace& ws) { sort_thesaurus_by_meaning_count(ws.thesaurus, number_separator(ws)); }),
    announced(on_tab(T, MENU_PREVIEW_THESAURUS, u"Preview Thesaurus", IMAGE_PREVIEW)),
    on_tab(T, MENU_THESAURUS_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG,
           [](workspace& ws) { fix_thesaurus_spaces(ws.thesaurus, number_separator(ws)); }),

    title(u"&Hyphenation Tools"),
    announced(on_tab(H, MENU_HYP_VALIDATE, u"HYP Validate", IMAGE_HYP_VALIDATE)),
    announced(on_tab(H, MENU_HYPHENATION_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES)),

    title(u"&Autocorrect Tools"),
    prepared_by(
        on_tab(A, MENU_AC_VALIDATE, u"AC Validate", IMAGE_AC_VALIDATE,
               [](workspace& ws) { show_autocorrect_validate_window(ws.autocorrect.list, ws.dictionary, ws.prefs); }),
        [](workspace& ws) { ws.dictionary.decode_cache(); }),
    on_tab(A, MENU_AUTOCORRECT_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT, bulk_import<3>),
    on_tab(A, MENU_EXTRACT_AUTOCORRECTS, u"Extract Autocorrects all .txt", IMAGE_EXPORT, LONG,
           [](workspace& ws) { extract_autocorrect_list_to_file(ws.autocorrect, number_separator(ws)); }),
    on_tab(A, MENU_CLEAN_HEX_SYMBOLS, u"Clean up hex symbols (Hex to Emoji)", IMAGE_CLEAN_UP,
           [](workspace& ws) { clean_autocorrect_hex_symbols(ws.autocorrect, number_separator(ws)); }),
    on_tab(A, MENU_AUTOCORRECT_DUPLICATES, u"Show/Delete/XDelete duplicates", IMAGE_DUPLICATES,
           [](workspace& ws) { show_autocorrect_duplicates_window(ws.autocorrect.list, number_separator(ws)); }),
    on_tab(A, MENU_AUTOCORRECT_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG,
           [](workspace& ws) { fix_autocorrect_spaces(ws.autocorrect, number_separator(ws)); }),

    title(u"&AutoText Tools"),
    announced(on_tab(X, MENU_AUTOTEXT_VALIDATE, u"AutoText Validate", IMAGE_AUTOTEXT_VALIDATE)),
    announced(on_tab(X, MENU_AUTOTEXT_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES)),

    title(u"&LanguageTool Tools"),
    on_tab(L, MENU_BULK_IMPORT_MULTIWORDS, u"Bulk Import Multiwords", IMAGE_BULK_IMPORT, bulk_import<4>),
    submenu(u"Extract", IMAGE_EXPORT),
    // The POS tools name the chosen language in these two at the end of the build.
    on_tab(L, MENU_POS_ADDED, u"POS added.txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_pos_words_to_file(ws.dictionary, pos_list_form::added, ws.pos_rules); }),
    on_tab(L, MENU_POS_SPELLING, u"POS spelling.txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { extract_pos_words_to_file(ws.dictionary, pos_list_form::spelling, ws.pos_rules); }),
    on_tab(L, MENU_POS_SETTINGS, u"POS settings", IMAGE_PREFERENCES,
           [](workspace& ws) { show_pos_settings_window(ws.pos_rules, ws.prefs.record.window_resolution); }),
    separator(),
    on_tab(L, MENU_RULES_STRUCTURE, u"Rules Structure .txt", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { export_grammar_structure(ws.grammar, true); }),
    on_tab(L, MENU_RULES_STRUCTURE_PLAIN, u"Rules Structure .txt (no line numbers)", IMAGE_RECENT_FILE, LONG,
           [](workspace& ws) { export_grammar_structure(ws.grammar, false); }),
    end_submenu(),
    announced(on_tab(L, MENU_INDENT_XML, u"Indent .xml", IMAGE_INDENT_XML)),

    title(u"&Language/Task-specific Tools"),
    always(MENU_SORT_SMALL_WORDLIST, u"Sort small wordlist (very slow)", IMAGE_SORT, bulk_import<5>),
    announced(always(MENU_SORT_LARGE_WORDLIST, u"Sort large wordlist quickly .txt", IMAGE_SORT)),
    always(MENU_DEDUPLICATE_SMALL_WORDLIST, u"Delete Duplicates small wordlist (very slow)", IMAGE_DUPLICATES,
           bulk_import<6>),
    announced(
        always(MENU_DEDUPLICATE_LARGE_WORDLIST, u"Delete Duplicates large wordlist quickly .txt", IMAGE_DUPLICATES)),
    always(MENU_CONVERT_XML_ACCENTS, u"Convert XML tags to accents wordlist (very slow)", IMAGE_CLEAN_UP,
           bulk_import<7>),
    always(MENU_MASTER_WORDLIST, u"Words missing in Master Wordlist", IMAGE_MASTER_WORDLIST,
           [](workspace& ws) { show_master_wordlist_window(ws.prefs); }),

    title(u"&Extension Tools"),
    announced(always(MENU_EXTENSION_PROPERTIES, u".xpi/.oxt Properties", IMAGE_EXTENSION)),

    title(u"&Prefs"),
    always(MENU_PREFERENCES, u"Preferences", IMAGE_PREFERENCES,
           [](workspace& ws) { show_preferences_window(ws.prefs, ws.aff_aid, ws.commands.kinds); }),

    title(u"&Help"),
    always(MENU_CHECK_UPDATES, u"Check for Updates", IMAGE_CHECK_UPDATES,
           [](workspace& ws) { run_update_check(0, ws.prefs.record.last_check_updates_time); }),
    with_shortcut(always(MENU_HTML_HELP, u"HTML Help\tF1", IMAGE_HELP, [](workspace&) { open_manual_page(u""); }),
                  SHORTCUT_HELP),
    separator(),
    always(MENU_ABOUT, u"About", IMAGE_ABOUT, [](workspace&) { show_about_window(); }),
};

}  // namespace menu_table

using menu_table::main_menu;

// What every menu table of the program holds: distinct numbers and shortcuts
// inside MAIN_MENU_ITEMS_BLOCK, none a number of a main-window gadget (a
// refusal names both declarations), closed submenus, and two free numbers
// left inside its span for the window tests' markers.
template <size_t N>
constexpr number_clash main_menu_clash(const std::array<main_menu_line, N>& table) {
  return named_menu_clash(table, MAIN_MENU_ITEMS_BLOCK, main_window_gadgets_among_menu_items);
}
template <size_t N>
constexpr bool main_menu_table_holds(const std::array<main_menu_line, N>& table) {
  const std::array<int, 2> unused = unused_menu_ids<2>(table);
  return menu_nesting_closes(table) && unused[1] != 0;
}
static_assert(refuse_clash<main_menu_clash(main_menu)>::none);
static_assert(main_menu_table_holds(main_menu), "a submenu is not closed, or the menu span has no free number left");
// A window a line opens has numbers of its own.
static_assert(first_window_block_clash(main_menu, object_blocks) < 0,
              "a menu line's window shares numbers with another window");
// Every item answered by its own command has its call, and no other line has one.
static_assert(first_misfit_call(main_menu) < 0, "a menu item that runs a command has no call, or a line that "
                                                "runs none has one");

// The table without its calls.
inline constexpr std::array main_menu_lines = menu_lines_of(main_menu);
// The numbers the main loop hands to the menu dispatcher.
inline constexpr id_block main_menu_span = menu_span(main_menu_lines, MAIN_WINDOW);
// Two numbers inside that span that no item takes: window tests post them as
// markers that reach no command of the program.
inline constexpr std::array<int, 2> main_menu_unused_ids = unused_menu_ids<2>(main_menu_lines);
