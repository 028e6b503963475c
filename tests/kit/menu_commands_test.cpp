// The compile-time checks of a menu table: a clash of numbers or shortcuts,
// an item outside its block, an unclosed submenu; the span the main loop
// dispatches and the numbers it leaves free.
#include "kit/menu_commands.h"

#include <gtest/gtest.h>

namespace {

constexpr id_block BLOCK{0, 10, 20};  // 10..29

constexpr menu_command item(int id, int shortcut = 0) { return {.id = id, .shortcut = shortcut}; }
constexpr menu_command line(menu_line kind) { return {.line = kind}; }

// Checked where it matters: at compile time.
constexpr std::array clashing{item(10), line(menu_line::separator), item(12), item(10)};
static_assert(find_menu_clash(clashing, BLOCK).found());
static_assert(find_menu_clash(clashing, BLOCK).first == 0 && find_menu_clash(clashing, BLOCK).second == 3);
constexpr std::array distinct{item(10), item(12), line(menu_line::separator), item(11)};
static_assert(!find_menu_clash(distinct, BLOCK).found());

struct clash_case {
  const char* what;
  std::array<menu_command, 3> table;
  int first;  // the line reported, -1 none
  int second;
};

TEST(MenuCommands, ClashTable) {
  constexpr menu_command no_tab{.id = 15, .enabled = tool_enabled::on_tab};
  constexpr menu_command unlisted_11{.line = menu_line::unlisted, .id = 11};
  const clash_case cases[] = {
      {"distinct items", {item(10), item(11), item(29)}, -1, -1},
      {"one number twice", {item(10), item(20), item(20)}, 1, 2},
      {"an unlisted number is taken too", {item(11), item(12), unlisted_11}, 0, 2},
      {"one shortcut twice", {item(10, 1009), item(11), item(12, 1009)}, 0, 2},
      {"different shortcuts", {item(10, 1009), item(11, 1020), item(12)}, -1, -1},
      {"below the block", {item(10), item(9), item(12)}, 1, 1},
      {"above the block", {item(30), item(11), item(12)}, 0, 0},
      {"on a tab without a tab", {item(10), no_tab, item(12)}, 1, 1},
      {"titles and separators carry no number",
       {line(menu_line::title), line(menu_line::separator), item(10)}, -1, -1},
  };
  for (const clash_case& c : cases) {
    const menu_clash found = find_menu_clash(c.table, BLOCK);
    EXPECT_EQ(found.first, c.first) << c.what;
    EXPECT_EQ(found.second, c.second) << c.what;
  }
}

TEST(MenuCommands, SubmenusMustClose) {
  using L = menu_line;
  EXPECT_TRUE(menu_nesting_closes(std::array{line(L::title), line(L::submenu), item(10), line(L::end_submenu)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::title), line(L::submenu), item(10), item(11)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::title), line(L::end_submenu), item(10), item(11)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::submenu), line(L::title), line(L::end_submenu), item(11)}));
}

TEST(MenuCommands, SpanAndFreeNumbers) {
  constexpr std::array table{line(menu_line::title), item(14), item(12), item(15), item(18)};
  constexpr id_block span = menu_span(table, 6);
  static_assert(span.first == 12 && span.last() == 18 && span.window == 6);
  constexpr std::array<int, 3> free = unused_menu_ids<3>(table);
  EXPECT_EQ(free, (std::array<int, 3>{13, 16, 17}));
  // A span without enough gaps leaves the rest 0.
  EXPECT_EQ(unused_menu_ids<2>(std::array{item(10), item(12)}), (std::array<int, 2>{11, 0}));
}

}  // namespace
