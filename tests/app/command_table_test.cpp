// The program's menu table: which items a long job turns off, which numbers
// the window tests' markers take, and the lines the tool registry gets.
#include "app/command_table.h"
#include "app/control_states.h"
#include "app/tool_table.h"
#include "kit/ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool turned_off_during_jobs(int id) {
  const std::vector<int>& items = main_command_menu_items();
  return std::find(items.begin(), items.end(), id) != items.end();
}

TEST(CommandTable, ALongJobTurnsOffTheCommandsAndLeavesTheRecentLists) {
  struct row {
    int id;
    bool off;
  };
  const row rows[] = {
      {MENU_OPEN, true},         {MENU_EXIT, true},
      {MENU_AFF_VALIDATE, true}, {23, true},  // unlisted, answered "Not coded yet."
      {MENU_STATISTICS, true},   {MENU_MASTER_WORDLIST, true},
      {MENU_ABOUT, true},        {MENU_RECENT_FIRST, false},
      {MENU_RECENT_LAST, false}, {MENU_RECENT_CLEAR, false},
      {MENU_RECENT_EXTENSION_FIRST, false}, {MENU_RECENT_EXTENSION_CLEAR, false},
      {17, false},  // no item
  };
  for (const row& r : rows) EXPECT_EQ(turned_off_during_jobs(r.id), r.off) << "item " << r.id;
}

TEST(CommandTable, TheMarkersTakeNumbersNoItemHasInsideTheDispatchedSpan) {
  const tool_registry tools(program_tools());
  for (int id : main_menu_unused_ids) {
    EXPECT_TRUE(main_menu_span.holds(id)) << id;
    EXPECT_FALSE(menu_takes(main_menu_lines, id)) << id;
    EXPECT_EQ(tools.find(id), nullptr) << id;
    EXPECT_FALSE(turned_off_during_jobs(id)) << id;
  }
  EXPECT_NE(main_menu_unused_ids[0], main_menu_unused_ids[1]);
  // The span reaches from the first item to the last, the recent lists included.
  EXPECT_EQ(main_menu_span.first, MENU_OPEN);
  EXPECT_EQ(main_menu_span.last(), MENU_RECENT_EXTENSION_CLEAR);
}

TEST(CommandTable, EveryItemButTheRecentFilesListIsAToolLine) {
  const tool_registry tools(program_tools());
  for (const menu_command& c : main_menu_lines) {
    if (!c.has_id()) continue;
    const tool_registration* t = tools.find(c.id);
    if (c.role != menu_role::tool) {
      EXPECT_EQ(t, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->enabled, c.enabled) << c.id;
    EXPECT_EQ(t->tab, c.tab) << c.id;
    EXPECT_EQ(t->long_command, c.long_command) << c.id;
    EXPECT_EQ(t->answer, c.answer) << c.id;
    EXPECT_EQ(t->shortcut, c.shortcut) << c.id;
  }
  // A few lines as the menu shows them.
  EXPECT_TRUE(tools.find(MENU_STATISTICS)->long_command);
  EXPECT_FALSE(tools.find(MENU_CRUNCH)->long_command);
  EXPECT_EQ(tools.find(MENU_SAVE)->enabled, tool_enabled::savable);
  EXPECT_EQ(tools.find(MENU_SAVE_EXTENSION)->enabled, tool_enabled::never);
  EXPECT_EQ(tools.find(MENU_EXIT)->shortcut, SHORTCUT_QUIT);
  EXPECT_EQ(tools.find(MENU_HTML_HELP)->shortcut, SHORTCUT_HELP);
  EXPECT_EQ(tools.find(MENU_REDUNDANT_FLAGS)->answer, tool_answer::not_coded);
  EXPECT_EQ(tools.find(MENU_EXTRACT_UPPERCASE_TXT)->answer, tool_answer::nothing);
  EXPECT_EQ(tools.find(MENU_RECENT_EXTENSION_FIRST)->answer, tool_answer::nothing);
}

}  // namespace
