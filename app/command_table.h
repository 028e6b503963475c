// The main window's menu bar, declared once: one line per title, submenu,
// separator and item, in menu order. The menu bar (main_window_ui.cpp), the
// tool registry (tool_table.cpp), the menu dispatcher, the main loop and the
// control states are all built from this table, and nothing else names a
// range of menu numbers. A new item is one line here (its number a MENU_*
// constant of kit/ids.h or of the tool's own header); its command comes from
// the tool's register_* function (tool_registry::set_command). Two items with
// one number, or an item outside MAIN_MENU_ITEMS_BLOCK, do not compile.
#pragma once

#include "kit/id_blocks.h"
#include "kit/ids.h"
#include "kit/menu_commands.h"

#include <array>
#include <cstddef>

namespace menu_table {

constexpr bool LONG = true;

constexpr menu_command title(const char16_t* label) { return {.line = menu_line::title, .label = label}; }
constexpr menu_command submenu(const char16_t* label, int image) {
  return {.line = menu_line::submenu, .label = label, .image = image};
}
constexpr menu_command end_submenu() { return {.line = menu_line::end_submenu}; }
constexpr menu_command separator() { return {.line = menu_line::separator}; }

// Enabled on every tab.
constexpr menu_command always(int id, const char16_t* label, int image, bool long_command = false) {
  return {.id = id, .label = label, .image = image, .long_command = long_command};
}
// Enabled while tab `tab` is shown.
constexpr menu_command on_tab(int tab, int id, const char16_t* label, int image, bool long_command = false) {
  return {.id = id, .label = label, .image = image, .enabled = tool_enabled::on_tab, .tab = tab,
          .long_command = long_command};
}
// Shown in the menu, answered with "Not coded yet.".
constexpr menu_command announced(menu_command c) {
  c.answer = tool_answer::not_coded;
  return c;
}
// Shown and enabled, and does nothing.
constexpr menu_command inert(menu_command c) {
  c.answer = tool_answer::nothing;
  return c;
}
// The File menu's items the dispatcher runs itself.
constexpr menu_command built_in(menu_command c, tool_enabled enabled) {
  c.answer = tool_answer::built_in;
  c.enabled = enabled;
  return c;
}
constexpr menu_command with_shortcut(menu_command c, int shortcut) {
  c.shortcut = shortcut;
  return c;
}
constexpr menu_command unlisted(menu_command c) {
  c.line = menu_line::unlisted;
  return c;
}
// A slot of a recent list: the list enables and answers it, and it stays as
// it is during a long job.
constexpr menu_command recent_slot(int id, const char16_t* label, int image, menu_role role) {
  return {.id = id, .label = label, .image = image, .role = role, .off_during_jobs = false};
}
// A recent extension: no package can be opened yet, and the slot does nothing.
constexpr menu_command recent_extension(int id, const char16_t* label, int image) {
  menu_command c = recent_slot(id, label, image, menu_role::tool);
  c.answer = tool_answer::nothing;
  return c;
}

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
    always(MENU_IMPORT_PROFILE, u"Import Profile...", IMAGE_IMPORT_PROFILE),
    always(MENU_EXPORT_PROFILE, u"Export Profile As...", IMAGE_EXPORT_PROFILE),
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
    with_shortcut(built_in(always(MENU_EXIT, u"&Exit\tCtrl+Q", IMAGE_MENU_EXIT), tool_enabled::always),
                  SHORTCUT_QUIT),

    // AFF Validate rebuilds the decode cache with the controls off; the
    // window then disables window 0 itself.
    title(u"&Dictionary Tools"),
    on_tab(D, MENU_AFF_VALIDATE, u"AFF Validate", IMAGE_AFF_VALIDATE),
    submenu(u"Import", IMAGE_BULK_IMPORT),
    on_tab(D, MENU_DICTIONARY_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT),
    on_tab(D, MENU_IMPORT_POSSESSIVES, u"Import places/people names adding possessives", IMAGE_BULK_IMPORT),
    end_submenu(),
    unlisted(announced(on_tab(D, 23, u"", 0))),
    submenu(u"Extract wordlist", IMAGE_EXPORT),
    on_tab(D, MENU_EXTRACT_ALL_TXT, u"All .txt", IMAGE_RECENT_FILE, LONG),
    on_tab(D, MENU_EXTRACT_ALL_CSV, u"All .csv", IMAGE_RECENT_FILE, LONG),
    inert(on_tab(D, MENU_EXTRACT_UPPERCASE_TXT, u"All Uppercase .txt", IMAGE_RECENT_FILE)),
    on_tab(D, MENU_EXTRACT_COMPOUNDS_TXT, u"Compounds .txt", IMAGE_RECENT_FILE, LONG),
    on_tab(D, MENU_EXTRACT_COMPOUNDS_LT, u"Compounds .txt (LanguageTool)", IMAGE_RECENT_FILE, LONG),
    on_tab(D, MENU_EXTRACT_BY_TAGS, u"Extract with specifid postags/comments (structured) .DIC", IMAGE_EXPORT),
    end_submenu(),
    submenu(u"Redundancy Tools", IMAGE_REDUNDANCY),
    on_tab(D, MENU_DICTIONARY_DUPLICATES, u"Show/Merge/Delete duplicates .DIC", IMAGE_DUPLICATES),
    announced(on_tab(D, MENU_REDUNDANT_FLAGS, u"Redundant flags: useless && duplicates .DIC", IMAGE_REDUNDANT_FLAGS)),
    on_tab(D, MENU_WORDLIST_DUPLICATES, u"Show/Delete duplicates wordlist", IMAGE_DUPLICATES, LONG),
    on_tab(D, MENU_SORT_FLAGS, u"Sort flags && remove their duplicates .DIC", IMAGE_SORT_FLAGS, LONG),
    end_submenu(),
    on_tab(D, MENU_SORT_AFF_TAGS, u"Sort tags .AFF", IMAGE_SORT, LONG),
    on_tab(D, MENU_REMOVE_COMMENTS, u"Remove comments in words .DIC", IMAGE_REMOVE_COMMENTS, LONG),
    submenu(u"UnPFX/UnSFX .DIC", IMAGE_UNPFX),
    announced(on_tab(D, MENU_UNPFX_ALL, u"UnPFX all flags (remove from .DIC)", IMAGE_UNPFX)),
    announced(on_tab(D, MENU_UNPFX_SPECIFIC, u"UnPFX/UnSFX specific flags (remove from .DIC)", IMAGE_UNPFX)),
    end_submenu(),
    submenu(u"Tavernel - GB/ZA", IMAGE_GBZA),
    on_tab(D, MENU_PROPER_NAMES, u"Proper Names (structured) to GB/ZA/US/CA/AU (Tavernel - GB/ZA)", IMAGE_GBZA),
    on_tab(D, MENU_GBZA_VARIANTS, u"GB/ZA to GB/ZA/US/CA/AU: -ise/-ize + specific words (Tavernel - GB/ZA)",
           IMAGE_GBZA),
    on_tab(D, MENU_CRUNCH, u"Crunch .DIC (SFX only) (Tavernel - GB/ZA)", IMAGE_CRUNCH),
    end_submenu(),
    on_tab(D, MENU_STATISTICS, u"Statistics", IMAGE_STATISTICS, LONG),
    on_tab(D, MENU_DICTIONARY_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG),

    title(u"&Thesaurus Tools"),
    announced(on_tab(T, MENU_THESAURUS_VALIDATE, u"Thesaurus Validate", IMAGE_THESAURUS_VALIDATE)),
    on_tab(T, MENU_THESAURUS_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT),
    submenu(u"Extract synonyms", IMAGE_EXPORT),
    on_tab(T, MENU_EXTRACT_SYNONYMS_TXT, u"All .txt", IMAGE_RECENT_FILE, LONG),
    on_tab(T, MENU_EXTRACT_SYNONYMS_BOOK, u"All .txt (Book)", IMAGE_RECENT_FILE, LONG),
    end_submenu(),
    on_tab(T, MENU_CLEAN_SYMBOLS, u"Clean up symbols", IMAGE_CLEAN_UP),
    on_tab(T, MENU_THESAURUS_DUPLICATES, u"Show/Merge duplicates", IMAGE_DUPLICATES),
    submenu(u"Combine/Sort/Deduplicate simple meanings", IMAGE_COMBINE_MENU),
    on_tab(T, MENU_COMBINE_MEANINGS, u"Combine (one item per line)", IMAGE_COMBINE),
    on_tab(T, MENU_DEDUPLICATE_MEANINGS, u"Deduplicate (one item per line)", IMAGE_DUPLICATES),
    on_tab(T, MENU_SORT_MEANINGS, u"Sort (one item per line)", IMAGE_SORT),
    end_submenu(),
    on_tab(T, MENU_SORT_ON_NUMBERS, u"Sort on numbers", IMAGE_SORT_NUMBERS, LONG),
    announced(on_tab(T, MENU_PREVIEW_THESAURUS, u"Preview Thesaurus", IMAGE_PREVIEW)),
    on_tab(T, MENU_THESAURUS_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG),

    title(u"&Hyphenation Tools"),
    announced(on_tab(H, MENU_HYP_VALIDATE, u"HYP Validate", IMAGE_HYP_VALIDATE)),
    announced(on_tab(H, MENU_HYPHENATION_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES)),

    title(u"&Autocorrect Tools"),
    on_tab(A, MENU_AC_VALIDATE, u"AC Validate", IMAGE_AC_VALIDATE),
    on_tab(A, MENU_AUTOCORRECT_BULK_IMPORT, u"Bulk Import", IMAGE_BULK_IMPORT),
    on_tab(A, MENU_EXTRACT_AUTOCORRECTS, u"Extract Autocorrects all .txt", IMAGE_EXPORT, LONG),
    on_tab(A, MENU_CLEAN_HEX_SYMBOLS, u"Clean up hex symbols (Hex to Emoji)", IMAGE_CLEAN_UP),
    on_tab(A, MENU_AUTOCORRECT_DUPLICATES, u"Show/Delete/XDelete duplicates", IMAGE_DUPLICATES),
    on_tab(A, MENU_AUTOCORRECT_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES, LONG),

    title(u"&AutoText Tools"),
    announced(on_tab(X, MENU_AUTOTEXT_VALIDATE, u"AutoText Validate", IMAGE_AUTOTEXT_VALIDATE)),
    announced(on_tab(X, MENU_AUTOTEXT_FIX_SPACES, u"Fix invalid spaces", IMAGE_FIX_SPACES)),

    title(u"&LanguageTool Tools"),
    on_tab(L, MENU_BULK_IMPORT_MULTIWORDS, u"Bulk Import Multiwords", IMAGE_BULK_IMPORT),
    submenu(u"Extract", IMAGE_EXPORT),
    // The POS tools name the chosen language in these two at the end of the build.
    on_tab(L, MENU_POS_ADDED, u"POS added.txt", IMAGE_RECENT_FILE, LONG),
    on_tab(L, MENU_POS_SPELLING, u"POS spelling.txt", IMAGE_RECENT_FILE, LONG),
    on_tab(L, MENU_POS_SETTINGS, u"POS settings", IMAGE_PREFERENCES),
    separator(),
    on_tab(L, MENU_RULES_STRUCTURE, u"Rules Structure .txt", IMAGE_RECENT_FILE, LONG),
    on_tab(L, MENU_RULES_STRUCTURE_PLAIN, u"Rules Structure .txt (no line numbers)", IMAGE_RECENT_FILE, LONG),
    end_submenu(),
    announced(on_tab(L, MENU_INDENT_XML, u"Indent .xml", IMAGE_INDENT_XML)),

    title(u"&Language/Task-specific Tools"),
    always(MENU_SORT_SMALL_WORDLIST, u"Sort small wordlist (very slow)", IMAGE_SORT),
    announced(always(MENU_SORT_LARGE_WORDLIST, u"Sort large wordlist quickly .txt", IMAGE_SORT)),
    always(MENU_DEDUPLICATE_SMALL_WORDLIST, u"Delete Duplicates small wordlist (very slow)", IMAGE_DUPLICATES),
    announced(always(MENU_DEDUPLICATE_LARGE_WORDLIST, u"Delete Duplicates large wordlist quickly .txt",
                     IMAGE_DUPLICATES)),
    always(MENU_CONVERT_XML_ACCENTS, u"Convert XML tags to accents wordlist (very slow)", IMAGE_CLEAN_UP),
    always(MENU_MASTER_WORDLIST, u"Words missing in Master Wordlist", IMAGE_MASTER_WORDLIST),

    title(u"&Extension Tools"),
    announced(always(MENU_EXTENSION_PROPERTIES, u".xpi/.oxt Properties", IMAGE_EXTENSION)),

    title(u"&Prefs"),
    always(MENU_PREFERENCES, u"Preferences", IMAGE_PREFERENCES),

    title(u"&Help"),
    always(MENU_CHECK_UPDATES, u"Check for Updates", IMAGE_CHECK_UPDATES),
    with_shortcut(always(MENU_HTML_HELP, u"HTML Help\tF1", IMAGE_HELP), SHORTCUT_HELP),
    separator(),
    always(MENU_ABOUT, u"About", IMAGE_ABOUT),
};

}  // namespace menu_table

using menu_table::main_menu;

// What every menu table of the program holds: distinct numbers and shortcuts
// inside MAIN_MENU_ITEMS_BLOCK, closed submenus, and two free numbers left
// inside its span for the window tests' markers.
template <size_t N>
constexpr bool main_menu_table_holds(const std::array<menu_command, N>& table) {
  const std::array<int, 2> unused = unused_menu_ids<2>(table);
  return !find_menu_clash(table, MAIN_MENU_ITEMS_BLOCK).found() && menu_nesting_closes(table) && unused[1] != 0;
}
static_assert(main_menu_table_holds(main_menu),
              "two menu items share a number or a shortcut, an item lies outside MAIN_MENU_ITEMS_BLOCK, "
              "a submenu is not closed, or the menu span has no free number left");

// The numbers the main loop hands to the menu dispatcher.
inline constexpr id_block main_menu_span = menu_span(main_menu, MAIN_WINDOW);
// Two numbers inside that span that no item takes: window tests post them as
// markers that reach no command of the program.
inline constexpr std::array<int, 2> main_menu_unused_ids = unused_menu_ids<2>(main_menu);
