/*
 * Drives the preferences window and the start-up preferences gate in a scripted GUI test, then
 * checks the workspace and the main window that result. Each test first queues the user's steps
 * with gui_test (waiting for a window, typing, clicking, answering a box or font dialog). It then
 * calls the blocking show_preferences_window or run_preferences_gate, which runs those steps while
 * its window is open and returns once the window has closed. As the tests show, prefs.record
 * follows the fields as they are edited, Cancel puts it back, OK makes it the applied values and
 * can rebuild the main window, and only Save writes kwx4.prefs. The fixture roots every settings
 * file in a fresh temporary folder, so each test starts with no preferences file.
 */
#include "app/preferences_window.h"

#include "app/main_window.h"
#include "app/program_commands_ui.h"
#include "app/tool_table.h"
#include "app/workspace.h"
#include "dictionary/dic_file.h"
#include "editors/hyphenation/hyphenation_tab_ui.h"
#include "gui/gui.h"
#include "gui/test_driver.h"
#include "kit/base_folder.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/list_view_ui.h"
#include "kit/preferences.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"

#include <filesystem>
#include <fstream>

namespace {

// Gadget ids of the preferences window that the tests click or type into.
constexpr int PREFS_SAVE = 326, PREFS_OK = 327, PREFS_CANCEL = 328, PREFS_LINES_SPIN = 330,
              PREFS_LINES_LIST = 329, PREFS_PIXELS_SPIN = 332,
              PREFS_RES_1440_768 = 338, PREFS_FONT_BUTTON = 361;

// Builds a workspace whose dictionary list holds two words from "/d/x.dic". Every test builds the
// main window from this workspace itself.
class PreferencesWindowTest : public gui_test::GuiTest {
 protected:
  // The steps run in order: the base folder and preferences come first, then the handlers, and the
  // dictionary content last.
  void SetUp() override {
    gui_test::GuiTest::SetUp();
    // A fresh folder with a "settings" subfolder becomes the base folder, so prefs_file_path and
    // prefs_file_exists point inside it and never at a real settings file.
    folder_ = gui_test::temp_folder();
    std::filesystem::create_directory(folder_ + "settings");
    set_base_folder(from_utf8(folder_));
    set_default_preferences(ws_.prefs);
    // With applied_once set, the run counts as an ordinary one.
    // FirstStartOpensPreferencesBeforeTheMainLoop clears it to make the gate treat the run as a
    // first start.
    ws_.prefs.applied_once = true;  // a normal run unless a test says otherwise
    // With first_apply set, an OK without changes keeps the main window.
    // OkWithoutChangesRebuildsOnlyAfterAFirstStart clears it to force a rebuild.
    ws_.prefs.first_apply = true;
    // The main window pages and labels this test's dictionary.
    register_main_tabs(ws_.window);
    register_list_view_handlers(ws_.dictionary.list, ws_.window);
    // The dictionary kind reports the list's own path. This is how the file and folder labels come
    // to show "x.dic" and "/d/".
    ws_.commands.kinds.dictionary.path = [this] { return ws_.dictionary.list.path(); };
    ws_.dictionary.list.replace_all({u"alpha", u"beta"}, u"/d/x.dic");
    // Arial at size 10 with style 0 is the font that the Cancel test expects to get back.
    font_load(FONT_LANGUAGE, u"Arial", 10, 0);
    // As in the program: every build of the main window empties the histories.
    register_undo_redo_commands(ws_.window);
  }
  // kwx4.prefs in the settings subfolder is the file that Save and the gate read and write.
  bool prefs_file_exists() const { return std::filesystem::exists(folder_ + "settings/kwx4.prefs"); }
  // The file is written in binary mode, so the test's bytes reach the file exactly as given.
  void write_settings(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ + "settings/" + name, std::ios::binary) << bytes;
  }

  std::string folder_;
  workspace ws_;
};

// With no preferences file and applied_once cleared, the gate opens the preferences window and
// keeps the main window disabled until the window closes.
TEST_F(PreferencesWindowTest, FirstStartOpensPreferencesBeforeTheMainLoop) {
  ASSERT_TRUE(build_main_window(ws_.window));
  ws_.prefs.applied_once = false;
  // The screen is measured first (up to 5 s per side without a window manager).
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::run([] { EXPECT_EQ(window_get_disabled(MAIN_WINDOW), 1); }, "main window disabled");
  // The click is queued before the gate runs. Cancel makes the gate return 0.
  gui_test::click(PREFS_CANCEL);
  EXPECT_EQ(run_preferences_gate(ws_.prefs, ws_.aff_aid, ws_.commands.kinds), 0);
  gui_test::finish();
  // After a first start, first_apply is false, so the next OK will rebuild the main window.
  EXPECT_FALSE(ws_.prefs.first_apply);
  EXPECT_EQ(window_exists(PREFERENCES_WINDOW), 0);
  EXPECT_EQ(window_get_disabled(MAIN_WINDOW), 0);
  // The screen could not be measured as a maximized window here: the
  // proposal is the default, never a window of no size.
  EXPECT_EQ(ws_.prefs.record.window_resolution, u"1280×600");
  EXPECT_EQ(ws_.prefs.record.number_of_lines, 13);  // the default rows scaled to the same list height
  EXPECT_TRUE(gui_test::requesters().empty());
}

// Both files are refused: the gate shows an error box, which is answered OK, then opens the
// window. Escape closes it, and the gate returns 0 both times.
TEST_F(PreferencesWindowTest, GateReportsAForeignOrTruncatedFile) {
  ASSERT_TRUE(build_main_window(ws_.window));
  for (const std::string& bytes : {std::string("40\n1280\xC3\x97" "600\n"), std::string("41\n1280\xC3\x97" "600\n")}) {
    write_settings("kwx4.prefs", bytes);
    // The answer is queued first because the error box appears inside run_preferences_gate, before
    // the window does.
    gui_test::answer_message_box(MB_ANSWER_OK);
    gui_test::wait_window(PREFERENCES_WINDOW);
    gui_test::press_key(PREFERENCES_WINDOW, KEY_ESCAPE);
    EXPECT_EQ(run_preferences_gate(ws_.prefs, ws_.aff_aid, ws_.commands.kinds), 0);
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().title, u"Error!");
    EXPECT_EQ(gui_test::last_requester().text,
              u"The .prefs file is invalid.\n\nMaybe it is from a different version of\nVocabrix.");
    // Besides the box, the status bar reports the refusal.
    EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u".prefs file invalid.");
  }
  // A valid file passes without a window.
  ASSERT_TRUE(write_prefs_file(prefs_file_path(), ws_.prefs.record));
  // When the file is valid, the gate returns 1, opens no window, and leaves first_apply set.
  EXPECT_EQ(run_preferences_gate(ws_.prefs, ws_.aff_aid, ws_.commands.kinds), 1);
  EXPECT_TRUE(ws_.prefs.first_apply);
}

TEST_F(PreferencesWindowTest, OkAppliesANewRowCountAndKeepsTheTabsContent) {
  ASSERT_TRUE(build_main_window(ws_.window));
  // State the rebuild must not lose.
  gadget_add_item(AUTOTEXT_LIST, -1, u"1\nabbr\npkg\nName");
  gadget_set_text(HYPHENATION_EDITOR, u"UTF-8\n1a1\n");
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOTEXT);

  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::replace_text(PREFS_LINES_SPIN, u"20");
  // Waiting until the record holds 20 makes sure the field has been read before OK is clicked. A
  // click any earlier could apply the old value.
  gui_test::wait_until([this] { return ws_.prefs.record.number_of_lines == 20; }, "record follows the field");
  gui_test::click(PREFS_OK);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();

  // OK copies the record into the applied values and re-pages the scroll bars by the new 20 rows.
  EXPECT_EQ(ws_.prefs.applied.number_of_lines, 20);
  EXPECT_EQ(ws_.prefs.record.number_of_lines, 20);
  EXPECT_TRUE(ws_.prefs.applied_once);
  EXPECT_EQ(gadget_get_attribute(DICTIONARY_SCROLL, ATTR_PAGE_LENGTH), 20);
  EXPECT_EQ(gadget_get_attribute(AUTOCORRECT_SCROLL, ATTR_PAGE_LENGTH), 20);
  // The rebuild clears the dictionary list's selection.
  EXPECT_EQ(ws_.dictionary.list.selected(), -1);
  // The main window was rebuilt and still shows what it showed.
  EXPECT_EQ(gadget_get_state(MAIN_TAB_PANEL), TAB_AUTOTEXT);
  ASSERT_EQ(gadget_count_items(AUTOTEXT_LIST), 1);
  EXPECT_EQ(gadget_get_item_text(AUTOTEXT_LIST, 0, 1), u"abbr");
  EXPECT_EQ(gadget_get_text(HYPHENATION_EDITOR), u"UTF-8\n1a1\n");
  // The file label shows the path "/d/x.dic" split into its name, "x.dic", and its folder, "/d/".
  // A tab with no document shows "n/a" in both.
  EXPECT_EQ(gadget_get_text(DICTIONARY_FILE_LABEL), u"x.dic");
  EXPECT_EQ(gadget_get_text(DICTIONARY_FOLDER_LABEL), u"/d/");
  EXPECT_EQ(gadget_get_text(THESAURUS_FILE_LABEL), u"n/a");
  EXPECT_EQ(gadget_get_text(THESAURUS_FOLDER_LABEL), u"n/a");
  EXPECT_FALSE(prefs_file_exists());  // OK applies; only Save writes
}

// A rebuild of the main window starts every list afresh: no Undo or Redo,
// no highlighted row in any list, shown or hidden, and GTK has nothing to
// complain about (a complaint fails the test).
TEST_F(PreferencesWindowTest, ARebuildResetsEveryHistoryAndSelection) {
  document_kinds& kinds = ws_.commands.kinds;
  // Gives the thesaurus and autocorrect kinds their documents and registers the hyphenation
  // commands before the window is built, so show_paged_list_position can reach all four kinds.
  set_paged_list_document(kinds.thesaurus, ws_.thesaurus.list);
  set_paged_list_document(kinds.autocorrect, ws_.autocorrect.list);
  register_hyphenation_commands(ws_.window, ws_.hyphenation, ws_.dictionary, kinds.hyphenation, ws_.prefs);
  ASSERT_TRUE(build_main_window(ws_.window));
  ws_.thesaurus.list.replace_all({u"house;dwelling", u"tree;plant"}, u"");
  ws_.autocorrect.list.replace_all({u"teh\nthe", u"adn\nand"}, u"");
  // Undo on the dictionary and autocorrect lists, Redo on the thesaurus.
  for (list_document* doc : {&ws_.dictionary.list, &ws_.thesaurus.list, &ws_.autocorrect.list}) doc->save_undo();
  ws_.thesaurus.list.undo();
  for (list_document* doc : {&ws_.dictionary.list, &ws_.thesaurus.list, &ws_.autocorrect.list})
    update_undo_redo_buttons(*doc);
  // A highlighted row in every list; the ones filled once keep their rows.
  for (const document_kind* kind : {&kinds.dictionary, &kinds.thesaurus, &kinds.hyphenation, &kinds.autocorrect})
    show_paged_list_position(*kind, 1, 0);
  // More results than the short list shows: it needs its scroll bar.
  std::vector<text_t> results;
  // Each item has three newline-separated fields, one per column of HYPHENATION_RESULTS. Thirty
  // rows are more than that short list shows.
  for (int i = 0; i < 30; ++i) results.push_back(u"alpha" + string_from_int(i) + u"\nS\nal=pha");
  gadget_add_items(HYPHENATION_RESULTS, results);
  gadget_add_item(AUTOTEXT_LIST, -1, u"1\nabbr\npkg\nName");
  gadget_add_item(GRAMMAR_LIST, -1, u"1\nrule");
  gadget_add_item(GRAMMAR_CATEGORY_LIST, -1, u"category");
  const int lists[] = {DICTIONARY_LIST, THESAURUS_LIST,   HYPHENATION_LIST,     AUTOCORRECT_LIST,
                       HYPHENATION_RESULTS, AUTOTEXT_LIST, GRAMMAR_LIST, GRAMMAR_CATEGORY_LIST};
  // These four lists are not paged, so their first row is selected directly.
  for (int list : {HYPHENATION_RESULTS, AUTOTEXT_LIST, GRAMMAR_LIST, GRAMMAR_CATEGORY_LIST}) gadget_set_state(list, 0);
  // Every list has a selection before OK, so the checks after it prove the rebuild cleared each
  // one.
  for (int list : lists) ASSERT_GE(gadget_get_state(list), 0) << list;
  ASSERT_EQ(gadget_get_disabled(THESAURUS_REDO), 0);
  // The Hyphenation tab, with its results, is hidden.
  gadget_set_state(MAIN_TAB_PANEL, TAB_THESAURUS);

  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::replace_text(PREFS_LINES_SPIN, u"20");
  gui_test::wait_until([this] { return ws_.prefs.record.number_of_lines == 20; }, "record follows the field");
  gui_test::click(PREFS_OK);
  show_preferences_window(ws_.prefs, ws_.aff_aid, kinds);
  gui_test::finish();

  const struct {
    const list_document& doc;
    int undo, redo;
  } histories[] = {{ws_.dictionary.list, DICTIONARY_UNDO, DICTIONARY_REDO},
                   {ws_.thesaurus.list, THESAURUS_UNDO, THESAURUS_REDO},
                   {ws_.autocorrect.list, AUTOCORRECT_UNDO, AUTOCORRECT_REDO}};
  // For each list, both histories are empty, nothing is selected, and both buttons are disabled.
  for (const auto& h : histories) {
    EXPECT_FALSE(h.doc.can_undo()) << h.undo;
    EXPECT_FALSE(h.doc.can_redo()) << h.undo;
    EXPECT_EQ(h.doc.selected(), -1) << h.undo;
    EXPECT_EQ(gadget_get_disabled(h.undo), 1) << h.undo;
    EXPECT_EQ(gadget_get_disabled(h.redo), 1) << h.redo;
  }
  EXPECT_EQ(paged_list_selected(kinds.hyphenation), -1);
  // A state of -1 means no row is selected, and this holds in every list, shown or hidden.
  for (int list : lists) EXPECT_EQ(gadget_get_state(list), -1) << list;
  // The rows themselves are still there.
  EXPECT_EQ(gadget_count_items(HYPHENATION_RESULTS), 30);
  EXPECT_EQ(gadget_get_item_text(THESAURUS_LIST, 1, 1), u"tree;plant");
  EXPECT_EQ(gadget_get_state(MAIN_TAB_PANEL), TAB_THESAURUS);
  // GTK lays the rebuilt window out, the hidden tabs too, then the
  // Hyphenation tab as it is shown.
  gui_test::wait_until([] { return gui_test::gadget_shows_its_text(THESAURUS_STATUS_LABEL); }, "the window laid out");
  gui_test::select_tab(MAIN_TAB_PANEL, TAB_HYPHENATION);
  gui_test::wait_until([] { return gui_test::gadget_shows_its_text(HYPHENATION_COUNT_LABEL); }, "the tab laid out");
  // run_steps reports whether the queued steps ran through. Per the test's comment, a GTK
  // complaint would fail it.
  EXPECT_TRUE(gui_test::run_steps());
  gui_test::finish();
}

TEST_F(PreferencesWindowTest, OkWithoutChangesRebuildsOnlyAfterAFirstStart) {
  ASSERT_TRUE(build_main_window(ws_.window));
  // A normal run: nothing changed, so the main window stays (its status
  // text with it) and only the lists are re-paged.
  status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, u"marker");
  // A page length of 3 differs from the default 13, so finding 13 afterwards proves the lists were
  // re-paged.
  gadget_set_attribute(DICTIONARY_SCROLL, ATTR_PAGE_LENGTH, 3);
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::click(PREFS_OK);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"marker");
  EXPECT_EQ(gadget_get_attribute(DICTIONARY_SCROLL, ATTR_PAGE_LENGTH), 13);

  // After a start without valid preferences the first OK rebuilds.
  ws_.prefs.first_apply = false;
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::click(PREFS_OK);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  // "Ready." is the status text of a freshly built main window, so it replacing "marker" shows the
  // window was rebuilt.
  EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Ready.");
  // The OK that forced the rebuild sets first_apply again.
  EXPECT_TRUE(ws_.prefs.first_apply);
}

TEST_F(PreferencesWindowTest, TheMenuToolOpensTheWindow) {
  ASSERT_TRUE(build_main_window(ws_.window));
  // The registry is built from program_tools, and set_menu_commands gives each tool its command.
  // That lets the Preferences menu entry be run exactly as a menu choice would run it.
  tool_registry tools(program_tools());
  set_menu_commands(tools, ws_);
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::close_window(PREFERENCES_WINDOW);  // the close box cancels
  // The tool is looked up by its menu id. The check fails if the id has no tool or the tool has no
  // command.
  const tool_registration* tool = tools.find(MENU_PREFERENCES);
  ASSERT_TRUE(tool && tool->command);
  tool->command();
  gui_test::finish();
  EXPECT_EQ(window_exists(PREFERENCES_WINDOW), 0);
  // After Cancel, the record equals the backup again.
  EXPECT_TRUE(ws_.prefs.record == ws_.prefs.backup);
}

TEST_F(PreferencesWindowTest, CancelRestoresTheResolution) {
  ASSERT_TRUE(build_main_window(ws_.window));
  int height_before = 0;
  gui_test::wait_window(PREFERENCES_WINDOW);
  // The height is read inside a run step, while the window is open.
  gui_test::run([&] { height_before = window_height(PREFERENCES_WINDOW); }, "height");
  gui_test::toggle(PREFS_RES_1440_768);
  gui_test::wait_until([this] { return ws_.prefs.record.window_resolution == u"1440×768"; }, "resolution chosen");
  // The window follows the new resolution at once.
  gui_test::wait_until([&] { return window_height(PREFERENCES_WINDOW) == height_before + 168; }, "window grown");
  gui_test::click(PREFS_CANCEL);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  // Cancel restores both the record and the applied resolution to the default.
  EXPECT_EQ(ws_.prefs.record.window_resolution, u"1280×600");
  EXPECT_EQ(ws_.prefs.applied.window_resolution, u"1280×600");
  // -10 is what scale_extra_height_for gives for the default resolution.
  EXPECT_EQ(scale_extra_height_for(ws_.prefs.record.window_resolution, 100), -10);  // windows are laid out for it again
}

TEST_F(PreferencesWindowTest, ZeroRowsIsColouredAndBlocksSave) {
  ASSERT_TRUE(build_main_window(ws_.window));
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::replace_text(PREFS_LINES_SPIN, u"0");
  // A red background marks a value outside the allowed range as soon as it is typed.
  gui_test::wait_until([] { return gadget_get_color(PREFS_LINES_SPIN, COLOR_BACKGROUND) == COLOUR_RED; }, "red field");
  // Save with 0 rows brings up a warning box, which is answered OK, and writes no file.
  gui_test::click(PREFS_SAVE);
  gui_test::answer_message_box(MB_ANSWER_OK);
  // Once the box has gone and X has made the window active again.
  gui_test::wait_until([] { return gadget_get_focus() == PREFS_LINES_SPIN; }, "focus on the field");
  gui_test::replace_text(PREFS_LINES_SPIN, u"15");
  gui_test::wait_until([] { return gadget_get_color(PREFS_LINES_SPIN, COLOR_BACKGROUND) != COLOUR_RED; }, "valid again");
  // Checked inside a run step, while the window is still open, so that only the second Save can
  // have written the file.
  gui_test::run([this] { EXPECT_FALSE(prefs_file_exists()); }, "nothing written");
  gui_test::click(PREFS_SAVE);
  gui_test::wait_until([this] { return prefs_file_exists(); }, "saved");
  gui_test::click(PREFS_CANCEL);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  // The warning is the first requester of the test, and its text gives the allowed range.
  ASSERT_GE(gui_test::requesters().size(), 1u);
  EXPECT_EQ(gui_test::requester(0).title, u"Warning!");
  EXPECT_EQ(gui_test::requester(0).text, u"The number of lines must be in the range 1:500");

  // What Save wrote reads back; Cancel then left the running values alone.
  preferences_kwx4 saved;
  // read_prefs_file returns 1 when it has read a valid file.
  ASSERT_EQ(read_prefs_file(prefs_file_path(), saved), 1);
  EXPECT_EQ(saved.number_of_lines, 15);
  // Save wrote 15 rows without applying them, and Cancel then put the record back, so both the
  // record and the applied values keep 13.
  EXPECT_EQ(ws_.prefs.applied.number_of_lines, 13);
  EXPECT_EQ(ws_.prefs.record.number_of_lines, 13);
  // Save also leaves a last_update_check.txt in the settings folder.
  EXPECT_TRUE(std::filesystem::exists(folder_ + "settings/last_update_check.txt"));
}

TEST_F(PreferencesWindowTest, OnlyAValidPixelsValueResizesTheLinesList) {
  ASSERT_TRUE(build_main_window(ws_.window));
  int height_before = 0;
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::run([&] { height_before = gadget_height(PREFS_LINES_LIST); }, "list height");
  gui_test::replace_text(PREFS_PIXELS_SPIN, u"5");
  // A pixels value of 5 grows the lines list by exactly 5.
  gui_test::wait_until([&] { return gadget_height(PREFS_LINES_LIST) == height_before + 5; }, "list grown");
  gui_test::replace_text(PREFS_PIXELS_SPIN, u"20");
  // 20 is out of range: the field turns red, and the list keeps the height it had at 5.
  gui_test::wait_until([] { return gadget_get_color(PREFS_PIXELS_SPIN, COLOR_BACKGROUND) == COLOUR_RED; }, "red field");
  gui_test::run([&] { EXPECT_EQ(gadget_height(PREFS_LINES_LIST), height_before + 5); }, "out of range: kept");
  gui_test::click(PREFS_CANCEL);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
}

TEST_F(PreferencesWindowTest, CancelAfterChoosingAFontTakesTheFontBack) {
  ASSERT_TRUE(build_main_window(ws_.window));
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::click(PREFS_FONT_BUTTON);
  gui_test::answer_font_dialog(u"DejaVu Serif", 14, FONT_BOLD);
  // Gadgets 358 and 359 show the font name and size that were chosen. The test waits on them so it
  // cancels only after the choice has been taken in.
  gui_test::wait_gadget_text(358, u"DejaVu Serif");
  gui_test::wait_gadget_text(359, u"14");
  gui_test::click(PREFS_CANCEL);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  // Cancel brings back the Arial 10 font from SetUp, style 0 included, in both the record and the
  // applied values.
  EXPECT_EQ(ws_.prefs.record.font_for_language, u"Arial");
  EXPECT_EQ(ws_.prefs.record.font_for_language_size, u"10");
  EXPECT_EQ(ws_.prefs.record.font_for_language_style, 0);
  EXPECT_EQ(ws_.prefs.applied.font_for_language, u"Arial");
}

TEST_F(PreferencesWindowTest, RecentFilesMenuFollowsTheShownTab) {
  ASSERT_TRUE(build_main_window(ws_.window));
  update_recent_files(ws_.window, u"");  // creates the log
  // The path is logged while the dictionary tab is shown.
  update_recent_files(ws_.window, u"/d/one.dic");
  gadget_set_state(MAIN_TAB_PANEL, TAB_THESAURUS);
  // Each tab has its own list of recent files. The thesaurus list holds only "/t/th.dat", so slot
  // 2 is empty and disabled.
  update_recent_files(ws_.window, u"/t/th.dat");
  EXPECT_EQ(menu_get_item_text(MAIN_MENU, MENU_RECENT_FIRST), u"1: /t/th.dat");
  EXPECT_EQ(menu_get_item_disabled(MAIN_MENU, MENU_RECENT_FIRST), 0);
  EXPECT_EQ(menu_get_item_text(MAIN_MENU, MENU_RECENT_FIRST + 1), u"2: ");
  EXPECT_EQ(menu_get_item_disabled(MAIN_MENU, MENU_RECENT_FIRST + 1), 1);
  gadget_set_state(MAIN_TAB_PANEL, TAB_DICTIONARY);
  // After a change of tab, refresh_recent_files_menu fills the menu from the shown tab's list.
  refresh_recent_files_menu(ws_.window);
  EXPECT_EQ(menu_get_item_text(MAIN_MENU, MENU_RECENT_FIRST), u"1: /d/one.dic");
  // After this call, the first slot is shown empty and disabled.
  update_recent_files(ws_.window, u"●");
  EXPECT_EQ(menu_get_item_text(MAIN_MENU, MENU_RECENT_FIRST), u"1: ");
  EXPECT_EQ(menu_get_item_disabled(MAIN_MENU, MENU_RECENT_FIRST), 1);
}

TEST_F(PreferencesWindowTest, RecentFilesMenuShowsPathsAsTheyAre) {
  ASSERT_TRUE(build_main_window(ws_.window));
  update_recent_files(ws_.window, u"");
  // These paths contain "&", "&&" and a tab followed by a shortcut text, which would otherwise be
  // read as menu markup.
  const text_t paths[] = {u"/d/a_b&c.dic", u"/d/x&&y.dic", u"/d/tab\tCtrl+O.dic"};
  for (const text_t& path : paths) {
    update_recent_files(ws_.window, path);
    const gui_test::menu_item_look look = gui_test::menu_item_shown(MENU_RECENT_FIRST);
    // Each path is shown exactly as it is, after "1: ", with no shortcut split off and no
    // mnemonic.
    EXPECT_EQ(look.label, u"1: " + path);
    EXPECT_EQ(look.shortcut, u"");
    EXPECT_FALSE(look.mnemonic);
  }
  // A menu text of the program's own keeps its mnemonic and shortcut label.
  const gui_test::menu_item_look open = gui_test::menu_item_shown(MENU_OPEN);
  EXPECT_EQ(open.label, u"Open...");
  EXPECT_EQ(open.shortcut, u"Ctrl+O");
  EXPECT_TRUE(open.mnemonic);
}

TEST_F(PreferencesWindowTest, ALargeFontSizeIsSavedAsChosen) {
  ASSERT_TRUE(build_main_window(ws_.window));
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::click(PREFS_FONT_BUTTON);
  gui_test::answer_font_dialog(u"DejaVu Serif", 150, 0);
  gui_test::wait_gadget_text(359, u"150");
  // Save writes the file at once, so the Cancel after it does not undo what was written.
  gui_test::click(PREFS_SAVE);
  gui_test::click(PREFS_CANCEL);
  show_preferences_window(ws_.prefs, ws_.aff_aid, ws_.commands.kinds);
  gui_test::finish();
  preferences_kwx4 saved;
  ASSERT_EQ(read_prefs_file(prefs_file_path(), saved), 1);
  // The size is saved as the chosen text, "150".
  EXPECT_EQ(saved.font_for_language_size, u"150");
}

}  // namespace
