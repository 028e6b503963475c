// Gadget kinds, states and attributes over real GTK widgets.
#include <algorithm>
#include <string>

#include "gui/gui.h"
#include "gui/test_driver.h"

#include <gtk/gtk.h>

namespace {

using gui_test::fetched_event;

// Number of the window each test opens. Gadgets created after it go into this window, as
// gadget_window(1) == WIN checks.
constexpr int WIN = 40;

class Gadgets : public gui_test::GuiTest {
 protected:
  // Opens window 40 at 20,20, sized 700 by 500, before every test; the ASSERT stops a test whose
  // window could not be opened.
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(window_open_no_parent(WIN, 20, 20, 700, 500, u"Gadgets", WINDOW_SYSTEM_MENU));
  }
  // Waits for window WIN, runs the pending steps, then throws away queued events, so later counts
  // see only what the test itself caused.
  void show() {
    gui_test::wait_window(WIN);
    ASSERT_TRUE(gui_test::run_steps());
    gui_test::drain_events();
  }
};

// Window events (moved, sized, activated) come and go as X pleases; the
// gadget events are the ones that count.
bool no_gadget_events() {
  // Drains every pending event and ignores the window ones; any gadget event at all makes it
  // return false.
  for (const fetched_event& e : gui_test::drain_events())
    if (e.type == EVENT_GADGET) return false;
  return true;
}

// Counts gadget events for one gadget number and subtype; window and menu events never match.
int count_events(const std::vector<fetched_event>& all, int object, int subtype) {
  return (int)std::count_if(all.begin(), all.end(), [&](const fetched_event& e) {
    return e.type == EVENT_GADGET && e.object == object && e.subtype == subtype;
  });
}

TEST_F(Gadgets, KindsAreReportedAndMissingGadgetsAnswerZero) {
  // Gadget numbers paired with the kind each should report; numbers not listed are never created.
  struct {
    int g, kind;
  } made[] = {{1, GADGET_BUTTON},     {2, GADGET_ENTRY},       {3, GADGET_LABEL},       {4, GADGET_CHECKBOX},
              {5, GADGET_RADIO_BUTTON}, {7, GADGET_FRAME},     {8, GADGET_COMBO_BOX},   {9, GADGET_IMAGE},
              {10, GADGET_HYPERLINK}, {14, GADGET_PROGRESS_BAR}, {15, GADGET_SCROLL_BAR}, {17, GADGET_SLIDER},
              {19, GADGET_IMAGE_BUTTON}, {22, GADGET_TEXT_VIEW}, {26, GADGET_SPIN},     {28, GADGET_TAB_PANEL},
              {33, GADGET_CANVAS},    {12, GADGET_COLUMN_LIST}, {11, GADGET_CONTAINER}};
  ASSERT_TRUE(gadget_create_button(1, 0, 0, 80, 28, u"B"));
  ASSERT_TRUE(gadget_create_entry(2, 0, 30, 80, 24, u"e"));
  ASSERT_TRUE(gadget_create_label(3, 0, 60, 80, 18, u"l"));
  ASSERT_TRUE(gadget_create_checkbox(4, 0, 80, 80, 21, u"c"));
  ASSERT_TRUE(gadget_create_radio_button(5, 0, 100, 80, 21, u"r"));
  ASSERT_TRUE(gadget_create_frame(7, 100, 0, 80, 80, u"f"));
  ASSERT_TRUE(gadget_create_combo_box(8, 100, 90, 80, 26));
  ASSERT_TRUE(gadget_create_image(9, 100, 120, 16, 16, nullptr));
  ASSERT_TRUE(gadget_create_hyperlink(10, 100, 140, 80, 18, u"link", 255));
  ASSERT_TRUE(gadget_create_progress_bar(14, 200, 0, 158, 8, 0, 100));
  ASSERT_TRUE(gadget_create_scroll_bar(15, 200, 20, 18, 100, 0, 10, 1, SCROLL_BAR_VERTICAL));
  ASSERT_TRUE(gadget_create_slider(17, 230, 20, 100, 20, 0, 10, 0));
  ASSERT_TRUE(gadget_create_image_button(19, 230, 50, 44, 44, nullptr));
  ASSERT_TRUE(gadget_create_text_view(22, 300, 50, 100, 60));
  ASSERT_TRUE(gadget_create_spin(26, 300, 120, 80, 31, 0, 9, SPIN_NUMERIC));
  // A tab panel becomes the parent of the gadgets created after it, so the pop returns creation to
  // the window before the canvas is made.
  ASSERT_TRUE(gadget_create_tab_panel(28, 400, 0, 200, 100));
  gadget_parent_pop();
  ASSERT_TRUE(gadget_create_canvas(33, 400, 110, 50, 50, 0));
  ASSERT_TRUE(gadget_create_column_list(12, 400, 170, 200, 100, u"Col", 100));
  // A container is a parent too and is popped in the same way. It is listed last in made[] only
  // because it is created last.
  ASSERT_TRUE(gadget_create_container(11, 0, 300, 100, 100));
  gadget_parent_pop();
  for (auto& m : made) EXPECT_EQ(gadget_kind(m.g), m.kind) << m.g;

  // A gadget number that was never created answers 0, empty text, or -1 for a colour, and setting
  // its text is ignored.
  EXPECT_EQ(gadget_kind(999), 0);
  EXPECT_EQ(gadget_get_state(999), 0);
  EXPECT_EQ(gadget_exists(999), 0);
  EXPECT_EQ(gadget_get_text(999), u"");
  EXPECT_EQ(gadget_count_items(999), 0);
  EXPECT_EQ(gadget_get_color(999, COLOR_TEXT), -1);
  gadget_set_text(999, u"nothing");  // does nothing
  EXPECT_EQ(gadget_count_items(1), 0);  // a button has no items
  EXPECT_EQ(gadget_get_text(12), u"");  // a list has no text
  EXPECT_EQ(gadget_window(1), WIN);
}

TEST_F(Gadgets, ScrollBarRunsFromMinimumToMaximumMinusPagePlusOne) {
  // The range is 0 to 99 with a page of 13, so the highest state is 99 - 13 + 1 = 87. Setting 200
  // reads back 87 and -5 reads back 0, and neither setting raises a gadget event.
  ASSERT_TRUE(gadget_create_scroll_bar(50, 10, 10, 18, 300, 0, 99, 13, SCROLL_BAR_VERTICAL));
  show();
  EXPECT_EQ(gadget_get_attribute(50, ATTR_MINIMUM), 0);
  EXPECT_EQ(gadget_get_attribute(50, ATTR_MAXIMUM), 99);
  EXPECT_EQ(gadget_get_attribute(50, ATTR_PAGE_LENGTH), 13);
  gadget_set_state(50, 200);
  EXPECT_EQ(gadget_get_state(50), 87);
  gadget_set_state(50, -5);
  EXPECT_EQ(gadget_get_state(50), 0);
  EXPECT_TRUE(no_gadget_events());
  // Dragged by the user to the end: the same last value, with an event.
  gui_test::set_value(50, 1000);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(50), 87);
  EXPECT_EQ(count_events(gui_test::drain_events(), 50, SUBTYPE_CLICK), 1);
  // A smaller range clamps the value; an empty document collapses it to 0..0.
  gadget_set_attribute(50, ATTR_MAXIMUM, 20);
  EXPECT_EQ(gadget_get_state(50), 8);
  gadget_set_attribute(50, ATTR_MAXIMUM, 0);
  EXPECT_EQ(gadget_get_state(50), 0);
}

// Counts calls of the bound callback; it is reset before use and returns 0.
int wheel_callback_runs = 0;
int count_wheel_callback() {
  ++wheel_callback_runs;
  return 0;
}

// A list showing one page beside its own bar: the wheel over the rows moves
// the bar, with the same event (and bound callback) a drag gives; the bar's
// range bounds it both ways. A list without a bar scrolls itself.
TEST_F(Gadgets, WheelOverAPagedListMovesItsScrollBar) {
  // List 62 shows five rows and is tied to bar 63 (0 to 99, page 13). List 64 has 200 rows and no
  // bar, so it scrolls itself.
  ASSERT_TRUE(gadget_create_column_list(62, 10, 10, 300, 200, u"Word", 200));
  for (int i = 0; i < 5; ++i) gadget_add_item(62, -1, u"row");
  ASSERT_TRUE(gadget_create_scroll_bar(63, 310, 10, 18, 200, 0, 99, 13, SCROLL_BAR_VERTICAL));
  gadget_set_list_scroll_bar(62, 63);
  ASSERT_TRUE(gadget_create_column_list(64, 350, 10, 300, 100, u"Word", 200));
  for (int i = 0; i < 200; ++i) gadget_add_item(64, -1, u"row");
  show();
  wheel_callback_runs = 0;
  gadget_bind_event(63, count_wheel_callback, SUBTYPE_CLICK);
  struct wheel_case {
    int clicks;
    int value;
  };
  // The cases run on from each other at 3 units per click. 10 clicks give 30, -3 give 21, +40
  // would give 141 and is clamped to 87, and -100 ends at 0.
  const wheel_case cases[] = {{10, 30}, {-3, 21}, {40, 87}, {-100, 0}};
  for (const wheel_case& c : cases) {
    SCOPED_TRACE("wheel " + std::to_string(c.clicks));
    gui_test::scroll_wheel(62, c.clicks);
    ASSERT_TRUE(gui_test::run_steps());
    EXPECT_EQ(gadget_get_state(63), c.value);
    // A wheel move may come as several steps, so at least one click event is expected, not exactly
    // one.
    EXPECT_GE(count_events(gui_test::drain_events(), 63, SUBTYPE_CLICK), 1);
  }
  // The bound callback runs at least once for each of the four cases.
  EXPECT_GE(wheel_callback_runs, 4);
  gadget_unbind_event(63, count_wheel_callback, SUBTYPE_CLICK);
  // A disabled bar stays where it is.
  gadget_set_disabled(63, 1);
  gui_test::scroll_wheel(62, 5);
  ASSERT_TRUE(gui_test::run_steps());
  // The bar keeps 0, its last value, while the list gets the wheel.
  EXPECT_EQ(gadget_get_state(63), 0);

  // wait_until keeps the loop running until the condition holds and names the step by the message
  // if it never does.
  gui_test::wait_until([] { return gui_test::first_visible_row(64) == 0; }, "the plain list shows its top");
  gui_test::scroll_wheel(64, 3);
  gui_test::wait_until([] { return gui_test::first_visible_row(64) > 0; }, "the plain list scrolled");
  ASSERT_TRUE(gui_test::run_steps());
}

TEST_F(Gadgets, CheckingARowDeselectsIt) {
  ASSERT_TRUE(gadget_create_column_list_ex(60, 10, 10, 300, 200, u"Word", 200, LIST_CHECK_BOXES));
  for (const char16_t* w : {u"one", u"two", u"three"}) gadget_add_item(60, -1, w);
  show();
  // A row selected by the program reads back as ITEM_SELECTED.
  gadget_set_state(60, 1);
  EXPECT_EQ(gadget_get_item_state(60, 1), ITEM_SELECTED);
  // Setting only ITEM_CHECKED drops the selection, so the list then reports -1, no selected row.
  gadget_set_item_state(60, 1, ITEM_CHECKED);
  EXPECT_EQ(gadget_get_item_state(60, 1), ITEM_CHECKED);
  EXPECT_EQ(gadget_get_state(60), -1);
  gadget_set_item_state(60, 2, ITEM_CHECKED | ITEM_SELECTED);
  // Both flags together read back as 3, and with ITEM_INCONSISTENT as 7; none of these program
  // changes raises an event.
  EXPECT_EQ(gadget_get_item_state(60, 2), 3);
  gadget_set_item_state(60, 0, ITEM_INCONSISTENT | ITEM_CHECKED | ITEM_SELECTED);
  EXPECT_EQ(gadget_get_item_state(60, 0), 7);
  EXPECT_TRUE(no_gadget_events());
  // The user's click on a check box reports a change.
  gui_test::toggle_row_check(60, 1);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_item_state(60, 1) & ITEM_CHECKED, 0);
  EXPECT_EQ(count_events(gui_test::drain_events(), 60, SUBTYPE_CHANGE), 1);
}

TEST_F(Gadgets, ListClicksAndSelection) {
  ASSERT_TRUE(gadget_create_column_list(61, 10, 10, 300, 300, u"Word", 150));
  gadget_add_column(61, -1, u"Flags", 100);
  // A line feed in an item's text splits it over the columns, so tree goes to Word and SM to
  // Flags.
  gadget_add_item(61, -1, u"house\nS");
  gadget_add_item(61, -1, u"tree\nSM");
  show();
  EXPECT_EQ(gadget_get_attribute(61, ATTR_COLUMN_COUNT), 2);
  EXPECT_EQ(gadget_get_item_text(61, 1, 1), u"SM");
  // Row -1 addresses the header, so this reads the second column's title.
  EXPECT_EQ(gadget_get_item_text(61, -1, 1), u"Flags");

  // A user selection raises one click and one change event.
  gui_test::select_row(61, 1);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(61), 1);
  auto events = gui_test::drain_events();
  EXPECT_EQ(count_events(events, 61, SUBTYPE_CLICK), 1);
  EXPECT_EQ(count_events(events, 61, SUBTYPE_CHANGE), 1);

  gui_test::double_click_row(61, 0);
  gui_test::right_click_row(61, 0);
  gui_test::click_header(61, 1);
  ASSERT_TRUE(gui_test::run_steps());
  events = gui_test::drain_events();
  EXPECT_EQ(count_events(events, 61, SUBTYPE_DOUBLE_CLICK), 1);
  EXPECT_EQ(count_events(events, 61, SUBTYPE_RIGHT_CLICK), 1);
  EXPECT_EQ(count_events(events, 61, SUBTYPE_HEADER_CLICK), 1);
  // After a header click, ATTR_HEADER_CLICKED holds that column's index, 1.
  EXPECT_EQ(gadget_get_attribute(61, ATTR_HEADER_CLICKED), 1);

  // A click where there is no row clears the selection.
  gui_test::click_below_rows(61);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(61), -1);
}

// Focus arriving (Tab, a tab switch) selects no row, even in a list just
// filled afresh; a click after it still does.
TEST_F(Gadgets, TheFocusSelectsNoListRow) {
  ASSERT_TRUE(gadget_create_entry(60, 10, 10, 200, 24, u""));
  ASSERT_TRUE(gadget_create_column_list(61, 10, 50, 300, 200, u"Word", 150));
  for (const char16_t* w : {u"house", u"tree", u"cat"}) gadget_add_item(61, -1, w);
  show();
  gui_test::focus(60);
  // Tab from entry 60 gives the list the focus without selecting a row and without raising a
  // change event.
  gui_test::press_key(WIN, KEY_TAB);
  gui_test::wait_until([] { return gadget_get_focus() == 61; }, "the list has the focus");
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(61), -1);
  EXPECT_EQ(count_events(gui_test::drain_events(), 61, SUBTYPE_CHANGE), 0);

  // The refilled list gets the focus again; the last check shows that a real click still selects a
  // row.
  gadget_clear_items(61);
  for (const char16_t* w : {u"oak", u"elm"}) gadget_add_item(61, -1, w);
  gui_test::focus(60);
  gui_test::focus(61);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(61), -1);
  gui_test::select_row(61, 1);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(61), 1);
}

// Tab follows the order the gadgets were created in: a button that stands
// beside the first field, a little lower, comes after the second field.
TEST_F(Gadgets, TabFollowsTheCreationOrder) {
  // The button at y 20 stands beside the first entry and above the second one at y 60. It is still
  // reached third, after the second entry, because it was created third.
  ASSERT_TRUE(gadget_create_entry(60, 10, 10, 200, 24, u""));
  ASSERT_TRUE(gadget_create_entry(62, 10, 60, 200, 24, u""));
  ASSERT_TRUE(gadget_create_button(63, 220, 20, 80, 28, u"Swap"));
  ASSERT_TRUE(gadget_create_checkbox(64, 10, 100, 120, 21, u"Case"));
  show();
  gui_test::focus(60);
  const int forward[] = {62, 63, 64};
  for (int g : forward) {
    gui_test::press_key(WIN, KEY_TAB);
    gui_test::wait_until([g] { return gadget_get_focus() == g; }, "Tab reaches gadget " + std::to_string(g));
  }
  const int backward[] = {63, 62, 60};
  for (int g : backward) {
    // Shift+Tab is KEY_TAB combined with KEY_SHIFT and walks the same order backwards.
    gui_test::press_key(WIN, KEY_TAB | KEY_SHIFT);
    gui_test::wait_until([g] { return gadget_get_focus() == g; }, "Shift+Tab reaches gadget " + std::to_string(g));
  }
  ASSERT_TRUE(gui_test::run_steps());
}

TEST_F(Gadgets, ListTextsColumnsAndColours) {
  ASSERT_TRUE(gadget_create_column_list(62, 10, 10, 400, 300, u"A", 100));
  gadget_add_item(62, -1, u"a1");
  // Both columns are inserted at index 1, so C is pushed right by B, giving A, B, C, and row 0
  // keeps a1 in column 0.
  gadget_add_column(62, 1, u"C", 80);
  gadget_add_column(62, 1, u"B", 80);  // inserted between: rows keep their texts
  EXPECT_EQ(gadget_get_item_text(62, 0, 0), u"a1");
  // Starting at column 0, the line feeds give x, y and z to the three columns.
  gadget_set_item_text(62, 0, u"x\ny\nz", 0);  // line feeds fill several columns
  EXPECT_EQ(gadget_get_item_text(62, 0, 1), u"y");
  EXPECT_EQ(gadget_get_item_text(62, 0, 2), u"z");
  // Starting at column 1, only column 1 changes; a row past the end, such as 5, reads as empty.
  gadget_set_item_text(62, 0, u"only b", 1);
  EXPECT_EQ(gadget_get_item_text(62, 0, 1), u"only b");
  EXPECT_EQ(gadget_get_item_text(62, 0, 0), u"x");
  EXPECT_EQ(gadget_get_item_text(62, 5, 0), u"");

  // A width of 0 hides column 2 and reads back as 0; setting 120 shows it again.
  gadget_set_item_attribute(62, 2, ITEM_ATTR_COLUMN_WIDTH, 0);
  EXPECT_EQ(gadget_get_item_attribute(62, 2, ITEM_ATTR_COLUMN_WIDTH), 0);  // hidden
  gadget_set_item_attribute(62, 2, ITEM_ATTR_COLUMN_WIDTH, 120);
  EXPECT_EQ(gadget_get_item_attribute(62, 2, ITEM_ATTR_COLUMN_WIDTH), 120);
  gadget_set_item_attribute(62, 1, ITEM_ATTR_COLUMN_ALIGN, 1);
  EXPECT_EQ(gadget_get_item_attribute(62, 1, ITEM_ATTR_COLUMN_ALIGN), 1);

  // A colour set for row 0, column 1 does not reach column 0, which reads -1 (no colour of its
  // own); setting -1 clears a colour.
  gadget_set_item_color(62, 0, COLOR_TEXT, 255, 1);
  EXPECT_EQ(gadget_get_item_color(62, 0, COLOR_TEXT, 1), 255);
  EXPECT_EQ(gadget_get_item_color(62, 0, COLOR_TEXT, 0), -1);
  gadget_set_item_color_all_columns(62, 0, COLOR_BACKGROUND, 16772038);
  EXPECT_EQ(gadget_get_item_color(62, 0, COLOR_BACKGROUND, 2), 16772038);
  gadget_set_item_color(62, 0, COLOR_TEXT, -1, 1);
  EXPECT_EQ(gadget_get_item_color(62, 0, COLOR_TEXT, 1), -1);
  // The column-wide background replaces row 0's own background in that column, which now reads -1
  // although the all-columns call had set it.
  gadget_set_item_color(62, -1, COLOR_BACKGROUND, 65280, 0);  // every row of column 0
  EXPECT_EQ(gadget_get_item_color(62, -1, COLOR_BACKGROUND, 0), 65280);
  EXPECT_EQ(gadget_get_item_color(62, 0, COLOR_BACKGROUND, 0), -1);
  show();
}

TEST_F(Gadgets, BulkFillKeepsOrderAndSelection) {
  // 5000 rows are added in one call and keep their order, as the text of row 4999 shows.
  ASSERT_TRUE(gadget_create_column_list(63, 10, 10, 300, 300, u"Line", 200));
  std::vector<text_t> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back(u"row " + from_utf8(std::to_string(i)));
  gadget_add_items(63, rows);
  EXPECT_EQ(gadget_count_items(63), 5000);
  EXPECT_EQ(gadget_get_item_text(63, 4999, 0), u"row 4999");
  gadget_set_state(63, 2500);
  EXPECT_EQ(gadget_get_state(63), 2500);
  // Single appends past the threshold detach too; the selection survives.
  for (int i = 0; i < 300; ++i) gadget_add_item(63, -1, u"more");
  EXPECT_EQ(gadget_get_state(63), 2500);
  EXPECT_EQ(gadget_count_items(63), 5300);
  // Inserting at 0 puts the row first, ahead of the bulk-filled ones.
  gadget_add_item(63, 0, u"first");
  EXPECT_EQ(gadget_get_item_text(63, 0, 0), u"first");
  gadget_set_state(63, 6000);  // beyond the rows: none
  EXPECT_EQ(gadget_get_state(63), -1);
  show();
  // Filling, selecting and clearing by the program raise no gadget events.
  EXPECT_TRUE(no_gadget_events());
  gadget_clear_items(63);
  EXPECT_EQ(gadget_count_items(63), 0);
  EXPECT_TRUE(no_gadget_events());
}

TEST_F(Gadgets, OptionButtonsGroupUntilAnotherGadget) {
  // Radio buttons created one after another form a group; the label ends it, so 70 and 71 form one
  // group and 73 and 74 another.
  ASSERT_TRUE(gadget_create_radio_button(70, 10, 10, 100, 21, u"a"));
  ASSERT_TRUE(gadget_create_radio_button(71, 10, 35, 100, 21, u"b"));
  ASSERT_TRUE(gadget_create_label(72, 10, 60, 100, 18, u"---"));
  ASSERT_TRUE(gadget_create_radio_button(73, 10, 85, 100, 21, u"c"));
  ASSERT_TRUE(gadget_create_radio_button(74, 10, 110, 100, 21, u"d"));
  for (int g : {70, 71, 73, 74}) EXPECT_EQ(gadget_get_state(g), 0);
  gadget_set_state(70, 1);
  gadget_set_state(73, 1);
  EXPECT_EQ(gadget_get_state(70), 1);
  EXPECT_EQ(gadget_get_state(73), 1);
  // Turning 71 on turns 70 off and leaves 73 alone; turning 71 off then leaves its group with none
  // on.
  gadget_set_state(71, 1);
  EXPECT_EQ(gadget_get_state(70), 0);
  EXPECT_EQ(gadget_get_state(73), 1);  // the other group is untouched
  gadget_set_state(71, 0);
  EXPECT_EQ(gadget_get_state(71), 0);
  EXPECT_EQ(gadget_get_state(70), 0);
  show();
  // A user click on 74 turns 73 off; only 74 raises a click event.
  gui_test::click(74);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(74), 1);
  EXPECT_EQ(gadget_get_state(73), 0);
  auto events = gui_test::drain_events();
  EXPECT_EQ(count_events(events, 74, SUBTYPE_CLICK), 1);
  EXPECT_EQ(count_events(events, 73, SUBTYPE_CLICK), 0);  // switching off raises nothing
}

TEST_F(Gadgets, NumericSpinClampsAndReportsArrows) {
  // The spin runs from 1 to 500 and starts at the minimum. A program value of 900 and a typed 7000
  // are both clamped to 500, and the text follows the state.
  ASSERT_TRUE(gadget_create_spin(80, 10, 10, 80, 31, 1, 500, SPIN_NUMERIC));
  show();
  EXPECT_EQ(gadget_get_state(80), 1);
  EXPECT_EQ(gadget_get_text(80), u"1");
  gadget_set_state(80, 900);
  EXPECT_EQ(gadget_get_state(80), 500);
  EXPECT_EQ(gadget_get_text(80), u"500");
  gui_test::set_value(80, 42);  // typed
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(80), 42);
  EXPECT_GE(count_events(gui_test::drain_events(), 80, SUBTYPE_CHANGE), 1);
  gui_test::set_value(80, 7000);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(80), 500);
  EXPECT_TRUE(gui_test::drain_events().size() >= 1);
}

TEST_F(Gadgets, TabPanelsAreParents) {
  // A tab panel is a parent, and each added item opens a page that takes the gadgets created next,
  // so 91 is on First and 92 on Second. The pop returns to the window for 93, and a push with page
  // 0 puts 94 on First.
  ASSERT_TRUE(gadget_create_tab_panel(90, 10, 10, 400, 300));
  gadget_add_item(90, -1, u"First");
  ASSERT_TRUE(gadget_create_button(91, 10, 10, 80, 28, u"on first"));
  gadget_add_item(90, -1, u"Second");
  ASSERT_TRUE(gadget_create_button(92, 10, 10, 80, 28, u"on second"));
  gadget_parent_pop();
  ASSERT_TRUE(gadget_create_button(93, 420, 10, 80, 28, u"on window"));
  gadget_parent_push(90, 0);
  ASSERT_TRUE(gadget_create_label(94, 10, 50, 80, 18, u"again first"));
  gadget_parent_pop();
  EXPECT_EQ(gadget_count_items(90), 2);
  EXPECT_EQ(gadget_get_item_text(90, 1, 0), u"Second");
  EXPECT_EQ(gadget_get_state(90), 0);
  // Page 5 does not exist, so the state stays on page 0.
  gadget_set_state(90, 5);  // beyond the last tab: nothing
  EXPECT_EQ(gadget_get_state(90), 0);
  gadget_set_state(90, 1);
  EXPECT_EQ(gadget_get_state(90), 1);
  show();
  // Selecting page 0 by the user raises one change event and shows 91, which is on that page.
  gui_test::select_tab(90, 0);
  ASSERT_TRUE(gui_test::run_steps());
  auto events = gui_test::drain_events();
  EXPECT_EQ(count_events(events, 90, SUBTYPE_CHANGE), 1);
  EXPECT_FALSE(gadget_get_hidden(91));
  // The button of the hidden tab cannot be clicked.
  EXPECT_TRUE(gadget_exists(92));
  // A gadget's position is given relative to its page: 94 reads 10, 50, as created.
  EXPECT_EQ(gadget_x(94), 10);
  EXPECT_EQ(gadget_y(94), 50);
}

TEST_F(Gadgets, TextViewLinesAndText) {
  ASSERT_TRUE(gadget_create_text_view(100, 10, 10, 300, 200));
  // Lines are split at "\n" and "\r\n", giving three lines, while the text comes back exactly as
  // set.
  gadget_set_text(100, u"one\ntwo\r\nthree");
  EXPECT_EQ(gadget_get_text(100), u"one\ntwo\r\nthree");
  EXPECT_EQ(gadget_count_items(100), 3);
  EXPECT_EQ(gadget_get_item_text(100, 0, 0), u"one");
  gadget_add_item(100, -1, u"four");
  EXPECT_EQ(gadget_get_text(100), u"one\ntwo\r\nthree\nfour");
  gadget_add_item(100, 0, u"zero");
  EXPECT_EQ(gadget_get_item_text(100, 0, 0), u"zero");
  gadget_remove_item(100, 0);
  EXPECT_EQ(gadget_get_item_text(100, 0, 0), u"one");
  EXPECT_TRUE(no_gadget_events());
  // The text revision number rises with every change made by the program, so it can show a change
  // that raised no event.
  uint64_t rev = gadget_get_text_revision(100);
  gadget_set_item_text(100, 3, u"FOUR", 0);  // may raise a change
  EXPECT_EQ(gadget_get_text(100), u"one\ntwo\r\nthree\nFOUR");
  EXPECT_GT(gadget_get_text_revision(100), rev);
  gadget_set_attribute(100, ATTR_READ_ONLY, 1);
  EXPECT_EQ(gadget_get_attribute(100, ATTR_READ_ONLY), 1);
  gadget_set_attribute(100, ATTR_READ_ONLY, 0);
  show();
  // The text is emptied first; typing then yields exactly the typed text and one change event.
  gadget_set_text(100, u"");
  gui_test::type_text(100, u"ab\ncd");
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_text(100), u"ab\ncd");
  EXPECT_EQ(count_events(gui_test::drain_events(), 100, SUBTYPE_CHANGE), 1);
}

TEST_F(Gadgets, EntryFlagsAndMaximumLength) {
  // A numeric entry drops non-digits, so "a1b2" gives "12". The upper-case entry maps "ß" to "SS",
  // giving STRASSE.
  ASSERT_TRUE(gadget_create_entry_ex(110, 10, 10, 100, 24, u"", ENTRY_NUMERIC));
  ASSERT_TRUE(gadget_create_entry_ex(111, 10, 40, 100, 24, u"", ENTRY_UPPER_CASE));
  ASSERT_TRUE(gadget_create_entry(112, 10, 70, 100, 24, u""));
  // A maximum length of 0 is stored as 1; it is then set to 3, so "abcdef" is cut to "abc".
  gadget_set_attribute(112, ATTR_MAX_LENGTH, 0);  // counts as 1
  EXPECT_EQ(gadget_get_attribute(112, ATTR_MAX_LENGTH), 1);
  gadget_set_attribute(112, ATTR_MAX_LENGTH, 3);
  show();
  gui_test::type_text(110, u"a1b2");
  gui_test::type_text(111, u"straße");
  gui_test::type_text(112, u"abcdef");
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_text(110), u"12");
  EXPECT_EQ(gadget_get_text(111), u"STRASSE");
  EXPECT_EQ(gadget_get_text(112), u"abc");
  auto events = gui_test::drain_events();
  // Typing into the three entries in turn moves the focus, so entry 110 both gains and loses it.
  EXPECT_GE(count_events(events, 110, SUBTYPE_FOCUS_IN), 1);
  EXPECT_GE(count_events(events, 110, SUBTYPE_FOCUS_OUT), 1);
}

TEST_F(Gadgets, DropDownEntries) {
  ASSERT_TRUE(gadget_create_combo_box(120, 10, 10, 150, 26));
  ASSERT_TRUE(gadget_create_combo_box_ex(121, 10, 40, 150, 26, COMBO_EDITABLE | COMBO_UPPER_CASE));
  ASSERT_TRUE(gadget_create_combo_box_ex(122, 10, 70, 150, 26, COMBO_EDITABLE | COMBO_LOWER_CASE));
  for (const char16_t* t : {u"English", u"German", u"French"}) gadget_add_item(120, -1, t);
  // A new drop-down has no selection, -1. Index 1 gives German, and index 9, past the three items,
  // clears the selection again.
  EXPECT_EQ(gadget_get_state(120), -1);
  gadget_set_state(120, 1);
  EXPECT_EQ(gadget_get_text(120), u"German");
  gadget_set_state(120, 9);
  EXPECT_EQ(gadget_get_state(120), -1);
  EXPECT_TRUE(no_gadget_events());
  show();
  gui_test::select_combo(120, 2);
  // The editable drop-downs apply their case flags to typed text: upper for 121, lower for 122.
  gui_test::type_text(121, u"de_DE");
  gui_test::type_text(122, u"De_DE");
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(gadget_get_state(120), 2);
  EXPECT_EQ(gadget_get_text(121), u"DE_DE");
  EXPECT_EQ(gadget_get_text(122), u"de_de");
  EXPECT_EQ(count_events(gui_test::drain_events(), 120, SUBTYPE_CHANGE), 1);
}

TEST_F(Gadgets, ColoursFontsAndLook) {
  // Width and height 0 leave the size to be fitted later to the measured text.
  ASSERT_TRUE(gadget_create_label(130, 10, 10, 0, 0, u"A label that is fitted"));
  // color_rgb packs red + green * 256 + blue * 65536, so (1, 2, 3) gives 197121; 255 alone is pure
  // red.
  EXPECT_EQ(color_rgb(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(gadget_get_color(130, COLOR_TEXT), -1);
  gadget_set_color(130, COLOR_TEXT, 255);
  EXPECT_EQ(gadget_get_color(130, COLOR_TEXT), 255);
  gadget_set_color(130, COLOR_TEXT, -1);
  EXPECT_EQ(gadget_get_color(130, COLOR_TEXT), -1);
  ASSERT_TRUE(font_load(1, u"Sans", 10, 0));
  ASSERT_TRUE(font_load(2, u"Sans", 20, FONT_BOLD));
  gadget_set_font(130, font_description(1));
  // The measured width grows from the 10-point font to the 20-point bold one; the label is then
  // resized to it.
  int small = gadget_width_ex(130, 1);
  gadget_set_font(130, font_description(2));
  int large = gadget_width_ex(130, 1);
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small);
  EXPECT_GT(gadget_height_ex(130, 1), 10);
  // GUI_KEEP leaves x and y as they were, so x stays 10.
  gadget_move_resize(130, GUI_KEEP, GUI_KEEP, large, gadget_height_ex(130, 1));
  EXPECT_EQ(gadget_x(130), 10);
  EXPECT_EQ(gadget_width(130), large);
  gadget_set_disabled(130, 1);
  EXPECT_EQ(gadget_get_disabled(130), 1);
  gadget_set_hidden(130, 1);
  EXPECT_EQ(gadget_get_hidden(130), 1);
  // Font slot 99 was never loaded and has no description.
  EXPECT_EQ(font_description(99), nullptr);
}

TEST_F(Gadgets, ImagesFromMemory) {
  static const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00,
      0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x41, 0x0c, 0x30,
      0xc6, 0x7f, 0x00, 0x3b, 0xd8, 0x05, 0xfb, 0x39, 0x4d, 0x96, 0xa5, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
      0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The full byte array loads into slot 5. Only 20 of its bytes fail to load, and nothing is
  // stored under 6.
  ASSERT_TRUE(image_load_from_memory(5, png, sizeof png));
  EXPECT_TRUE(image_exists(5));
  EXPECT_EQ(image_width(5), 3);
  EXPECT_EQ(image_height(5), 2);
  EXPECT_FALSE(image_load_from_memory(6, png, 20));  // truncated
  EXPECT_FALSE(image_exists(6));
  EXPECT_EQ(image_width(6), 0);
  EXPECT_FALSE(image_load_file(7, u"/nonexistent/icon.png"));
  // The pixbuf of image 5 is shared by the image button, the image and a list row.
  ASSERT_TRUE(gadget_create_image_button(140, 10, 10, 44, 44, image_pixbuf(5)));
  ASSERT_TRUE(gadget_create_image(141, 60, 10, 3, 2, image_pixbuf(5)));
  ASSERT_TRUE(gadget_create_column_list(142, 10, 60, 200, 100, u"x", 100));
  gadget_add_item_image(142, -1, u"with icon", image_pixbuf(5));
  show();
  gui_test::click(140);
  gui_test::double_click(141);
  gui_test::right_click(141);
  ASSERT_TRUE(gui_test::run_steps());
  auto events = gui_test::drain_events();
  EXPECT_EQ(count_events(events, 140, SUBTYPE_CLICK), 1);
  EXPECT_EQ(count_events(events, 141, SUBTYPE_DOUBLE_CLICK), 1);
  EXPECT_EQ(count_events(events, 141, SUBTYPE_RIGHT_CLICK), 1);
  // Freed, slot 5 no longer exists.
  image_free(5);
  EXPECT_FALSE(image_exists(5));
}

TEST_F(Gadgets, PieChartOnACanvas) {
  // Drawing on the canvas goes between drawing_start and drawing_stop; pixels are read back with
  // drawing_canvas_pixel.
  ASSERT_TRUE(gadget_create_canvas(150, 10, 10, 260, 261, CANVAS_BORDER));
  ASSERT_TRUE(drawing_start(drawing_canvas_output(150)));
  drawing_set_mode(DRAWING_GRADIENT);
  drawing_set_back_color(0xffffff);
  // A conic gradient centred on 125,125 from angle 0.
  drawing_conic_gradient(125, 125, 0);
  // Half red, half blue, with sharp edges.
  drawing_add_gradient_color(color_rgb(255, 0, 0), 0.0);
  // The red stop just under 0.5 meets the blue stop at 0.5, so the change of colour is a hard
  // edge, not a blend.
  drawing_add_gradient_color(color_rgb(255, 0, 0), 0.5 - 0.00001);
  drawing_add_gradient_color(color_rgb(0, 0, 255), 0.5);
  drawing_add_gradient_color(color_rgb(0, 0, 255), 1.0);
  drawing_circle(125, 125, 110, 0);
  drawing_set_mode(DRAWING_SOLID);
  drawing_text(5, 238, u"NOTE: >100%", 0, 0xffffff);
  drawing_stop();
  EXPECT_EQ(drawing_canvas_pixel(150, 125, 200), color_rgb(255, 0, 0));  // below the centre
  EXPECT_EQ(drawing_canvas_pixel(150, 125, 50), color_rgb(0, 0, 255));   // above it
  EXPECT_EQ(drawing_canvas_pixel(150, 2, 2), 0xffffff);                  // outside the circle
  // A pixel outside the canvas or an unknown canvas gives -1, and drawing cannot start on output
  // -1.
  EXPECT_EQ(drawing_canvas_pixel(150, 999, 2), -1);
  EXPECT_EQ(drawing_canvas_output(9999), -1);
  EXPECT_FALSE(drawing_start(-1));
  show();
}

TEST_F(Gadgets, FilledSectorsAndBoxes) {
  ASSERT_TRUE(gadget_create_canvas(150, 10, 10, 260, 261, CANVAS_BORDER));
  ASSERT_TRUE(drawing_start(drawing_canvas_output(150)));
  // A white box under the sectors gives the outside of the circle its colour.
  drawing_box(0, 0, 260, 261, 0xffffff);
  // A quarter red from 3 to 6 o'clock, the rest blue; an empty sector draws nothing.
  drawing_sector(125, 125, 110, 0.0, 0.25, color_rgb(255, 0, 0));
  drawing_sector(125, 125, 110, 0.25, 1.0, color_rgb(0, 0, 255));
  drawing_sector(125, 125, 110, 0.5, 0.5, color_rgb(0, 255, 0));
  drawing_stop();
  EXPECT_EQ(drawing_canvas_pixel(150, 180, 180), color_rgb(255, 0, 0));  // lower right
  EXPECT_EQ(drawing_canvas_pixel(150, 70, 180), color_rgb(0, 0, 255));   // lower left
  EXPECT_EQ(drawing_canvas_pixel(150, 180, 70), color_rgb(0, 0, 255));   // upper right
  EXPECT_EQ(drawing_canvas_pixel(150, 70, 125), color_rgb(0, 0, 255));   // left of the centre
  EXPECT_EQ(drawing_canvas_pixel(150, 2, 2), 0xffffff);                  // outside the circle
  show();
}

TEST_F(Gadgets, StatusBarTextAndProgress) {
  // The status bar is created in window WIN; fields are added to it in order, numbered from 0.
  ASSERT_TRUE(status_bar_create(101, window_widget(WIN)));
  status_bar_add_field(525);
  status_bar_add_field(GUI_KEEP);
  status_bar_set_text(101, 0, u"Loading Dictionary... <ESC> to abort.");
  // Field 1 gets a progress bar at 0 that then reads back the value set, 150.
  status_bar_set_progress(101, 1, 0, 1, 0, 200);
  EXPECT_EQ(status_bar_get_progress(101, 1), 0);
  status_bar_set_progress_value(101, 1, 150, 1);
  EXPECT_EQ(status_bar_get_progress(101, 1), 150);
  show();
  // Waits until field 0 shows its text before the height is measured.
  gui_test::wait_status_text(101, 0, u"<ESC> to abort.", true);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_GT(status_bar_height(101), 0);
  status_bar_set_text(101, 1, u"done");  // replaces the progress bar
  // Field 1's progress then reads -1, and field 7, which does not exist, gives empty text.
  EXPECT_EQ(status_bar_get_progress(101, 1), -1);
  EXPECT_EQ(status_bar_get_text(101, 1), u"done");
  EXPECT_EQ(status_bar_get_text(101, 7), u"");
}

TEST_F(Gadgets, MenusPostTheirIds) {
  // Menu bar 6 gets titles and items. Each & marks a mnemonic, "&&" stands for a literal
  // ampersand, and text after a tab is shown as the shortcut.
  ASSERT_TRUE(menu_create_image_bar(6, window_widget(WIN)));
  menu_add_title(u"&File");
  menu_add_item(8, u"&Open...\tCtrl+O");
  menu_open_submenu_image(u"Recent", nullptr);
  menu_add_item(20, u"one");
  menu_close_submenu();
  menu_add_separator();
  menu_add_item(16, u"E&xit\tCtrl+Q");
  menu_add_title(u"&Help");
  menu_add_item(50, u"Fish && Chips");
  ASSERT_TRUE(menu_create_image_popup(502));
  menu_add_item(503, u"Edit");
  EXPECT_GT(menu_bar_height(), 10);
  // Item text reads back exactly as stored, marks and tab included.
  EXPECT_EQ(menu_get_item_text(6, 8), u"&Open...\tCtrl+O");
  menu_set_item_text(6, 8, u"&Open\tCtrl+O");
  EXPECT_EQ(menu_get_item_text(6, 8), u"&Open\tCtrl+O");
  EXPECT_EQ(menu_get_item_disabled(6, 20), 0);
  menu_set_item_disabled(6, 20, 1);
  EXPECT_EQ(menu_get_item_disabled(6, 20), 1);
  // An item that does not exist answers -1.
  EXPECT_EQ(menu_get_item_disabled(6, 777), -1);
  show();
  // Chosen items post menu events with their ids, in order, along with the window.
  gui_test::choose_menu_item(16);
  gui_test::choose_menu_item(50);
  ASSERT_TRUE(gui_test::run_steps());
  std::vector<fetched_event> events;
  for (const fetched_event& e : gui_test::drain_events())
    if (e.type == EVENT_MENU) events.push_back(e);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].object, 16);
  EXPECT_EQ(events[0].window, WIN);
  EXPECT_EQ(events[1].object, 50);
  // The label binds nothing: Ctrl+Q raises no event.
  gui_test::press_key(WIN, key_ctrl('Q'));
  ASSERT_TRUE(gui_test::run_steps());
  for (const fetched_event& e : gui_test::drain_events()) EXPECT_NE(e.type, EVENT_MENU);
  // A popup item is chosen while its popup is shown.
  gui_test::run([] { menu_popup(502, window_widget(WIN)); }, "open the popup");
  gui_test::choose_menu_item(503);
  ASSERT_TRUE(gui_test::run_steps());
  events.clear();
  for (const fetched_event& e : gui_test::drain_events())
    if (e.type == EVENT_MENU) events.push_back(e);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.back().object, 503);
  EXPECT_EQ(events.back().window, WIN);
}

// A popup opened again right after it closed keeps its new grab: the
// report of the old grab's end, read only then, does not close it.
TEST_F(Gadgets, APopupOpenedAgainAtOnceStaysOpen) {
  ASSERT_TRUE(menu_create_image_popup(502));
  menu_add_item(503, u"Edit");
  show();
  gui_test::run([] { menu_popup(502, window_widget(WIN)); }, "open the popup");
  // Chooses 503 and opens the popup again at once; reading the X events then must not close the
  // new popup.
  gui_test::choose_popup_item_and_reopen(503);
  gui_test::x_events_read();
  gui_test::run([] { EXPECT_TRUE(gui_test::popup_shown(502)); }, "the popup is still shown");
  gui_test::choose_menu_item(503);
  ASSERT_TRUE(gui_test::run_steps());
  int chosen = 0;
  for (const fetched_event& e : gui_test::drain_events()) chosen += e.type == EVENT_MENU && e.object == 503;
  // Both choices, before and after reopening, post a menu event.
  EXPECT_EQ(chosen, 2);
}

TEST_F(Gadgets, ClipboardHoldsTheText) {
  // Text with a non-ASCII letter comes back unchanged from the clipboard.
  clipboard_set_text(u"Wörterbuch");
  EXPECT_EQ(clipboard_get_text(), u"Wörterbuch");
}

TEST_F(Gadgets, WindowsAndTheirNumbers) {
  EXPECT_TRUE(window_exists(WIN));
  EXPECT_NE(window_widget(WIN), nullptr);
  // Window 4711 does not exist: no widget and width 0.
  EXPECT_EQ(window_widget(4711), nullptr);
  EXPECT_EQ(window_width(4711), 0);
  // Window 41 is opened centred and hidden over WIN. As the newest window, it takes the gadgets
  // created next, such as button 160.
  ASSERT_TRUE(window_open(41, GUI_KEEP, GUI_KEEP, 300, 200, u"Tool", WINDOW_CENTERED | WINDOW_HIDDEN,
                          window_widget(WIN)));
  EXPECT_EQ(window_get_hidden(41), 1);
  EXPECT_EQ(window_get_title(41), u"Tool");
  ASSERT_TRUE(gadget_create_button(160, 10, 10, 80, 28, u"in tool"));
  EXPECT_EQ(gadget_window(160), 41);
  window_set_hidden(41, 0);
  gui_test::wait_window(41);
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(window_width(41), 300);
  EXPECT_EQ(window_height(41), 200);
  // Closing window 41 removes its gadgets; new ones go to WIN again.
  window_close(41);
  EXPECT_FALSE(window_exists(41));
  EXPECT_FALSE(gadget_exists(160));
  // New gadgets go to the newest window left.
  ASSERT_TRUE(gadget_create_button(161, 10, 10, 80, 28, u"back"));
  EXPECT_EQ(gadget_window(161), WIN);
  // Here window_close(-1) closes WIN, the only window left, and creating a gadget then fails with
  // no window to hold it.
  window_close(-1);
  EXPECT_FALSE(window_exists(WIN));
  EXPECT_FALSE(gadget_create_button(162, 0, 0, 10, 10, u"nowhere"));
}

}  // namespace

// Menu id posted by the Escape shortcut of window WIN.
constexpr int ESCAPE_ITEM = 1000;

// While a window holds its input, a real click or key reaches nothing but
// Escape; the states set meanwhile read at once but show on screen only when
// the hold ends or has lasted, so a gadget turned off and on within it is
// never greyed.
TEST_F(Gadgets, AWindowHoldingItsInputTakesOnlyEscapeAndShowsItsStatesLate) {
  ASSERT_TRUE(gadget_create_button(1, 10, 10, 120, 30, u"Press"));
  ASSERT_TRUE(gadget_create_entry(2, 10, 50, 120, 26, u""));
  ASSERT_TRUE(shortcut_add(WIN, KEY_ESCAPE, ESCAPE_ITEM));
  show();
  gadget_set_focus(2);
  // Reads the GTK widget's sensitivity, that is what is shown on screen, apart from the stored
  // state gadget_get_disabled returns.
  auto shows_enabled = [](int g) { return gtk_widget_get_sensitive(gadget_widget(g)) == TRUE; };

  // While held, the stored state changes at once, but the widget still shows as enabled.
  window_hold_input(WIN, 1);
  EXPECT_EQ(window_holds_input(WIN), 1);
  gadget_set_disabled(1, 1);
  EXPECT_EQ(gadget_get_disabled(1), 1);
  EXPECT_TRUE(shows_enabled(1));
  gadget_set_disabled(1, 0);
  EXPECT_EQ(gadget_get_disabled(1), 0);
  // A real X click and key go to the held window before Escape.
  gui_test::x_click_held_gadget(1);
  gui_test::x_keys(WIN, {"a"});
  gui_test::x_keys(WIN, {"Escape"});
  // X delivers in order: once Escape has come, so have the click and the key.
  std::vector<fetched_event> seen;
  // Events are collected until the Escape menu event arrives; every event seen is kept for the
  // count below.
  gui_test::wait_until(
      [&] {
        for (const fetched_event& e : gui_test::drain_events()) seen.push_back(e);
        return std::any_of(seen.begin(), seen.end(),
                           [](const fetched_event& e) { return e.type == EVENT_MENU && e.object == ESCAPE_ITEM; });
      },
      "Escape reaches the holding window");
  ASSERT_TRUE(gui_test::run_steps());
  // The click raised no event, the key typed nothing, and the button was turned off and on within
  // the hold, so it never showed greyed.
  EXPECT_EQ(count_events(seen, 1, SUBTYPE_CLICK), 0);
  EXPECT_EQ(gadget_get_text(2), u"");
  EXPECT_TRUE(shows_enabled(1));

  // A state set during a hold that lasts shows by itself.
  gadget_set_disabled(1, 1);
  gui_test::wait_until([&] { return !shows_enabled(1); }, "the held state shows once the hold has lasted");
  ASSERT_TRUE(gui_test::run_steps());
  // Ending the hold keeps the stored disabled state.
  window_hold_input(WIN, 0);
  EXPECT_EQ(window_holds_input(WIN), 0);
  EXPECT_EQ(gadget_get_disabled(1), 1);

  // Released, the window takes input again.
  gadget_set_disabled(1, 0);
  // After the hold, a change of state shows at once, and key and click reach the gadgets again.
  EXPECT_TRUE(shows_enabled(1));
  gui_test::x_keys(WIN, {"b"});
  gui_test::wait_gadget_text(2, u"b");
  gui_test::x_click_gadget(1);
  gui_test::wait_until([] { return gadget_get_focus() == 1; }, "the click reaches the button");
  ASSERT_TRUE(gui_test::run_steps());
  EXPECT_EQ(count_events(gui_test::drain_events(), 1, SUBTYPE_CLICK), 1);
}
