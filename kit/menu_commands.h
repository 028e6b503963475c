// A menu bar declared as one table: one line per title, submenu, separator
// and item, in menu order. An item's line holds everything the program knows
// about the command: its number, label, image, enabled rule, whether it runs
// a long job, what choosing it does, the window-0 shortcut that runs it and,
// in a menu_entry, the call that runs it. The menu bar, the tool registry,
// the dispatchers and the control states are built from the table, and the
// checks below let the compiler refuse a table whose items clash or whose
// calls do not fit:
//   static_assert(refuse_clash<named_menu_clash(table, MAIN_MENU_ITEMS_BLOCK,
//                                               main_window_gadgets_among_menu_items)>::none);
#pragma once

#include "kit/id_blocks.h"
#include "kit/tool_registry.h"

#include <array>
#include <cstddef>

enum class menu_line : unsigned char {
  title,        // a title of the menu bar
  submenu,      // opens a submenu; end_submenu closes it
  end_submenu,
  separator,
  item,         // a menu item
  unlisted,     // a number that answers like an item but has no place in the menu
};

// Who answers an item.
enum class menu_role : unsigned char {
  tool,          // a line of the tool registry
  recent_file,   // a slot of the recent-files list, which enables it itself
  recent_clear,  // the recent-files list's Clear
};

struct menu_command {
  menu_line line = menu_line::item;
  int id = 0;
  const char16_t* label = u"";
  int image = 0;
  tool_enabled enabled = tool_enabled::always;
  int tab = -1;                // on_tab: the tab
  bool long_command = false;   // the main window's controls are off while it runs
  tool_answer answer = tool_answer::command;
  int shortcut = 0;            // a window-0 shortcut that runs it too (0 none)
  menu_role role = menu_role::tool;
  bool off_during_jobs = true;  // turned off with the main window's controls during a long job
  // The numbers of the window the command opens, where the tool's own header
  // declares them rather than kit/id_blocks.h (size 0: none).
  id_block window_block{-1, 0, 0};
  constexpr bool has_id() const { return line == menu_line::item || line == menu_line::unlisted; }
  // Choosing the item runs the command of its own line.
  constexpr bool runs_own_command() const {
    return has_id() && role == menu_role::tool && answer == tool_answer::command;
  }
};

// A line with the call that runs its item's command, as a GActionEntry holds
// its activate callback. Context is what the program's commands work on (the
// program's workspace); the kit only names it.
template <class Context>
struct menu_entry : menu_command {
  using call = void (*)(Context&);
  call run = nullptr;      // the item's command
  call prepare = nullptr;  // runs before it, with the main window's controls off (nullptr: nothing)
  // Set together with run. The compiler cannot compare a lambda's address
  // with nullptr where the undefined-behaviour sanitizer instruments it, so
  // the checks below read this instead.
  bool has_run = false;
};

// The table without its calls, for code that only reads the lines: such code
// names no command, so it links without them.
template <class Context, size_t N>
constexpr std::array<menu_command, N> menu_lines_of(const std::array<menu_entry<Context>, N>& table) {
  std::array<menu_command, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = table[i];
  return out;
}

// The index of the first line whose call does not fit it (an item answered
// by its own command without a call, or a call on any other line), or -1.
template <class Context, size_t N>
constexpr int first_misfit_call(const std::array<menu_entry<Context>, N>& table) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i].runs_own_command() != table[i].has_run) return static_cast<int>(i);
  }
  return -1;
}

// A number and the declaration that gives it, as a refusal names them: a
// constant of kit/ids.h, or a line of a menu table by its label.
struct declared_number {
  int id = 0;
  char name[64] = {};
  constexpr declared_number() = default;
  template <size_t L>
  constexpr declared_number(int number, const char (&declaration)[L]) : id(number) {
    for (size_t i = 0; i + 1 < L && i + 1 < sizeof name; ++i) name[i] = declaration[i];
  }
  // "menu item \"Label\"": the label up to its shortcut, "&" marks left out,
  // any letter beyond ASCII as "?".
  constexpr declared_number(int number, const char16_t* label) : id(number) {
    const char* prefix = "menu item \"";
    size_t n = 0;
    while (*prefix) name[n++] = *prefix++;
    for (; label && *label && *label != u'\t' && n + 2 < sizeof name; ++label) {
      if (*label != u'&') name[n++] = *label < 0x80 ? static_cast<char>(*label) : '?';
    }
    name[n] = '"';
  }
};

// The declarations of the main window's gadgets that are numbered among its
// menu items: a menu item must not take their numbers.
#define VX_DECLARED(constant) declared_number(constant, "gadget " #constant)
inline constexpr std::array main_window_gadgets_among_menu_items{
    VX_DECLARED(TOOLBAR_CONTAINER), VX_DECLARED(TOOLBAR_OPEN),   VX_DECLARED(TOOLBAR_OPEN_REFRESH),
    VX_DECLARED(TOOLBAR_SAVE),      VX_DECLARED(TOOLBAR_SAVE_AS), VX_DECLARED(MAIN_TAB_PANEL),
    VX_DECLARED(MAIN_STATUS_BAR),
};
#undef VX_DECLARED

// The first fault of a table, by line index, or found() false.
struct menu_clash {
  int first = -1;
  int second = -1;    // the other line of a clash (equal to first for a fault of one line)
  int declared = -1;  // the declared number the item takes (an index of the numbers given), -1 none
  constexpr bool found() const { return first >= 0; }
};

// Two items with one number or one shortcut, an item with a number declared
// for another object, an item outside the block of its menu's numbers, or an
// on_tab rule without a tab.
template <class Line, size_t N, size_t M = 0>
constexpr menu_clash find_menu_clash(const std::array<Line, N>& table, const id_block& block,
                                     const std::array<declared_number, M>& taken = {}) {
  for (size_t i = 0; i < N; ++i) {
    const menu_command& a = table[i];
    if (!a.has_id()) continue;
    if (!block.holds(a.id)) return {static_cast<int>(i), static_cast<int>(i)};
    if (a.enabled == tool_enabled::on_tab && a.tab < 0) return {static_cast<int>(i), static_cast<int>(i)};
    for (size_t k = 0; k < M; ++k) {
      if (taken[k].id == a.id) return {static_cast<int>(i), static_cast<int>(i), static_cast<int>(k)};
    }
    for (size_t j = i + 1; j < N; ++j) {
      const menu_command& b = table[j];
      if (!b.has_id()) continue;
      if (a.id == b.id || (a.shortcut != 0 && a.shortcut == b.shortcut)) {
        return {static_cast<int>(i), static_cast<int>(j)};
      }
    }
  }
  return {};
}

// The two declarations of a table's first fault, for the refusal to name.
struct number_clash {
  declared_number first, second;
  constexpr bool found() const { return first.name[0] != 0; }
};

template <class Line, size_t N, size_t M = 0>
constexpr number_clash named_menu_clash(const std::array<Line, N>& table, const id_block& block,
                                        const std::array<declared_number, M>& taken = {}) {
  const menu_clash c = find_menu_clash(table, block, taken);
  if (!c.found()) return {};
  const menu_command& line = table[c.first];
  const declared_number item(line.id, line.label);
  if (c.declared >= 0) return {item, taken[c.declared]};
  if (c.second != c.first) return {item, declared_number(table[c.second].id, table[c.second].label)};
  if (!block.holds(line.id)) return {item, declared_number(block.first, "the block of the menu's numbers")};
  return {item, declared_number(line.id, "an on_tab rule without its tab")};
}

// Instantiated with a table's fault, the refusal names both declarations:
//   static_assert(refuse_clash<named_menu_clash(table, block)>::none);
template <number_clash C>
struct refuse_clash {
  static_assert(!C.found(), "two declarations give one number (or a line breaks its menu's rules): "
                            "both are named in the refuse_clash<...> above");
  static constexpr bool none = true;
};

// The first line whose window block is not a block of its own: one that
// shares a number with a window of `blocks` or with another line's block, or
// whose window is not numbered by the block's first number, as every window
// is; -1 when there is none.
template <class Line, size_t N, size_t M>
constexpr int first_window_block_clash(const std::array<Line, N>& table, const std::array<id_block, M>& blocks) {
  for (size_t i = 0; i < N; ++i) {
    const id_block& own = table[i].window_block;
    if (own.size == 0) continue;
    if (own.size < 0 || own.window != own.first) return static_cast<int>(i);
    for (const id_block& b : blocks) {
      if (blocks_overlap(own, b)) return static_cast<int>(i);
    }
    for (size_t j = i + 1; j < N; ++j) {
      if (table[j].window_block.size > 0 && blocks_overlap(own, table[j].window_block)) return static_cast<int>(j);
    }
  }
  return -1;
}

// Every title and submenu has its end: submenus close, none closes unopened,
// and no title opens inside a submenu.
template <class Line, size_t N>
constexpr bool menu_nesting_closes(const std::array<Line, N>& table) {
  int depth = 0;
  for (const menu_command& c : table) {
    if (c.line == menu_line::submenu) ++depth;
    if (c.line == menu_line::end_submenu && --depth < 0) return false;
    if (c.line == menu_line::title && depth != 0) return false;
  }
  return depth == 0;
}

// The numbers the table's items span (the first to the last, the gaps
// included): the main loop hands a menu event in this span to the dispatcher.
template <class Line, size_t N>
constexpr id_block menu_span(const std::array<Line, N>& table, int window) {
  int first = 0, last = -1;
  for (const menu_command& c : table) {
    if (!c.has_id()) continue;
    if (last < first || c.id < first) first = c.id;
    if (c.id > last) last = c.id;
  }
  return {window, first, last - first + 1};
}

template <class Line, size_t N>
constexpr bool menu_takes(const std::array<Line, N>& table, int id) {
  for (const menu_command& c : table) {
    if (c.has_id() && c.id == id) return true;
  }
  return false;
}

// Which slot of a recent list an item is, counting from 1 in menu order
// among the lines of that role; 0 when the item is none of them.
template <class Line, size_t N>
constexpr int menu_slot_of(const std::array<Line, N>& table, int id, menu_role role) {
  int slot = 0;
  for (const menu_command& c : table) {
    if (!c.has_id() || c.role != role) continue;
    ++slot;
    if (c.id == id) return slot;
  }
  return 0;
}

// The first K numbers inside the table's span that no item takes (0 where
// the span has fewer): a menu event with one of them reaches no command of
// the table.
template <size_t K, class Line, size_t N>
constexpr std::array<int, K> unused_menu_ids(const std::array<Line, N>& table) {
  std::array<int, K> out{};
  const id_block span = menu_span(table, -1);
  size_t found = 0;
  for (int id = span.first; id <= span.last() && found < K; ++id) {
    if (!menu_takes(table, id)) out[found++] = id;
  }
  return out;
}
