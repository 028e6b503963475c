// A new tool's line added to the program's menu table, as a developer would
// add it, compiled with the item number NEW_ITEM_ID and its window's block
// starting at NEW_WINDOW_FIRST: a free number and a free block compile; a
// number another item or a main-window gadget has, one outside the menu's
// block, the line without its call (NEW_ITEM_WITHOUT_CALL) or a block
// another window has do not.
#include "app/command_table.h"

#include <array>
#include <cstddef>

namespace {

constexpr int MENU_WORD_LENGTHS = NEW_ITEM_ID;
#ifndef NEW_WINDOW_FIRST
#define NEW_WINDOW_FIRST 885
#endif
// The new tool's window and its numbers, as its own header would declare them.
constexpr int WORD_LENGTHS_WINDOW = NEW_WINDOW_FIRST;
constexpr id_block WORD_LENGTHS_BLOCK{WORD_LENGTHS_WINDOW, NEW_WINDOW_FIRST, 12};

template <size_t N, size_t M>
constexpr std::array<main_menu_line, N + M> joined(const std::array<main_menu_line, N>& a,
                                                   const std::array<main_menu_line, M>& b) {
  std::array<main_menu_line, N + M> out{};
  for (size_t i = 0; i < N; ++i) out[i] = a[i];
  for (size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

#ifdef NEW_ITEM_WITHOUT_CALL
constexpr auto with_new_tool = joined(
    main_menu, std::array{menu_table::on_tab(TAB_DICTIONARY, MENU_WORD_LENGTHS, u"Count words by length",
                                             IMAGE_STATISTICS)});
#else
constexpr auto with_new_tool = joined(
    main_menu, std::array{menu_table::opens_window(
                   menu_table::on_tab(TAB_DICTIONARY, MENU_WORD_LENGTHS, u"Count words by length", IMAGE_STATISTICS,
                                      menu_table::LONG,
                                      [](workspace& ws) {
                                        show_dictionary_statistics(ws.dictionary, ws.statistics, ws.prefs);
                                      }),
                   WORD_LENGTHS_BLOCK)});
#endif

static_assert(refuse_clash<main_menu_clash(with_new_tool)>::none);
static_assert(main_menu_table_holds(with_new_tool), "a submenu is not closed, or the menu span has no free number left");
static_assert(first_misfit_call(with_new_tool) < 0, "a menu item that runs a command has no call, or a line that "
                                                    "runs none has one");

static_assert(first_window_block_clash(with_new_tool, object_blocks) < 0,
              "a menu line's window shares numbers with another window");

// With the new item the window tests' markers move to numbers still free.
static_assert(unused_menu_ids<2>(with_new_tool)[0] != MENU_WORD_LENGTHS &&
              unused_menu_ids<2>(with_new_tool)[1] != MENU_WORD_LENGTHS);

}  // namespace
