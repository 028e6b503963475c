/*
 * Tests a command registry that maps a command kind plus a number to a callback, and that runs
 * refresh callbacks by stage and owner name. A command is keyed by both kind and number, so the
 * same number under another kind is a separate entry. Registering the same key again replaces the
 * callback, and registering nullptr removes it. Within a stage, refreshes run in registration
 * order; an owner name that registers again keeps its place, and nullptr drops it.
 */
#include "kit/command_registry.h"

#include <gtest/gtest.h>

#include <vector>

// Each test has a registry of its own, as each main window has.
class CommandRegistry : public ::testing::Test {
 protected:
  // Constructed anew for each test, so registrations made in one test never reach another.
  command_registry registry_;
};

TEST_F(CommandRegistry, RunsTheCommandOfItsKindAndNumber) {
  std::vector<int> ran;
  // The menu item records the event's tab and the gadget records -8, so the recorded vector shows
  // both which callback ran and that the event reached it.
  registry_.register_command(command_kind::menu_item, 8, [&](const command_event& e) { ran.push_back(e.tab); });
  registry_.register_command(command_kind::gadget, 8, [&](const command_event&) { ran.push_back(-8); });
  command_event e;
  e.tab = 3;
  EXPECT_TRUE(registry_.run_command(command_kind::menu_item, 8, e));
  // A number with no callback, or a registered number under another kind, makes run_command return
  // false and run nothing.
  EXPECT_FALSE(registry_.run_command(command_kind::menu_item, 9, e));
  EXPECT_FALSE(registry_.run_command(command_kind::shortcut, 8, e));
  EXPECT_EQ(ran, (std::vector<int>{3}));
  EXPECT_TRUE(registry_.run_command(command_kind::gadget, 8, e));
  EXPECT_EQ(ran, (std::vector<int>{3, -8}));
}

TEST_F(CommandRegistry, ReplacingAndRemoving) {
  int which = 0;
  registry_.register_command(command_kind::shortcut, 1002, [&](const command_event&) { which = 1; });
  registry_.register_command(command_kind::shortcut, 1002, [&](const command_event&) { which = 2; });
  // Only the second registration runs, so which ends up as 2 rather than 1.
  registry_.run_command(command_kind::shortcut, 1002, {});
  EXPECT_EQ(which, 2);
  registry_.register_command(command_kind::shortcut, 1002, nullptr);
  EXPECT_FALSE(registry_.has_command(command_kind::shortcut, 1002));
}

TEST_F(CommandRegistry, ACommandMayReplaceItselfWhileRunning) {
  int runs = 0;
  registry_.register_command(command_kind::menu_item, 16, [&](const command_event&) {
    ++runs;
    // The callback removes its own entry while it is running; the running call must still finish
    // and report true, and the next call finds nothing.
    registry_.register_command(command_kind::menu_item, 16, nullptr);
  });
  EXPECT_TRUE(registry_.run_command(command_kind::menu_item, 16, {}));
  EXPECT_FALSE(registry_.run_command(command_kind::menu_item, 16, {}));
  EXPECT_EQ(runs, 1);
}

TEST_F(CommandRegistry, RefreshesRunInStageAndRegistrationOrder) {
  std::vector<int> order;
  registry_.register_pass_refresh(pass_stage::tab_labels, "labels", [&] { order.push_back(3); });
  registry_.register_pass_refresh(pass_stage::control_states, "first", [&] { order.push_back(1); });
  registry_.register_pass_refresh(pass_stage::control_states, "second", [&] { order.push_back(2); });
  registry_.run_pass_refresh(pass_stage::control_states);
  registry_.run_pass_refresh(pass_stage::tab_labels);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A part installed again (each window test sets the program up anew) keeps
// one refresh per stage, and the same name in another stage is another one.
TEST_F(CommandRegistry, AnOwnerRegisteringAgainReplacesItsRefresh) {
  std::vector<int> order;
  registry_.register_pass_refresh(pass_stage::control_states, "dispatch", [&] { order.push_back(1); });
  registry_.register_pass_refresh(pass_stage::control_states, "other", [&] { order.push_back(2); });
  registry_.register_pass_refresh(pass_stage::tab_labels, "dispatch", [&] { order.push_back(4); });
  // Re-registering "dispatch" in control_states keeps its first place ahead of "other", giving 3
  // then 2; the tab_labels entry of the same name is separate and adds 4.
  registry_.register_pass_refresh(pass_stage::control_states, "dispatch", [&] { order.push_back(3); });
  registry_.run_pass_refresh(pass_stage::control_states);
  registry_.run_pass_refresh(pass_stage::tab_labels);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 4}));
  order.clear();
  registry_.register_pass_refresh(pass_stage::control_states, "dispatch", nullptr);
  registry_.run_pass_refresh(pass_stage::control_states);
  EXPECT_EQ(order, (std::vector<int>{2}));
}
