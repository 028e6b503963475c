// The main window and its editors driven with real X input (xdotool on the
// tests' own display): popup menus, Return on the lists, clicks on tab
// headers, Tab between fields and the default answer of discard questions.
#include "tests/app/main_loop_barrier.h"
#include "tests/app/shell_gui_support.h"

#include "app/find_window.h"
#include "app/main_loop_ui.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/list_view_ui.h"

#include <functional>
#include <string>
#include <vector>

using shell_test::read_file;
using shell_test::settle;
using shell_test::write_file;
using namespace find_ids;

namespace {

// These are the shared editor window's id and its two fields. INCORRECT_FIELD holds the wrong word
// and CORRECT_FIELD its replacement, as the checks on wrong2 and right2 show.
constexpr int EDITOR_WINDOW = 428;  // the entry editors share it
constexpr int INCORRECT_FIELD = 478;
constexpr int CORRECT_FIELD = 480;

// Entry i joins wrongi and righti with a newline. For n = 2 the entries are wrong0\nright0 and
// wrong1\nright1, so row k's editor shows wrongk and rightk.
std::vector<text_t> autocorrect_pairs(int n) {
  std::vector<text_t> pairs;
  for (int i = 0; i < n; ++i) pairs.push_back(u"wrong" + string_from_int(i) + u"\nright" + string_from_int(i));
  return pairs;
}

class RealInputTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    start_with_valid_prefs();
  }
  // Replaces the entries of the tab's list document, then reports the new count to the paged list
  // so its rows and status follow the new entries.
  static void show(int tab, std::vector<text_t> entries) {
    list_document& doc = paged_list_document(*running_kinds().of_tab(tab));
    doc.replace_all(std::move(entries), u"");
    paged_list_count_changed(doc);
  }
  // Steps queued before this run inside the main loop. The close of MAIN_WINDOW comes last and
  // ends the loop, so the checks after it see the final state.
  static void run_loop() {
    gui_test::close_window(MAIN_WINDOW);
    run_main_loop(running_window());
    gui_test::finish();
  }
};

TEST_F(RealInputTest, RightClickLeavesThePopupOpenAndAClickOnAnItemRunsIt) {
  show(TAB_AUTOCORRECT, autocorrect_pairs(5));
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  // A left click selects row 2 first, so the right click below opens the popup for that entry.
  gui_test::x_click_row(AUTOCORRECT_LIST, 2);
  gui_test::wait_until([this] { return ws_.autocorrect.list.selected() == 2; }, "row 2 selected");
  // The third argument presses button 3, the right button, on the same row.
  gui_test::x_click_row(AUTOCORRECT_LIST, 2, 3);
  gui_test::wait_until([] { return gui_test::popup_shown(POPUP_LIST_MENU); }, "the popup is shown");
  // The pointer reaches the item after the release: the menu is still up
  // and follows the pointer.
  gui_test::x_point_at_menu_item(POPUP_EDIT);
  gui_test::wait_until([] { return gui_test::popup_highlighted_item(POPUP_LIST_MENU) == POPUP_EDIT; },
                       "the menu stays open and highlights Edit");
  // Button 1 clicks the highlighted item; the editor must then open on row 2's pair.
  gui_test::xdotool({"click", "1"});
  gui_test::wait_window(EDITOR_WINDOW);
  gui_test::wait_gadget_text(INCORRECT_FIELD, u"wrong2");
  gui_test::wait_gadget_text(CORRECT_FIELD, u"right2");
  gui_test::x_keys(EDITOR_WINDOW, {"Escape"});
  gui_test::wait_window_closed(EDITOR_WINDOW);
  // Closing the editor must also take the popup down.
  gui_test::wait_until([] { return !gui_test::popup_shown(POPUP_LIST_MENU); }, "the popup is gone");
  run_loop();
  // After the loop, no gadget is left recorded as the popup's owner.
  EXPECT_EQ(main_popup_owner_gadget(), 0);
}

// A tool window's popup: Edit lives only in the Find window's menu.
TEST_F(RealInputTest, TheFindWindowsPopupStaysOpenAndItsEditRuns) {
  show(TAB_AUTOCORRECT, autocorrect_pairs(5));
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  gui_test::x_click_gadget(AUTOCORRECT_FIND);
  gui_test::wait_window(FIND_WINDOW);
  // Typing wrong3 and pressing Return runs the search. Among wrong0 to wrong4, only one entry
  // matches.
  gui_test::x_type(FIND_WINDOW, "wrong3");
  gui_test::x_keys(FIND_WINDOW, {"Return"});
  gui_test::wait_until([] { return gadget_count_items(FIND_RESULTS) == 1; }, "one match listed");
  gui_test::x_click_row(FIND_RESULTS, 0);
  gui_test::x_click_row(FIND_RESULTS, 0, 3);
  gui_test::wait_until([] { return gui_test::popup_shown(FIND_POPUP); }, "the popup is shown");
  gui_test::x_point_at_menu_item(FIND_POPUP_EDIT);
  gui_test::wait_until([] { return gui_test::popup_highlighted_item(FIND_POPUP) == FIND_POPUP_EDIT; },
                       "the menu stays open and highlights Edit");
  gui_test::xdotool({"click", "1"});
  gui_test::wait_window(EDITOR_WINDOW);
  gui_test::wait_gadget_text(INCORRECT_FIELD, u"wrong3");
  gui_test::x_keys(EDITOR_WINDOW, {"Escape"});
  gui_test::wait_window_closed(EDITOR_WINDOW);
  // Back in the Find window: window 0 stays off while it is open.
  gui_test::run([] { EXPECT_EQ(window_get_disabled(MAIN_WINDOW), 1); }, "window 0 is still disabled");
  gui_test::x_keys(FIND_WINDOW, {"Escape"});
  gui_test::wait_window_closed(FIND_WINDOW);
  run_loop();
}

TEST_F(RealInputTest, ReturnAndKeypadEnterOnTheListEditTheSelectedEntry) {
  struct key_case {
    int tab, list;
    const char* key;
    const char16_t* title;
  };
  // Each list is tried with both Return and keypad Enter. The editor's title tells which kind of
  // editor opened.
  const key_case cases[] = {
      {TAB_DICTIONARY, DICTIONARY_LIST, "Return", u"Edit a word"},
      {TAB_DICTIONARY, DICTIONARY_LIST, "KP_Enter", u"Edit a word"},
      {TAB_AUTOCORRECT, AUTOCORRECT_LIST, "Return", u"Edit an autocorrect word"},
      {TAB_AUTOCORRECT, AUTOCORRECT_LIST, "KP_Enter", u"Edit an autocorrect word"},
  };
  show(TAB_DICTIONARY, {u"cat", u"dog", u"emu"});
  show(TAB_AUTOCORRECT, autocorrect_pairs(3));
  for (const key_case& c : cases) {
    // The tab is switched as a queued step, so it happens in order with the real clicks and key
    // presses.
    gui_test::run([c] { gadget_set_state(MAIN_TAB_PANEL, c.tab); }, "show the tab");
    gui_test::x_click_row(c.list, 1);
    // Waiting for the selection before the key makes the key act on row 1 and not on a stale
    // selection.
    gui_test::wait_until([c] { return paged_list_document(*running_kinds().of_tab(c.tab)).selected() == 1; }, "row 1 selected");
    gui_test::x_keys(MAIN_WINDOW, {c.key});
    gui_test::wait_window(EDITOR_WINDOW);
    gui_test::run([c] { EXPECT_EQ(window_get_title(EDITOR_WINDOW), c.title) << c.key; }, "the editor's title");
    gui_test::x_keys(EDITOR_WINDOW, {"Escape"});
    gui_test::wait_window_closed(EDITOR_WINDOW);
  }
  run_loop();
}

TEST_F(RealInputTest, ReturnWithTheFocusOffTheListEditsNothing) {
  show(TAB_AUTOCORRECT, autocorrect_pairs(3));
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  gui_test::x_click_row(AUTOCORRECT_LIST, 1);
  gui_test::wait_until([this] { return ws_.autocorrect.list.selected() == 1; }, "row 1 selected");
  // Moving the focus to the Go-top button means Return reaches a gadget other than the list.
  gui_test::focus(AUTOCORRECT_GO_TOP);
  gui_test::x_keys(MAIN_WINDOW, {"Return"});
  // settle lets any editor the key might have opened appear before the check.
  settle();
  gui_test::run([] { EXPECT_FALSE(window_exists(EDITOR_WINDOW)); }, "no editor");
  run_loop();
}

// Whatever the focus did before, a click on a tab header leaves the list's
// selection as it was: none stays none, one off the page stays.
TEST_F(RealInputTest, AClickOnATabHeaderSelectsNothing) {
  show(TAB_DICTIONARY, {u"cat", u"dog", u"emu"});
  // 40 entries is more than one page, so entry 31 can be selected off the page further down.
  show(TAB_AUTOCORRECT, autocorrect_pairs(40));
  // The focus in the Dictionary tab's list, so that the switch moves it into
  // the Autocorrect tab.
  gui_test::x_click_row(DICTIONARY_LIST, 0);
  gui_test::wait_until([] { return dictionary().list.selected() == 0; }, "a dictionary row selected");
  gui_test::x_click_tab(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  gui_test::wait_until([] { return gadget_get_state(MAIN_TAB_PANEL) == TAB_AUTOCORRECT; }, "the tab is shown");
  settle();
  gui_test::run([this] {
    // -1 means no selection in both the document and the gadget. The status label then shows only
    // the entry count.
    EXPECT_EQ(ws_.autocorrect.list.selected(), -1);
    EXPECT_EQ(gadget_get_state(AUTOCORRECT_LIST), -1);
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_STATUS_LABEL), u"# Autocorrects:40");
  }, "nothing selected");

  // An entry scrolled off the page stays selected over a round trip.
  gui_test::run([] { show_paged_list_position(running_kinds().autocorrect, 30, 0); }, "select entry 31 off the page");
  gui_test::x_click_tab(MAIN_TAB_PANEL, TAB_DICTIONARY);
  gui_test::wait_until([] { return gadget_get_state(MAIN_TAB_PANEL) == TAB_DICTIONARY; }, "back on the dictionary");
  // A new dictionary click puts the focus back in the Dictionary list before the second switch.
  gui_test::x_click_row(DICTIONARY_LIST, 1);
  gui_test::wait_until([] { return dictionary().list.selected() == 1; }, "another dictionary row");
  gui_test::x_click_tab(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  gui_test::wait_until([] { return gadget_get_state(MAIN_TAB_PANEL) == TAB_AUTOCORRECT; }, "the tab is shown");
  settle();
  gui_test::run([this] {
    EXPECT_EQ(ws_.autocorrect.list.selected(), 30);
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_STATUS_LABEL), u"Autocorrect: [31/40]");
  }, "the selection off the page stays");
  run_loop();
}

TEST_F(RealInputTest, TabAndShiftTabMoveBetweenTheAutocorrectEditorsFields) {
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOCORRECT);
  gui_test::x_click_gadget(AUTOCORRECT_ADD);
  gui_test::wait_window(EDITOR_WINDOW);
  gui_test::x_type(EDITOR_WINDOW, "teh");
  // Tab moves the focus from the wrong-word field to the correction field, so the next typing goes
  // there.
  gui_test::x_keys(EDITOR_WINDOW, {"Tab"});
  gui_test::x_type(EDITOR_WINDOW, "the");
  gui_test::wait_gadget_text(CORRECT_FIELD, u"the");
  // Shift+Tab returns to the first field and End puts the cursor after teh, so n is appended and
  // the field reads tehn.
  gui_test::x_keys(EDITOR_WINDOW, {"shift+Tab", "End"});
  gui_test::x_type(EDITOR_WINDOW, "n");
  gui_test::wait_gadget_text(INCORRECT_FIELD, u"tehn");
  // Return accepts the editor, which adds the pair to the list.
  gui_test::x_keys(EDITOR_WINDOW, {"Return"});
  gui_test::wait_window_closed(EDITOR_WINDOW);
  run_loop();
  // The list holds one entry that joins the two fields with a newline.
  EXPECT_EQ(ws_.autocorrect.list.entries(), (std::vector<text_t>{u"tehn\nthe"}));
}

TEST_F(RealInputTest, ReturnInTheExitQuestionKeepsTheProgramRunning) {
  // Reporting the dictionary as changed makes closing the main window ask before exiting.
  ws_.commands.kinds.dictionary.changed = [] { return true; };
  gui_test::close_window(MAIN_WINDOW);
  // Return answers the question's default button. The program must still be running afterwards,
  // which shows that the default is No.
  gui_test::x_message_box_keys({"Return"});
  settle();
  gui_test::run([] { EXPECT_FALSE(main_loop_exit_requested()); }, "still running");
  gui_test::close_window(MAIN_WINDOW);
  // The second close is answered Yes, which ends the loop run below.
  gui_test::answer_message_box(MB_ANSWER_YES);
  run_main_loop(running_window());
  gui_test::finish();
  ASSERT_EQ(gui_test::requesters().size(), 2u);
  EXPECT_EQ(gui_test::requester(0).default_answer, MB_ANSWER_NO);
  EXPECT_EQ(gui_test::requester(0).text,
            u"The following files have been changed:\n  \u2014 Dictionary\n\nReally exit?");
}

// Every question whose Yes throws work away offers No as its default button.
TEST_F(RealInputTest, DiscardQuestionsDefaultToNo) {
  struct question_case {
    int tab, gadget;
    const char16_t* text;
  };
  const question_case cases[] = {
      {TAB_DICTIONARY, TOOLBAR_OPEN, u"The Dictionary has been changed.\n\nContinue?"},
      {TAB_THESAURUS, TOOLBAR_OPEN, u"The Thesaurus has been changed.\n\nContinue?"},
      {TAB_AUTOCORRECT, TOOLBAR_OPEN, u"The Autocorrect List has been changed.\n\nContinue?"},
      {TAB_DICTIONARY, DICTIONARY_ERASE, u"The Dictionary has been changed.\n\nContinue?"},
      {TAB_AUTOCORRECT, AUTOCORRECT_ERASE, u"The Autocorrect List has been changed.\n\nContinue?"},
      {TAB_DICTIONARY, AFF_CLEAR, u"The .AFF has contents.\n\nContinue?"},
      {TAB_HYPHENATION, HYPHENATION_CLEAR, u"The Hyphenation has been changed.\n\nContinue?"},
  };
  // Every kind of document is given content or marked changed, so each command in the cases asks
  // before throwing that work away.
  show(TAB_DICTIONARY, {u"cat"});
  show(TAB_AUTOCORRECT, autocorrect_pairs(1));
  ws_.thesaurus.list.replace_all({u"cat|1\n(noun)|feline"}, u"");
  dictionary().list.mark_changed();
  ws_.thesaurus.list.mark_changed();
  ws_.autocorrect.list.mark_changed();
  // AFF_CLEAR asks only when the .aff editor has contents.
  gadget_set_text(AFF_EDITOR, u"SET UTF-8\n");
  gadget_set_state(MAIN_TAB_PANEL, TAB_HYPHENATION);
  // Typing into the hyphenation editor is what makes the Hyphenation count as changed.
  gui_test::type_text(HYPHENATION_EDITOR, u"a1b\n");
  for (const question_case& c : cases) {
    gui_test::run([c] { gadget_set_state(MAIN_TAB_PANEL, c.tab); }, "show the tab");
    gui_test::click(c.gadget);
    // The real key: Return answers the default button.
    gui_test::press_message_box_key(KEY_RETURN);
    settle();
  }
  // The .aff text surviving AFF_CLEAR confirms that Return answered No.
  gui_test::run([] { EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET UTF-8\n"); }, "the .aff text is kept");
  run_loop();
  ASSERT_EQ(gui_test::requesters().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(gui_test::requester(i).text, cases[i].text);
    EXPECT_EQ(gui_test::requester(i).default_answer, MB_ANSWER_NO) << i;
  }
  // The counts show that neither erase ran.
  EXPECT_EQ(dictionary().list.count(), 1);
  EXPECT_EQ(ws_.autocorrect.list.count(), 1);
  // Empties the thesaurus list filled above.
  ws_.thesaurus.list.replace_all({}, u"");
}

// Every question before a save replaces a file offers No as its default
// button, so Return typed with real keys keeps the file, as Escape does:
// the Save As of each kind of document, the tools' exports, and the
// question of a hyphenation text without patterns over a file with some.
TEST_F(RealInputTest, OverwriteQuestionsDefaultToNoAndReturnKeepsTheFile) {
  // This is the question shared by every case except the hyphenation Save, which asks its own.
  const text_t overwrite = u"File already exists! Overwrite it?";
  struct overwrite_case {
    const char* what;
    int tab, menu;
    std::string file;  // exists, "keep me", before the command
    bool chosen;       // named in the save requester (else the document's own file)
    std::function<void(workspace&, const std::string& path)> prepare;
    text_t question;
  };
  // A one-word dictionary whose .aff defines suffix A. The Save As case and the wordlist
  // extraction case both use it.
  const auto dictionary_of_a_word = [](workspace& ws, const std::string&) {
    ws.dictionary.list.replace_all({u"walk/A"}, u"");
    ws.dictionary.set_aff_text(u"SET UTF-8\nSFX A Y 1\nSFX A 0 s .\n");
  };
  const std::string dir = folder_;
  const overwrite_case cases[] = {
      {"Save As of a dictionary whose .aff is not there", TAB_DICTIONARY, MENU_SAVE_AS, "only.dic", true,
       dictionary_of_a_word, overwrite},
      {"Save As of an Autocorrect List", TAB_AUTOCORRECT, MENU_SAVE_AS, "list.xml", true,
       [](workspace&, const std::string&) { show(TAB_AUTOCORRECT, autocorrect_pairs(2)); }, overwrite},
      {"Save As of a hyphenation", TAB_HYPHENATION, MENU_SAVE_AS, "hyph.dic", true,
       [](workspace&, const std::string&) { gadget_set_text(HYPHENATION_EDITOR, u"UTF-8\na1b\n"); }, overwrite},
      {"Extract wordlist (dictionary tool)", TAB_DICTIONARY, MENU_EXTRACT_ALL_TXT, "words.txt", true,
       dictionary_of_a_word, overwrite},
      {"Extract Autocorrect List (editor tool)", TAB_AUTOCORRECT, MENU_EXTRACT_AUTOCORRECTS, "pairs.txt", true,
       [](workspace&, const std::string&) { show(TAB_AUTOCORRECT, autocorrect_pairs(2)); }, overwrite},
      {"POS extraction (LanguageTool tool)", TAB_LANGUAGETOOL, MENU_POS_ADDED, "poses.txt", true,
       [](workspace& ws, const std::string&) {
         ws.dictionary.list.replace_all({u"Lisboa/p\n[CAT=np,SEM=cid,G=f,N=s]"}, u"");
         ws.dictionary.set_aff_text(u"SET UTF-8\n");
         ws.pos_rules.language = 1;
       },
       overwrite},
      {"Save of a text without patterns over patterns", TAB_HYPHENATION, MENU_SAVE, "patterns.dic", false,
       [](workspace& ws, const std::string& path) {
         // The file on disk holds the pattern a1b while the editor holds only the UTF-8 header.
         // Saving would lose the patterns, so the special question is asked in place of the
         // overwrite one.
         write_file(path, "UTF-8\na1b\n");
         ws.hyphenation.path = from_utf8(path);
         gadget_set_text(HYPHENATION_EDITOR, u"UTF-8\n");
       },
       u"The text holds no patterns, but the file has some:\n" + from_utf8(dir + "patterns.dic") +
           u"\n\nReplace the file with the text anyway?"},
  };
  for (const overwrite_case& c : cases) {
    const std::string path = folder_ + c.file;
    // Every target starts as keep me. For the Save case, prepare then rewrites it with patterns.
    write_file(path, "keep me");
    gui_test::run([this, &c, path] {
      c.prepare(ws_, path);
      gadget_set_state(MAIN_TAB_PANEL, c.tab);
    }, std::string("ready: ") + c.what);
    // A chosen file must still read keep me. The Save case's file must still hold the patterns
    // prepare wrote.
    const std::string kept = c.chosen ? "keep me" : "UTF-8\na1b\n";
    gui_test::choose_menu_item(c.menu);
    // Only commands that ask for a path get a file dialog answer; the Save case writes to the
    // document's own file.
    if (c.chosen) gui_test::answer_file_dialog(from_utf8(path));
    // Return, typed as real keys on the message box, picks the default button.
    gui_test::x_message_box_keys({"Return"});
    settle();
    gui_test::run([&c, path, kept] {
      EXPECT_EQ(read_file(path), kept) << c.what;
      // The status Aborted confirms the command was cancelled and not completed some other way.
      EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Aborted.") << c.what;
    }, std::string("kept: ") + c.what);
  }
  run_loop();
  // File dialogs are recorded as requesters too, so only message boxes are matched against the
  // cases, one for each case.
  std::vector<gui_test::requester_record> asked;
  for (const gui_test::requester_record& r : gui_test::requesters())
    if (r.kind == gui_test::REQUESTER_MESSAGE_BOX) asked.push_back(r);
  ASSERT_EQ(asked.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(asked[i].text, cases[i].question);
    EXPECT_EQ(asked[i].default_answer, MB_ANSWER_NO);
  }
}

}  // namespace
