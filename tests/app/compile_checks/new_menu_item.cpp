// A new tool's line added to the program's menu table, as a developer would
// add it, compiled with the item number NEW_ITEM_ID: a free number compiles,
// a number another item has, or one outside the menu's block, does not.
#include "app/command_table.h"

#include <array>
#include <cstddef>

namespace {

constexpr int MENU_WORD_LENGTHS = NEW_ITEM_ID;

template <size_t N, size_t M>
constexpr std::array<menu_command, N + M> joined(const std::array<menu_command, N>& a,
                                                 const std::array<menu_command, M>& b) {
  std::array<menu_command, N + M> out{};
  for (size_t i = 0; i < N; ++i) out[i] = a[i];
  for (size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

constexpr auto with_new_tool = joined(
    main_menu, std::array{menu_table::on_tab(TAB_DICTIONARY, MENU_WORD_LENGTHS, u"Count words by length",
                                             IMAGE_STATISTICS, menu_table::LONG)});

static_assert(main_menu_table_holds(with_new_tool),
              "two menu items share a number or a shortcut, an item lies outside MAIN_MENU_ITEMS_BLOCK, "
              "a submenu is not closed, or the menu span has no free number left");

// With the new item the window tests' markers move to numbers still free.
static_assert(unused_menu_ids<2>(with_new_tool)[0] != MENU_WORD_LENGTHS &&
              unused_menu_ids<2>(with_new_tool)[1] != MENU_WORD_LENGTHS);

}  // namespace
