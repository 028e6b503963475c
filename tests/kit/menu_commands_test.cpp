// The compile-time checks of a menu table: a clash of numbers or shortcuts,
// an item outside its block, an unclosed submenu, a call that does not fit
// its line; the span the main loop dispatches and the numbers it leaves free.
#include "kit/menu_commands.h"

#include <gtest/gtest.h>

namespace {

// Window 0, with 20 numbers starting at 10.
constexpr id_block BLOCK{0, 10, 20};  // 10..29

// These helpers fill only the named fields through designated initializers and leave the rest of
// menu_command at its defaults.
constexpr menu_command item(int id, int shortcut = 0) { return {.id = id, .shortcut = shortcut}; }
constexpr menu_command line(menu_line kind) { return {.line = kind}; }
constexpr menu_command labelled(int id, const char16_t* label) { return {.id = id, .label = label}; }

// Checked where it matters: at compile time.
constexpr std::array clashing{item(10), line(menu_line::separator), item(12), item(10)};
static_assert(find_menu_clash(clashing, BLOCK).found());
static_assert(find_menu_clash(clashing, BLOCK).first == 0 && find_menu_clash(clashing, BLOCK).second == 3);
constexpr std::array distinct{item(10), item(12), line(menu_line::separator), item(11)};
static_assert(!find_menu_clash(distinct, BLOCK).found());

// first and second are table line indexes, -1 when nothing clashes. A single faulty line, such as
// a number outside the block, is reported as both.
struct clash_case {
  const char* what;
  std::array<menu_command, 3> table;
  int first;  // the line reported, -1 none
  int second;
};

TEST(MenuCommands, ClashTable) {
  // An item enabled by tab is refused in this block and reported against its own line.
  constexpr menu_command no_tab{.id = 15, .enabled = tool_enabled::on_tab};
  // A line marked unlisted still takes its number, so a listed item with the same number clashes
  // with it.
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

// A clash is refused with both declarations named: two items by their
// labels, an item and a number declared for another object by its constant.
TEST(MenuCommands, TheRefusalNamesBothDeclarations) {
  // Number 20 is already declared for another object. An item using 20 is refused with that
  // declaration's name.
  constexpr std::array taken{declared_number(20, "gadget TOOLBAR_OPEN")};
  const struct {
    const char* what;
    std::array<menu_command, 3> table;
    const char* first;  // "" no clash
    const char* second;
  } cases[] = {
      {"distinct", {labelled(10, u"&Open...\tCtrl+O"), labelled(11, u"Save"), labelled(21, u"Exit")}, "", ""},
      {"two items", {labelled(10, u"&Open...\tCtrl+O"), labelled(11, u"Save"), labelled(10, u"Fix \u00e4")},
       "menu item \"Open...\"", "menu item \"Fix ?\""},
      {"an item on a gadget's number", {labelled(10, u"Open"), labelled(20, u"Count"), labelled(12, u"Save")},
       "menu item \"Count\"", "gadget TOOLBAR_OPEN"},
      {"outside the block", {labelled(30, u"Late"), labelled(11, u"Save"), labelled(12, u"Exit")},
       "menu item \"Late\"", "the block of the menu's numbers"},
  };
  for (const auto& c : cases) {
    const number_clash found = named_menu_clash(c.table, BLOCK, taken);
    EXPECT_STREQ(found.first.name, c.first) << c.what;
    EXPECT_STREQ(found.second.name, c.second) << c.what;
  }
}

TEST(MenuCommands, AWindowALineOpensHasNumbersOfItsOwn) {
  // Each id_block is the window, the first number and the count, so these blocks cover 500 to 519
  // and 600 to 609.
  constexpr std::array windows{id_block{500, 500, 20}, id_block{600, 600, 10}};  // 500..519, 600..609
  // opens builds an item whose line opens a window with its own block of numbers. That block must
  // not meet another window's block or another such line's block.
  const auto opens = [](int id, id_block block) {
    menu_command c = item(id);
    c.window_block = block;
    return c;
  };
  const struct {
    const char* what;
    std::array<menu_command, 3> table;
    int reported;  // the line, -1 none
  } cases[] = {
      {"no line opens a window of its own", {item(10), item(11), item(12)}, -1},
      {"free blocks between and after", {opens(10, {520, 520, 80}), item(11), opens(12, {610, 610, 5})}, -1},
      {"inside a window's block", {item(10), opens(11, {515, 515, 3}), item(12)}, 1},
      {"covering a window's block", {opens(10, {450, 450, 200}), item(11), item(12)}, 0},
      {"two lines share numbers", {opens(10, {700, 700, 10}), item(11), opens(12, {709, 709, 2})}, 2},
      {"the window is not the block's first number", {opens(10, {701, 700, 10}), item(11), item(12)}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(first_window_block_clash(c.table, windows), c.reported) << c.what;
}

// A submenu must end with end_submenu. An end with no open submenu fails, and so does a title
// inside an open submenu.
TEST(MenuCommands, SubmenusMustClose) {
  using L = menu_line;
  EXPECT_TRUE(menu_nesting_closes(std::array{line(L::title), line(L::submenu), item(10), line(L::end_submenu)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::title), line(L::submenu), item(10), item(11)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::title), line(L::end_submenu), item(10), item(11)}));
  EXPECT_FALSE(menu_nesting_closes(std::array{line(L::submenu), line(L::title), line(L::end_submenu), item(11)}));
}

TEST(MenuCommands, SpanAndFreeNumbers) {
  constexpr std::array table{line(menu_line::title), item(14), item(12), item(15), item(18)};
  // The span runs from the lowest to the highest item number, 12 to 18, in the window given. Lines
  // without a number, such as the title, are left out.
  constexpr id_block span = menu_span(table, 6);
  static_assert(span.first == 12 && span.last() == 18 && span.window == 6);
  // The free numbers are the span's numbers that no item uses, in rising order: 13, 16 and 17.
  constexpr std::array<int, 3> free = unused_menu_ids<3>(table);
  EXPECT_EQ(free, (std::array<int, 3>{13, 16, 17}));
  // A span without enough gaps leaves the rest 0.
  EXPECT_EQ(unused_menu_ids<2>(std::array{item(10), item(12)}), (std::array<int, 2>{11, 0}));
}

// What the calls of the table below work on.
struct tally {
  int runs = 0;
};
using entry = menu_entry<tally>;

// Assigning through the menu_command base copies only the line's own fields into the entry. run
// and has_run keep the entry's defaults.
constexpr entry without_call(const menu_command& c) {
  entry e;
  static_cast<menu_command&>(e) = c;
  return e;
}
// The run set here adds one to the tally each time it is called, and has_run marks the entry as
// carrying a call.
constexpr entry with_call(const menu_command& c) {
  entry e = without_call(c);
  e.run = [](tally& t) { ++t.runs; };
  e.has_run = true;
  return e;
}
constexpr menu_command answered(int id, tool_answer answer) { return {.id = id, .answer = answer}; }

constexpr std::array fitting{without_call(line(menu_line::title)), with_call(item(10)),
                             without_call(answered(11, tool_answer::not_coded))};
// A title, an item that has its call, and an item answered as not_coded that has no call all fit,
// so no line is reported.
static_assert(first_misfit_call(fitting) < 0);

// An ordinary item must carry a call. An item answered some other way must not, and neither may a
// recent-file slot or a separator.
TEST(MenuCommands, EachItemAnsweredByItsCommandHasACallAndNoOtherLine) {
  constexpr menu_command recent_slot{.id = 12, .role = menu_role::recent_file};
  const struct {
    const char* what;
    std::array<entry, 2> table;
    int misfit;  // the line reported, -1 none
  } cases[] = {
      {"items with their calls", {with_call(item(10)), with_call(item(11))}, -1},
      {"an item without its call", {with_call(item(10)), without_call(item(11))}, 1},
      {"built-in, announced and inert items run none",
       {without_call(answered(10, tool_answer::built_in)), without_call(answered(11, tool_answer::nothing))}, -1},
      {"an announced item with a call", {without_call(item(10)), with_call(answered(11, tool_answer::not_coded))}, 0},
      {"a recent slot is answered by its list", {without_call(recent_slot), with_call(item(10))}, -1},
      {"a recent slot with a call", {with_call(recent_slot), with_call(item(10))}, 0},
      {"a separator with a call", {with_call(line(menu_line::separator)), with_call(item(10))}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(first_misfit_call(c.table), c.misfit) << c.what;
}

TEST(MenuCommands, TheLinesWithoutTheirCallsKeepEverythingElse) {
  constexpr std::array table{with_call(item(10, 1009)), without_call(line(menu_line::separator))};
  // menu_lines_of keeps each line's fields, id, shortcut and line kind, and drops the call. The
  // table's own run can still be called, and one call counts one run.
  constexpr std::array<menu_command, 2> lines = menu_lines_of(table);
  static_assert(lines[0].id == 10 && lines[0].shortcut == 1009 && lines[1].line == menu_line::separator);
  tally t;
  table[0].run(t);
  EXPECT_EQ(t.runs, 1);
}

}  // namespace
