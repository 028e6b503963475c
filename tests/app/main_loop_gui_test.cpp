// Start-up, the main loop's exit question and popup step, and the
// main-window host of long jobs.
#include "tests/app/shell_gui_support.h"

#include "app/last_update_check.h"
#include "app/main_loop_ui.h"
#include "app/program_commands_ui.h"
#include "common/date_time.h"
#include "common/file.h"
#include "gui/gui.h"
#include "kit/base_folder.h"
#include "kit/command_registry.h"
#include "kit/ids.h"
#include "kit/main_job_host_ui.h"
#include "kit/main_window_hooks_ui.h"

#include <algorithm>
#include <unistd.h>

using shell_test::ShellTest;

class StartupTest : public ShellTest {};

TEST_F(StartupTest, EmptyBaseFolderCreatesSettingsAndOpensPreferencesFirst) {
  int update_checks = 0;
  // The program's commands are registered with the automatic update check replaced by a counter,
  // so nothing reaches the network.
  auto register_commands = [&] {
    register_program_commands(ws_);
    ws_.window.registry.register_automatic_update_check([&](update_check_start) { ++update_checks; });
  };
  // The Preferences window comes before the main loop; closing it lets
  // start-up go on.
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::close_window(PREFERENCES_WINDOW);
  // The program path sits in folder_, so the base folder becomes folder_ itself. The queued close
  // of Preferences lets start_program go on and return 1.
  ASSERT_EQ(start_program(from_utf8(folder_ + "vocabrix"), ws_.prefs, ws_.aff_aid, ws_.window, register_commands), 1);
  gui_test::finish();
  EXPECT_EQ(base_folder(), from_utf8(folder_));
  // The settings entry now exists under the base folder; file_size_by_path gives -2 for it.
  EXPECT_EQ(file_size_by_path(from_utf8(folder_ + "settings")), -2);
  EXPECT_FALSE(ws_.prefs.file_loaded);
  // Neither flag is set, because no preferences file was read.
  EXPECT_FALSE(ws_.prefs.first_apply);
  EXPECT_TRUE(window_exists(MAIN_WINDOW));
  // No settings were found, so no update check runs.
  EXPECT_EQ(update_checks, 0);
}

TEST_F(StartupTest, ValidPreferencesSkipTheGate) {
  start_with_valid_prefs();
  gui_test::finish();
  EXPECT_TRUE(ws_.prefs.file_loaded);
  // A loaded preferences file sets both flags, and the Preferences window never opens.
  EXPECT_TRUE(ws_.prefs.first_apply);
  EXPECT_FALSE(window_exists(PREFERENCES_WINDOW));
}

TEST_F(StartupTest, PrefsOfAnotherVersionAreReportedBeforePreferences) {
  std::filesystem::create_directories(folder_ + "settings");
  // A prefs file whose contents do not match this version's format.
  shell_test::write_file(folder_ + "settings/kwx4.prefs", "40\n1280\xC3\x97" "600\n");
  gui_test::answer_message_box(MB_ANSWER_OK);
  gui_test::wait_window(PREFERENCES_WINDOW);
  gui_test::run([] {
    // The status bar already carries the reason while the Preferences window is shown.
    EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u".prefs file invalid.");
  }, "status text");
  gui_test::close_window(PREFERENCES_WINDOW);
  ASSERT_EQ(start_program(from_utf8(folder_ + "vocabrix"), ws_.prefs, ws_.aff_aid, ws_.window, [this] { register_program_commands(ws_); }), 1);
  gui_test::finish();
  // The error box comes before the Preferences window, so it is the first requester.
  EXPECT_EQ(gui_test::requester(0).title, u"Error!");
  EXPECT_EQ(gui_test::requester(0).text,
            u"The .prefs file is invalid.\n\nMaybe it is from a different version of\nVocabrix.");
}

// A settings file far larger than its format can need is not read: start-up
// says so and goes on with that file's defaults.
TEST_F(StartupTest, AnOversizedSettingsFileIsReportedAndItsDefaultsApply) {
  shell_test::write_valid_prefs(folder_);
  const std::string exceptions = folder_ + "settings/-ize-ise_exceptions.txt";
  shell_test::write_file(exceptions, "*mine*\n");
  // 52 << 20 is 54,525,952 bytes; truncate extends the file to that size without writing its
  // contents.
  ASSERT_EQ(truncate(exceptions.c_str(), 52 << 20), 0);
  gui_test::answer_message_box(MB_ANSWER_OK);
  ASSERT_EQ(start_program(from_utf8(folder_ + "vocabrix"), ws_.prefs, ws_.aff_aid, ws_.window, [this] { register_program_commands(ws_); }), 1);
  gui_test::finish();
  ASSERT_FALSE(gui_test::requesters().empty());
  EXPECT_EQ(gui_test::requester(0).title, u"Warning!");
  EXPECT_EQ(gui_test::requester(0).text,
            u"A settings file is larger than it can be and was not read: its defaults apply.\n\nFile:" +
                from_utf8(exceptions));
  // The oversized file is not a preferences failure: the prefs still load, and only this file
  // falls back.
  EXPECT_TRUE(ws_.prefs.file_loaded);
  // The exceptions text equals the built-in default, not the file's "*mine*".
  EXPECT_EQ(ws_.gbza.exceptions_text, builtin_ise_ize_exceptions());
}

TEST_F(StartupTest, UpdateCheckRunsOnlyWhenDue) {
  // Weekly checks; the stored last check decides.
  preferences_kwx4 p = default_preferences();
  p.check_for_updates = u"weekly";
  shell_test::write_valid_prefs(folder_, p);
  struct row {
    int64_t seconds_ago;
    int runs;
  };
  // 604800 seconds is one week; one minute short of it runs no check, and one minute past it runs
  // one.
  for (const row r : {row{604800 - 60, 0}, row{604800 + 60, 1}}) {
    SCOPED_TRACE(r.seconds_ago);
    int runs = 0, automatic = -1;
    // The program's commands, with the check itself replaced: nothing here
    // may reach the network.
    auto register_commands = [&] {
      register_program_commands(ws_);
      ws_.window.registry.register_automatic_update_check([&](update_check_start start) {
        ++runs;
        automatic = start == update_check_start::automatic ? 1 : 0;
      });
    };
    // The last check is stored as 8 bytes, lowest byte first.
    const int64_t last = date_now() - r.seconds_ago;
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((static_cast<uint64_t>(last) >> (8 * i)) & 255);
    shell_test::write_file(folder_ + "settings/last_update_check.txt", bytes);
    ASSERT_EQ(start_program(from_utf8(folder_ + "vocabrix"), ws_.prefs, ws_.aff_aid, ws_.window, register_commands), 1);
    EXPECT_EQ(runs, r.runs);
    if (r.runs) {
      // A check started by start-up reports itself as automatic.
      EXPECT_EQ(automatic, 1);
    }
    // Start-up itself stores nothing: only a check that reached the site does.
    EXPECT_EQ(shell_test::read_file(folder_ + "settings/last_update_check.txt"), bytes);
    // The main window is closed so that the next row starts the program afresh.
    window_close(MAIN_WINDOW);
  }
  gui_test::finish();
}

class MainLoopTest : public ShellTest {};

TEST_F(MainLoopTest, CloseWithoutChangesEndsAtOnce) {
  start_with_valid_prefs();
  gui_test::close_window(MAIN_WINDOW);
  run_main_loop(running_window());
  gui_test::finish();
  // With nothing changed, closing the window ends the loop without any question.
  EXPECT_TRUE(main_loop_exit_requested());
  EXPECT_TRUE(gui_test::requesters().empty());
}

TEST_F(MainLoopTest, ExitQuestionListsTheChangedDocumentsAndOnlyYesEnds) {
  start_with_valid_prefs();
  bool dictionary_changed = true, autocorrect_changed = true;
  ws_.commands.kinds.dictionary.changed = [&] { return dictionary_changed; };
  ws_.commands.kinds.autocorrect.changed = [&] { return autocorrect_changed; };
  // This stays 0 unless a pass after the No answer still finds the loop running.
  int passes_after_no = 0;
  // No keeps running; a box closed without an answer keeps the work too.
  gui_test::close_window(MAIN_WINDOW);
  gui_test::answer_message_box(MB_ANSWER_NO);
  // This runs as a step inside the loop, and the result is checked after the loop ends.
  gui_test::run([&] { passes_after_no = main_loop_exit_requested() ? 0 : 1; }, "still running after No");
  gui_test::close_window(MAIN_WINDOW);
  gui_test::answer_message_box(MB_ANSWER_CLOSED);
  gui_test::run([&] { EXPECT_FALSE(main_loop_exit_requested()); }, "still running after a closed box");
  gui_test::close_window(MAIN_WINDOW);
  gui_test::answer_message_box(MB_ANSWER_YES);
  run_main_loop(running_window());
  gui_test::finish();
  EXPECT_EQ(passes_after_no, 1);
  EXPECT_TRUE(main_loop_exit_requested());
  ASSERT_EQ(gui_test::requesters().size(), 3u);
  const auto& box = gui_test::requester(0);
  EXPECT_EQ(box.title, u"Warning!");
  // The question is a Yes/No box with the information icon.
  EXPECT_EQ(box.flags, MB_YES_NO | MB_ICON_INFORMATION);
  EXPECT_EQ(box.text,
            u"The following files have been changed:\n  \u2014 Dictionary\n  \u2014 Autocorrect\n\nReally exit?");
}

// Each workspace is a main window's context of its own: another one
// registering the program later neither takes over the running window's
// close question nor the rows its lists page.
TEST_F(MainLoopTest, AnotherWorkspaceRegisteringLeavesTheRunningWindowAlone) {
  start_with_valid_prefs();
  ws_.commands.kinds.dictionary.changed = [] { return true; };
  workspace other;
  register_program_commands(other);
  // The other workspace pages only 2 rows; the running window pages more than 4, so 5 items on
  // screen prove that its own setting applies.
  other.prefs.applied.number_of_lines = 2;
  const int64_t rows = ws_.prefs.applied.number_of_lines;
  ASSERT_GT(rows, 4);
  gui_test::run([] { dictionary().list.replace_all({u"a", u"b", u"c", u"d", u"e"}, u""); }, "five words");
  gui_test::run([] { EXPECT_EQ(gadget_count_items(DICTIONARY_LIST), 5); }, "the running window's page");
  gui_test::close_window(MAIN_WINDOW);
  gui_test::answer_message_box(MB_ANSWER_YES);
  run_main_loop(running_window());
  gui_test::finish();
  ASSERT_EQ(gui_test::requesters().size(), 1u);
  // Only the running workspace's changed dictionary is listed.
  EXPECT_EQ(gui_test::requester(0).text,
            u"The following files have been changed:\n  \u2014 Dictionary\n\nReally exit?");
}

TEST_F(MainLoopTest, CtrlQAsksTheSameQuestion) {
  start_with_valid_prefs();
  ws_.commands.kinds.thesaurus.changed = [] { return true; };
  // Ctrl+Q reaches the same exit question as closing the window.
  gui_test::press_key(MAIN_WINDOW, key_ctrl('Q'));
  gui_test::answer_message_box(MB_ANSWER_YES);
  run_main_loop(running_window());
  gui_test::finish();
  ASSERT_EQ(gui_test::requesters().size(), 1u);
  EXPECT_EQ(gui_test::requester(0).text,
            u"The following files have been changed:\n  \u2014 Thesaurus\n\nReally exit?");
}

TEST_F(MainLoopTest, PopupItemsActOnceOnTheListTheyWereOpenedOn) {
  start_with_valid_prefs();
  std::vector<int> owners;
  int copies = 0;
  // The handlers record which list each popup was opened on and how often each item fires.
  ws_.window.registry.register_command(command_kind::popup_item, POPUP_EDIT, [&](const command_event& e) { owners.push_back(e.owner); });
  ws_.window.registry.register_command(command_kind::popup_item, POPUP_COPY_WORD, [&](const command_event&) { ++copies; });

  // Rows to click on (the documents behind them do not matter here).
  gadget_add_item(THESAURUS_LIST, -1, u"1\ncat|1\n(noun)|feline");
  gadget_add_item(HYPHENATION_RESULTS, -1, u"cat\n1\nc1at");
  gui_test::select_tab(MAIN_TAB_PANEL, TAB_THESAURUS);
  gui_test::right_click_row(THESAURUS_LIST, 0);
  // After choosing the item, five empty passes must not deliver it again.
  gui_test::choose_menu_item(POPUP_EDIT);
  // Passes that fetch nothing must not repeat the item.
  for (int i = 0; i < 5; ++i) gui_test::run([] {}, "an empty pass");
  gui_test::select_tab(MAIN_TAB_PANEL, TAB_HYPHENATION);
  gui_test::right_click_row(HYPHENATION_RESULTS, 0);
  gui_test::choose_menu_item(POPUP_COPY_WORD);
  for (int i = 0; i < 5; ++i) gui_test::run([] {}, "an empty pass");
  // Once handled, the popup's owner is reset to 0.
  gui_test::run([] { EXPECT_EQ(main_popup_owner_gadget(), 0); }, "owner cleared");
  gui_test::close_window(MAIN_WINDOW);
  run_main_loop(running_window());
  gui_test::finish();
  // Edit fired once, for the thesaurus list it was opened on, and Copy word fired once.
  EXPECT_EQ(owners, (std::vector<int>{THESAURUS_LIST}));
  EXPECT_EQ(copies, 1);
}

TEST_F(MainLoopTest, AffEditorTakesTheListKeysWhileFocused) {
  start_with_valid_prefs();
  gui_test::focus(AFF_EDITOR);
  // Focusing the affix editor turns off the list key shortcuts, so its keys go to the text.
  gui_test::wait_until([] { return list_shortcuts_active == 0; }, "shortcuts removed");
  gui_test::click(DICTIONARY_GO_TOP);
  // Clicking a list button takes the focus away, and the shortcuts come back.
  gui_test::wait_until([] { return list_shortcuts_active == 1; }, "shortcuts back");
  gui_test::close_window(MAIN_WINDOW);
  run_main_loop(running_window());
  gui_test::finish();
}

TEST_F(MainLoopTest, LastListColumnsAreWidenedToTheWindow) {
  start_with_valid_prefs();
  gui_test::run([] {
    for (int list : {DICTIONARY_LIST, THESAURUS_LIST, AUTOTEXT_LIST, GRAMMAR_LIST}) {
      const int last = gadget_get_attribute(list, ATTR_COLUMN_COUNT) - 1;
      // The last column of each of the four lists is stretched to the width pinned here.
      EXPECT_EQ(gadget_get_item_attribute(list, last, ITEM_ATTR_COLUMN_WIDTH), 1320) << list;
    }
  }, "widened");
  gui_test::close_window(MAIN_WINDOW);
  run_main_loop(running_window());
  gui_test::finish();
}

class MainJobHostTest : public ShellTest {};

TEST_F(MainJobHostTest, EscapeAsksAndYesAbortsWithTheTimerRemoved) {
  start_with_valid_prefs();
  long_job_host& host = main_window_job_host();
  {
    // The job shows its text in the status bar at once; step reports false once the job has been
    // stopped.
    long_job job(host, u"Counting... <ESC> to abort.", 10, true);
    EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Counting... <ESC> to abort.");
    // No: the job goes on.
    event_post(EVENT_MENU, MAIN_WINDOW, SHORTCUT_ESCAPE);
    gui_test::answer_message_box(MB_ANSWER_NO);
    bool went_on = true;
    // Steps go on after No; the loop also stops early if the driver has no steps left.
    for (int i = 0; i < 50 && went_on && gui_test::steps_left() > 0; ++i) went_on = job.step(1);
    EXPECT_TRUE(went_on);
    // Yes stops it.
    event_post(EVENT_MENU, MAIN_WINDOW, SHORTCUT_ESCAPE);
    gui_test::answer_message_box(MB_ANSWER_YES);
    bool stopped = false;
    // After Yes a step soon reports false.
    for (int i = 0; i < 50 && !stopped; ++i) stopped = !job.step(2);
    EXPECT_TRUE(stopped);
    // abort() ends the job, leaving "Aborted." with the progress at 0.
    job.abort();
  }
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, u"Really abort?");
  EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Aborted.");
  EXPECT_EQ(status_bar_get_progress(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS), 0);
  // The timer is gone: nothing of it is queued any more.
  EXPECT_EQ(std::ranges::count(gui_test::window_timers(MAIN_WINDOW), LONG_JOB_TIMER), 0);
  for (const auto& e : gui_test::drain_events()) EXPECT_NE(e.type, EVENT_TIMER);
}
