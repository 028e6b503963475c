// The Autocorrect and AutoText tabs driven like a user: opening, paging,
// ticking, deleting, undoing, the entry editor and saving; the AutoText
// collection and its entries' texts.
#include "tests/app/main_loop_barrier.h"
#include "tests/editors/autocorrect_gui_support.h"

#include "app/main_window.h"
#include "editors/autocorrect/autocorrect_editor.h"
#include "editors/autocorrect/autocorrect_editor_window.h"
#include "editors/autocorrect/autocorrect_files_ui.h"
#include "editors/autocorrect/autotext_file.h"
#include "editors/autocorrect/block_list_file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/list_view_ui.h"
#include "kit/recent_files_ui.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace autocorrect_editor_ids;
using shell_test::read_file;
using shell_test::settle;
using shell_test::write_file;

namespace {

// The UTF-8 byte-order mark; in these tests a file that starts with it and with kHeader opens with
// no question asked, while the files below that lack it first get the encoding question.
const std::string kBom = "\xEF\xBB\xBF";
// The header line of a saved list; the check after the save in the first test expects it back byte
// for byte, followed by one newline.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> <block-list:block-list "
    "xmlns:block-list=\"http://openoffice.org/2001/block-list\">";

// One pair as a line of the block-list form, with incorrect in abbreviated-name and correct in
// name. Both are pasted in as given, so callers pass text that is already escaped, and the same
// helper builds the lines searched for in a saved file.
std::string block(const std::string& incorrect, const std::string& correct) {
  return "  <block-list:block block-list:abbreviated-name=\"" + incorrect + "\" block-list:name=\"" + correct + "\"/>\n";
}

// 15 pairs w0 .. w14 -> W0 .. W14; pair 1 holds escaped texts.
std::string fifteen_pairs() {
  // The mark, the header and a newline come first, so loading this file asks nothing.
  std::string file = kBom + kHeader + "\n";
  for (int i = 0; i < 15; ++i) {
    const std::string n = std::to_string(i);
    // Index 1 gets escaped texts, so the loaded list must unescape them: entry 1 becomes R&D, a
    // newline, then the quoted word and one character above U+FFFF. Every other index i gives wi
    // and Wi.
    file += i == 1 ? block("R&amp;D", "&quot;research&quot; &#x1F600;") : block("w" + n, "W" + n);
  }
  // The closing tag plus its newline is 25 bytes, the length the saved-file check cuts from the
  // end.
  return file + "</block-list:block-list>\n";
}

// Adds file() to the shared fixture, which starts on the Autocorrect tab with an empty list.
class AutocorrectTabTest : public autocorrect_test::AutocorrectTabFixture {
 protected:
  // Writes the bytes under folder_ and returns the full path, so a test can both open the file and
  // compare that path with doc().path().
  std::string file(const std::string& name, const std::string& bytes) {
    write_file(folder_ + name, bytes);
    return folder_ + name;
  }
};

// The road of one request on tab 3: File > Open, tick on the second page,
// Delete Selected, Undo, Add and Edit in the editor, Save.
TEST_F(AutocorrectTabTest, OpenTickDeleteUndoAddEditSave) {
  const std::string path = file("DocumentList.xml", fifteen_pairs());
  // The menu item opens a file dialog and the queued answer fills it in; settle lets the load
  // finish before the checks run.
  gui_test::choose_menu_item(MENU_OPEN);
  gui_test::answer_file_dialog(from_utf8(path));
  settle();
  // Steps passed to gui_test::run execute later, inside the loop. path is captured by reference
  // and lives until run_loop returns in this same test.
  gui_test::run([&] {
    ASSERT_EQ(doc().count(), 15);
    EXPECT_EQ(doc().entry(1), u"R&D\n\"research\" \U0001F600");
    EXPECT_EQ(doc().path(), from_utf8(path));
    EXPECT_EQ(status().substr(0, 9), u"OK. (xml:");
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_STATUS_LABEL), u"# Autocorrects:15");
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_FILE_LABEL), u"DocumentList.xml");
    EXPECT_EQ(recent_file_of_tab(running_kinds().autocorrect, 1), from_utf8(path));
    // The scroll range ends at count minus one: 15 pairs give 14, and after one more is added, 16
    // give 15.
    EXPECT_EQ(gadget_get_attribute(AUTOCORRECT_SCROLL, ATTR_MAXIMUM), 14);
    // Only 13 rows are filled for 15 pairs, so the list holds one page of the document rather than
    // all of it.
    EXPECT_EQ(gadget_count_items(AUTOCORRECT_LIST), 13);
    EXPECT_EQ(gadget_get_item_text(AUTOCORRECT_LIST, 1, 1), u"R&D");
    // Column 1 (incorrect) is drawn with text colour 255 and column 2 (correct) with 39168; the
    // entry editor uses the same two values for its two fields.
    EXPECT_EQ(gadget_get_item_color(AUTOCORRECT_LIST, 1, COLOR_TEXT, 1), 255);
    EXPECT_EQ(gadget_get_item_color(AUTOCORRECT_LIST, 1, COLOR_TEXT, 2), 39168);
  }, "loaded");
  gui_test::focus(AUTOCORRECT_LIST);
  // Page Down moves the view to the second page, so the rows 0 and 1 ticked next are not entries 0
  // and 1 of the document.
  gui_test::press_key(MAIN_WINDOW, KEY_PAGE_DOWN);
  gui_test::toggle_row_check(AUTOCORRECT_LIST, 0);
  gui_test::toggle_row_check(AUTOCORRECT_LIST, 1);
  // The context menu opens on a ticked row. After the Yes, Delete Selected removes every ticked
  // pair, so 15 becomes 13.
  gui_test::right_click_row(AUTOCORRECT_LIST, 1);
  gui_test::choose_menu_item(POPUP_DELETE_SELECTED);
  gui_test::answer_message_box(MB_ANSWER_YES);
  settle();
  gui_test::run([this] {
    EXPECT_EQ(doc().count(), 13);
    EXPECT_TRUE(doc().changed());
    // The changed mark shows a filled circle while there are unsaved edits, and the save empties
    // it again.
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_CHANGED_MARK), u"\u25cf");
  }, "deleted");
  // One Undo brings back both deleted pairs, because the deletion was a single step.
  gui_test::click(AUTOCORRECT_UNDO);
  settle();
  gui_test::run([this] { EXPECT_EQ(doc().count(), 15); }, "undone");

  // Add opens the editor window, whose title names the mode; OK appends the pair at the end, as
  // index 15.
  gui_test::click(AUTOCORRECT_ADD);
  gui_test::wait_window(WINDOW);
  gui_test::run([] { EXPECT_EQ(window_get_title(WINDOW), u"Add an autocorrect word"); }, "add title");
  gui_test::type_text(INCORRECT_FIELD, u"teh");
  // Quotes, the ampersand and the angle brackets stay as typed in memory; they are escaped only
  // when the file is written.
  gui_test::type_text(CORRECT_FIELD, u"the \"x\" & <y>");
  gui_test::click(OK);
  gui_test::wait_window_closed(WINDOW);
  settle();
  gui_test::run([this] {
    EXPECT_EQ(doc().count(), 16);
    EXPECT_EQ(doc().entry(15), u"teh\nthe \"x\" & <y>");
    EXPECT_EQ(gadget_get_attribute(AUTOCORRECT_SCROLL, ATTR_MAXIMUM), 15);
  }, "added");

  // Edit the pair on the first row: the swap button turns it around.
  gui_test::run([] { show_paged_list_position(running_kinds().autocorrect, 0, 0); }, "top");
  settle();  // the refilled list is back on its view
  // A double click on row 0 opens the editor in edit mode, filled with that pair's texts.
  gui_test::double_click_row(AUTOCORRECT_LIST, 0);
  gui_test::wait_window(WINDOW);
  gui_test::run([] {
    EXPECT_EQ(window_get_title(WINDOW), u"Edit an autocorrect word");
    EXPECT_EQ(gadget_get_text(INCORRECT_FIELD), u"w0");
    EXPECT_EQ(gadget_get_text(CORRECT_FIELD), u"W0");
    EXPECT_EQ(gadget_get_color(INCORRECT_FIELD, COLOR_TEXT), 255);
    EXPECT_EQ(gadget_get_color(CORRECT_FIELD, COLOR_TEXT), 39168);
  }, "edit fields");
  // Swap exchanges the two fields and Return confirms, so w0 -> W0 becomes W0 -> w0, and the
  // change can be undone.
  gui_test::click(SWAP);
  gui_test::press_key(WINDOW, KEY_RETURN);
  gui_test::wait_window_closed(WINDOW);
  settle();
  gui_test::run([this] {
    EXPECT_EQ(doc().entry(0), u"W0\nw0");
    EXPECT_EQ(gadget_get_item_text(AUTOCORRECT_LIST, 0, 1), u"W0");
    EXPECT_TRUE(doc().can_undo());
  }, "swapped");

  // Save writes to the loaded path without a dialog, then clears the changed flag and the mark.
  gui_test::choose_menu_item(MENU_SAVE);
  settle();
  gui_test::run([this] {
    EXPECT_FALSE(doc().changed());
    EXPECT_EQ(status().substr(0, 9), u"OK. (xml:");
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_CHANGED_MARK), u"");
  }, "saved");
  // Closing the main window lets the loop run out; the checks below read what the save left on
  // disk.
  run_loop();

  const std::string saved = read_file(path);
  // The saved file starts with the same mark, header and newline as the file that was opened.
  EXPECT_EQ(saved.substr(0, kBom.size() + kHeader.size() + 1), kBom + kHeader + "\n");
  EXPECT_NE(saved.find(block("W0", "w0")), std::string::npos);
  // The ampersand and the quotes are escaped again, but the character that was a numeric reference
  // is written as raw bytes.
  EXPECT_NE(saved.find(block("R&amp;D", "&quot;research&quot; \xf0\x9f\x98\x80")), std::string::npos);
  // Typed text is escaped on save: each quote, the ampersand and both angle brackets become
  // entities.
  EXPECT_NE(saved.find(block("teh", "the &quot;x&quot; &amp; &lt;y&gt;")), std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 25), "</block-list:block-list>\n");
}

// A file in the office suites' form loads after the import question; a
// refused import, or a value the list cannot hold, keeps the open list, its
// path and labels.
TEST_F(AutocorrectTabTest, OfficeListsLoadAndRefusedImportsKeepTheOpenList) {
  // Every refused attempt below must leave this list in place.
  const std::string good = file("good.xml", fifteen_pairs());
  std::string one_line = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<block-list:block-list>";
  for (int i = 0; i < 3; ++i)
    one_line += "<block-list:block block-list:abbreviated-name=\"a" + std::to_string(i) + "\" block-list:name=\"b\"/>";
  const std::string office = file("office.xml", one_line + "</block-list:block-list>");
  const std::string broken =
      file("broken.xml", one_line + "<block-list:block block-list:abbreviated-name=\"x\" block-list:name=\"1&#10;2\"/>");
  // Pairs with no root element.
  const std::string plain = file("plain.xml", "<?xml version=\"1.0\"?>\n" + block("a", "b") + block("c", "d"));
  // This load is called directly rather than through the menu. No box is queued because the file
  // has the mark and the header.
  load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(good));
  ASSERT_EQ(doc().count(), 15);

  // answers holds the replies to the boxes that follow the encoding question; count_after is the
  // list size once the attempt ends.
  struct attempt {
    std::string path;
    std::vector<int> answers;  // in the order the boxes come
    int64_t count_after;
  };
  // For broken, Yes to the import and OK to the line-break error; for the first plain, No to the
  // import. The office file and the second plain are each loaded with Yes. The order matters,
  // because the last load sets the path checked at the end.
  const attempt attempts[] = {
      {broken, {MB_ANSWER_YES, MB_ANSWER_OK}, 15},
      {plain, {MB_ANSWER_NO}, 15},
      {office, {MB_ANSWER_YES}, 3},
      {plain, {MB_ANSWER_YES}, 2},
  };
  for (const attempt& a : attempts) {
    SCOPED_TRACE(a.path);
    // No file has a byte-order mark: the encoding question comes first.
    gui_test::answer_message_box(MB_ANSWER_YES);
    for (int answer : a.answers) gui_test::answer_message_box(answer);
    load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(a.path));
    gui_test::finish();
    EXPECT_EQ(doc().count(), a.count_after);
    // Both refused cases end with the status Aborted. and keep good.xml as the path and the file
    // label.
    if (a.count_after == 15) {
      EXPECT_EQ(status(), u"Aborted.");
      EXPECT_EQ(doc().path(), from_utf8(good));
      EXPECT_EQ(gadget_get_text(AUTOCORRECT_FILE_LABEL), u"good.xml");
    }
    if (a.path == office) {
      EXPECT_EQ(doc().entries(), (std::vector<text_t>{u"a0\nb", u"a1\nb", u"a2\nb"}));
      EXPECT_EQ(gadget_get_text(AUTOCORRECT_FILE_LABEL), u"office.xml");
    }
  }
  // The boxes of the whole test, in order: 0 is the first encoding question, 1 the import question
  // for broken.xml, and 2 its line-break error.
  const std::vector<gui_test::requester_record>& boxes = gui_test::requesters();
  ASSERT_GE(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text.substr(0, 46), u"The first line of an Autocorrect List must be:");
  EXPECT_EQ(boxes[1].flags, MB_YES_NO | MB_ICON_WARNING);
  EXPECT_EQ(boxes[2].text,
            u"The pair \"x\" on line 2 holds a line break, which an autocorrect entry cannot keep.\nNothing was loaded.");
  // The last attempt loaded plain.xml, so the path now points to it.
  EXPECT_EQ(doc().path(), from_utf8(plain));
}

// Only Yes discards unsaved changes; a box closed without an answer keeps them.
TEST_F(AutocorrectTabTest, TheChangedQuestionGoesOnOnlyForYes) {
  const std::string first = file("first.xml", fifteen_pairs());
  const std::string second = file("second.xml", kBom + kHeader + "\n" + block("a", "b"));
  load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(first));
  // The changed flag is what makes each load below ask first.
  doc().mark_changed();
  // second.xml starts with the mark and the header, so the changed question is its only box and
  // one answer is queued per attempt. No and a closed box both keep the 15 pairs; Yes loads the
  // single pair.
  for (int answer : {MB_ANSWER_NO, MB_ANSWER_CLOSED, MB_ANSWER_YES}) {
    SCOPED_TRACE(answer);
    gui_test::answer_message_box(answer);
    load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(second));
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().text, u"The Autocorrect List has been changed.\n\nContinue?");
    EXPECT_EQ(doc().count(), answer == MB_ANSWER_YES ? 1 : 15);
  }
  // The load after the Yes replaced the list with the file's contents, so the flag is clear again.
  EXPECT_FALSE(doc().changed());
}

// The recent-files menu and the toolbar's reopen button load through the
// same loader, on the tab's own list of files.
TEST_F(AutocorrectTabTest, RecentFilesAndReopenLoadTheTabsFiles) {
  const std::string first = file("first.xml", kBom + kHeader + "\n" + block("a", "b"));
  const std::string second = file("second.xml", kBom + kHeader + "\n" + block("c", "d") + block("e", "f"));
  load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(first));
  load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(second));
  // The newest load takes position 1, so first.xml has moved to position 2.
  ASSERT_EQ(recent_file_of_tab(running_kinds().autocorrect, 2), from_utf8(first));
  // MENU_RECENT_FIRST + 1 is the second recent entry, which is first.xml; loading it moves it back
  // to position 1.
  gui_test::choose_menu_item(MENU_RECENT_FIRST + 1);
  settle();
  gui_test::run([&] {
    EXPECT_EQ(doc().path(), from_utf8(first));
    EXPECT_EQ(doc().count(), 1);
    EXPECT_EQ(recent_file_of_tab(running_kinds().autocorrect, 1), from_utf8(first));
    // An in-memory edit that only the reopen below undoes, by reading the file again.
    doc().set_entry(0, u"x\ny");
  }, "second entry of the recent files");
  // The reopen button reloads doc().path() from disk, which brings back the pair a, b.
  gui_test::click(TOOLBAR_OPEN_REFRESH);
  settle();
  gui_test::run([this] { EXPECT_EQ(doc().entry(0), u"a\nb"); }, "reopened");
  run_loop();
}

// A save that cannot write keeps the old file, the changed flag and the path.
TEST_F(AutocorrectTabTest, AFailedSaveSaysSoAndKeepsTheChanges) {
  const std::string path = file("list.xml", fifteen_pairs());
  load_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, from_utf8(path));
  doc().mark_changed();
  // A folder with the target's name makes the write fail.
  std::filesystem::create_directories(folder_ + "taken.xml");  // a folder where the file would go
  // The queued dialog answer points the save at that folder, and OK dismisses the error box.
  gui_test::answer_file_dialog(from_utf8(folder_ + "taken.xml"));
  gui_test::answer_message_box(MB_ANSWER_OK);
  save_autocorrect_list(ws_.autocorrect, ws_.commands.kinds.autocorrect, ws_.prefs, 0, 1);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().title, u"Error!");
  // The error text names the path that could not be written.
  EXPECT_NE(gui_test::last_requester().text.find(from_utf8(folder_ + "taken.xml")), text_t::npos);
  EXPECT_EQ(status(), u"Aborted.");
  EXPECT_TRUE(doc().changed());
  EXPECT_EQ(doc().path(), from_utf8(path));
  // The old file is unchanged byte for byte, and the path does not move to the failed name.
  EXPECT_EQ(read_file(path), fifteen_pairs());
}

// Each bad pair gets a warning and puts the focus on the field to fix, while the editor stays
// open.
TEST_F(AutocorrectTabTest, EditorRefusesBadPairsAndKeepsItsTexts) {
  // One pair is already present, and it must be unchanged after the editor is left with Escape.
  doc().replace_all({u"teh\nthe"}, u"");
  struct refusal {
    const char16_t* incorrect;
    const char16_t* correct;
    const char16_t* message;
    int focus;
  };
  // A lone space counts as no text, a double space inside a word or a trailing space is invalid,
  // and equal texts are refused.
  const refusal refusals[] = {
      {u" ", u"the", u"No incorrect word text.", INCORRECT_FIELD},
      {u"t  eh", u"the", u"Invalid spaces in incorrect word.", INCORRECT_FIELD},
      {u"teh", u"", u"No correct word text.", CORRECT_FIELD},
      {u"teh", u"the ", u"Invalid spaces in correct word.", CORRECT_FIELD},
      {u"teh", u"teh", u"Incorrect matches correct.", CORRECT_FIELD},
  };
  // Queued before the editor exists: edit_autocorrect_word below opens it, and the steps run
  // inside its loop.
  gui_test::wait_window(WINDOW);
  for (const refusal& r : refusals) {
    gui_test::replace_text(INCORRECT_FIELD, r.incorrect);
    gui_test::replace_text(CORRECT_FIELD, r.correct);
    gui_test::click(OK);
    gui_test::answer_message_box(MB_ANSWER_OK);
    // Copied into a value for the predicate, which runs later.
    const int focus = r.focus;
    gui_test::wait_until([focus] { return gadget_get_focus() == focus; }, "focus on the field");
  }
  // After the last refusal both fields still hold teh, so a refused OK keeps the typed texts.
  gui_test::run([] { EXPECT_EQ(gadget_get_text(CORRECT_FIELD), u"teh"); }, "texts kept");
  // Escape closes the editor without adding anything.
  gui_test::press_key(WINDOW, KEY_ESCAPE);
  edit_autocorrect_word(ws_.autocorrect.list, entry_edit::add);
  gui_test::finish();
  // Exactly five boxes: one warning per refusal, in the same order.
  ASSERT_EQ(gui_test::requesters().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(gui_test::requester(i).text, refusals[i].message);
    EXPECT_EQ(gui_test::requester(i).title, u"Warning!");
  }
  // The list is untouched: still one pair, no change and nothing to undo.
  EXPECT_EQ(doc().count(), 1);
  EXPECT_FALSE(doc().changed());
  EXPECT_FALSE(doc().can_undo());
}

// Red while a space is misplaced; pasted line breaks and TABs never reach
// the entry (they would break the one-pair-per-line file).
TEST_F(AutocorrectTabTest, EditorFieldsTurnRedAndDropPastedLineBreaks) {
  doc().replace_all({u"teh\nthe"}, u"");
  gui_test::wait_window(WINDOW);
  // A space alone in the field turns its background to 255 and its text to 0.
  gui_test::type_text(INCORRECT_FIELD, u" ");
  gui_test::wait_until([] { return gadget_get_color(INCORRECT_FIELD, COLOR_BACKGROUND) == 255; }, "red");
  gui_test::run([] { EXPECT_EQ(gadget_get_color(INCORRECT_FIELD, COLOR_TEXT), 0); }, "black text");
  // Valid text restores the default background and a text colour of 255, the incorrect field's
  // usual colour.
  gui_test::replace_text(INCORRECT_FIELD, u"ab");
  gui_test::wait_until([] { return gadget_get_color(INCORRECT_FIELD, COLOR_BACKGROUND) == COLOR_DEFAULT; },
                       "default again");
  gui_test::run([] { EXPECT_EQ(gadget_get_color(INCORRECT_FIELD, COLOR_TEXT), 255); }, "red text again");
  // Clipboard text with a TAB, a CR LF and a LF between four letters.
  gui_test::run([] { clipboard_set_text(u"c\td\r\ne\nf"); }, "clipboard");
  gui_test::focus(CORRECT_FIELD);
  gui_test::press_key(WINDOW, key_ctrl('V'));
  // Waits until the paste has landed before pressing OK.
  gui_test::wait_until([] { return !gadget_get_text(CORRECT_FIELD).empty(); }, "pasted");
  gui_test::click(OK);
  edit_autocorrect_word(ws_.autocorrect.list, entry_edit::add);
  gui_test::finish();
  ASSERT_EQ(doc().count(), 2);
  const text_t added(doc().entry(1));
  // Neither TAB nor CR survives the paste, and the only newline left is the one after ab that
  // separates the two texts.
  EXPECT_EQ(added.substr(0, 3), u"ab\n");
  EXPECT_EQ(added.find_first_of(u"\t\r", 0), text_t::npos);
  EXPECT_EQ(added.find(u'\n', 3), text_t::npos);
}

TEST_F(AutocorrectTabTest, EditNeedsAPairAndDeleteCurrentShowsBothTexts) {
  // With an empty list the edit command refuses before any window opens.
  gui_test::answer_message_box(MB_ANSWER_OK);
  edit_autocorrect_word(ws_.autocorrect.list, entry_edit::edit);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, u"No autocorrect words found.");
  // Two pairs but no selection give a different refusal.
  doc().replace_all({u"teh\nthe", u"adn\nand"}, u"");
  gui_test::answer_message_box(MB_ANSWER_OK);
  edit_autocorrect_word(ws_.autocorrect.list, entry_edit::edit);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, u"No autocorrect word selected.");

  // Refreshes the view so that the rows exist and can be selected.
  doc().notify_count_changed();
  settle();
  gui_test::select_row(AUTOCORRECT_LIST, 1);
  gui_test::focus(AUTOCORRECT_LIST);
  // Delete on the focused list removes the selected row after the Yes; the question shows both
  // texts joined by a space.
  gui_test::press_key(MAIN_WINDOW, KEY_DELETE);
  gui_test::answer_message_box(MB_ANSWER_YES);
  settle();
  run_loop();
  EXPECT_EQ(gui_test::last_requester().text, u"Really delete autocorrect word?\n\"adn and\"");
  EXPECT_EQ(doc().entries(), std::vector<text_t>{u"teh\nthe"});
  EXPECT_TRUE(doc().can_undo());
}

// The marks buttons of the tab: an empty list refuses, marks are no change.
TEST_F(AutocorrectTabTest, SelectAllNoneAndInvertSetTheMarks) {
  // Queued while the list is still empty, so the OK answers the refusal box.
  gui_test::click(AUTOCORRECT_SELECT_ALL);
  gui_test::answer_message_box(MB_ANSWER_OK);
  settle();
  gui_test::run([this] {
    EXPECT_EQ(gui_test::last_requester().text, u"No autocorrect words found.");
    // Filled from inside a step so that the list is ready before the next click.
    doc().replace_all({u"a\nb", u"c\nd", u"e\nf"}, u"");
  }, "refused on an empty list");
  settle();
  gui_test::click(AUTOCORRECT_SELECT_ALL);
  settle();
  gui_test::run([this] {
    // All three ticked shows as All rather than as a number.
    EXPECT_EQ(doc().checked_count(), 3);
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_SELECTED_LABEL), u"Selected:All");
  }, "all");
  // None clears the ticks, a tick on row 1 gives 0,1,0, and Invert turns that into 1,0,1, so the
  // label counts 2.
  gui_test::click(AUTOCORRECT_SELECT_NONE);
  gui_test::toggle_row_check(AUTOCORRECT_LIST, 1);
  gui_test::click(AUTOCORRECT_INVERT);
  settle();
  gui_test::run([this] {
    EXPECT_EQ(doc().checked(), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(gadget_get_text(AUTOCORRECT_SELECTED_LABEL), u"Selected:2");
  }, "inverted");
  run_loop();
  // Ticks are marks, not edits: they set no changed flag and add no undo step.
  EXPECT_FALSE(doc().changed());
  EXPECT_FALSE(doc().can_undo());
}

TEST_F(AutocorrectTabTest, AutotextCollectionShowsEachEntrysText) {
  // A collection index: BC points at a package folder BCP that is never created, and DS points at
  // a folder DS that holds content.xml.
  const std::string index = file(
      "BlockList.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<block-list:block-list xmlns:block-list=\"http://openoffice.org/2001/block-list\">\n"
      " <block-list:block block-list:abbreviated-name=\"BC\" block-list:package-name=\"BCP\" "
      "block-list:name=\"Business Card\"/>\n"
      " <block-list:block block-list:abbreviated-name=\"DS\" block-list:package-name=\"DS\" "
      "block-list:name=\"Dear &amp; Sir\"/>\n"
      "</block-list:block-list>\n");
  std::filesystem::create_directories(folder_ + "DS");
  // Two paragraphs; the view shows each one followed by a newline.
  file("DS/content.xml", "<office:text><text:p>Dear Sir,</text:p><text:p>Yours</text:p></office:text>");
  // On the AutoText tab, File > Open loads a collection rather than a list.
  gadget_set_state(MAIN_TAB_PANEL, TAB_AUTOTEXT);
  gui_test::choose_menu_item(MENU_OPEN);
  gui_test::answer_file_dialog(from_utf8(index));
  settle();
  gui_test::run([] {
    ASSERT_EQ(gadget_count_items(AUTOTEXT_LIST), 2);
    // Column 0 numbers the rows from 1; column 2 holds the package name, and column 3 the name
    // with its entity unescaped.
    EXPECT_EQ(gadget_get_item_text(AUTOTEXT_LIST, 0, 0), u"1");
    EXPECT_EQ(gadget_get_item_text(AUTOTEXT_LIST, 0, 2), u"BCP");
    EXPECT_EQ(gadget_get_item_text(AUTOTEXT_LIST, 1, 3), u"Dear & Sir");
    EXPECT_EQ(gadget_get_item_color(AUTOTEXT_LIST, -1, COLOR_BACKGROUND, 0), 14670554);
    EXPECT_EQ(gadget_get_text(AUTOTEXT_STATUS_LABEL), u"# AutoTexts:2");
    EXPECT_EQ(gadget_get_text(AUTOTEXT_FILE_LABEL), u"BlockList.xml");
    EXPECT_EQ(status().substr(0, 19), u"OK. (BlockList.xml:");
  }, "loaded");
  // Selecting DS reads its content.xml into the view, and the rule labels show the package name
  // and the name, each after a colon.
  gui_test::select_row(AUTOTEXT_LIST, 1);
  gui_test::wait_gadget_text(AUTOTEXT_VIEW, u"Dear Sir,\nYours\n");
  gui_test::run([] {
    EXPECT_EQ(gadget_get_text(AUTOTEXT_RULE1_LABEL), u":DS");
    EXPECT_EQ(gadget_get_text(AUTOTEXT_RULE2_LABEL), u":Dear & Sir");
  }, "names shown");
  // BC has no package folder, so the view is emptied.
  gui_test::double_click_row(AUTOTEXT_LIST, 0);
  gui_test::wait_gadget_text(AUTOTEXT_VIEW, u"");
  run_loop();
  // The collection goes into the AutoText tab's own recent list.
  EXPECT_EQ(recent_file_of_tab(running_kinds().autotext, 1), from_utf8(index));

  // A rebuilt main window (new preferences) shows the collection again.
  ASSERT_TRUE(build_main_window(ws_.window));
  EXPECT_EQ(gadget_count_items(AUTOTEXT_LIST), 2);
  EXPECT_EQ(gadget_get_text(AUTOTEXT_STATUS_LABEL), u"# AutoTexts:2");
}

}  // namespace
