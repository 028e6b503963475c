// Opening, editing and saving a dictionary through the main window, with
// the file requesters and message boxes answered by the driver.
#include "tests/app/main_loop_barrier.h"
#include "tests/app/shell_gui_support.h"
#include "tests/test_support/held_job.h"

#include "common/file.h"
#include "dictionary/dic_file.h"
#include "dictionary/dictionary_commands_ui.h"
#include "dictionary/dictionary_files_ui.h"
#include "gui/gui.h"
#include "gui/text_cursor.h"
#include "kit/ids.h"
#include "kit/list_view_ui.h"
#include "kit/recent_files.h"
#include "kit/recent_files_ui.h"
#include "kit/undo_redo_ui.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using shell_test::read_file;
using shell_test::settle;
using shell_test::DictionaryListTest;
using shell_test::write_file;

namespace {

// Every file the program writes starts with this UTF-8 mark. The expected file contents below put
// it first.
const std::string kBom = "\xEF\xBB\xBF";
// CRLF line ends. The editor shows the text with plain newlines and without the mark, and a save
// writes it back with the mark and LF.
const std::string kAff = kBom + "SET UTF-8\r\nSFX S Y 1\r\nSFX S 0 s .\r\n";

// 30 words: word0 .. word29; word3 has tags, word4 a second TAB.
std::string thirty_words() {
  // The first line of a .dic is its entry count.
  std::string dic = "30\n";
  for (int i = 0; i < 30; ++i) {
    dic += "word" + std::to_string(i) + "/S";
    // In the document, the first TAB of a line becomes a newline and later TABs stay. A save turns
    // the newline back into a TAB.
    if (i == 3) dic += "\tpo:noun";
    if (i == 4) dic += "\tpo:verb\tis:x";
    dic += "\n";
  }
  return dic;
}

class DictionaryFilesTest : public DictionaryListTest {
 protected:
  // Writes name.aff and name.dic into folder_ and returns the .dic path, the one Open is given.
  std::string pair(const std::string& name, const std::string& dic, const std::string& aff = kAff) {
    write_file(folder_ + name + ".aff", aff);
    write_file(folder_ + name + ".dic", dic);
    return folder_ + name + ".dic";
  }
  // Only the text field of the main status bar, where the commands report "OK." or "Aborted.".
  static text_t status() { return status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT); }
};

// Open puts right a pair whose save stopped between its two files (a save
// whose .dic could not land and whose old .aff could not be put back leaves
// what a kill there leaves) and says in a box which pair is on disk; a
// recent-files log that cannot be written is reported, naming it.
TEST_F(DictionaryFilesTest, OpenSaysWhichPairAnInterruptedSaveLeftAndThatTheRecentLogFailed) {
  // The pair on disk holds "old". The save below tries to replace it with "new" and stops halfway.
  const std::string path = pair("gr", "1\nold\n");
  {
    list_document saved;
    saved.replace_all({u"new"}, from_utf8(path));
    headless_long_job_host host;
    // Per the later test's note, the injected faults hit the .dic's rename and the putting back of
    // the old .aff.
    file_inject_fault(file_fault::rename, 1, 2);
    EXPECT_EQ(save_dictionary_pair(from_utf8(path), saved, u"SET UTF-8\nNEW\n", host).status,
              dic_file_status::write_failed);
    file_clear_faults();
  }
  // Open, with one box answered: the last requester is that box.
  auto open_expecting_box = [&](const char16_t* title, std::function<text_t()> text, const char* what) {
    gui_test::choose_menu_item(MENU_OPEN);
    gui_test::answer_file_dialog(from_utf8(path));
    gui_test::answer_message_box(MB_ANSWER_OK);
    settle();
    gui_test::run([title, text] {
      EXPECT_EQ(gui_test::last_requester().title, title);
      EXPECT_EQ(gui_test::last_requester().text, text());
      EXPECT_EQ(doc().count(), 1);
      EXPECT_EQ(doc().entry(0), u"old");
    }, what);
  };
  open_expecting_box(u"Warning!", [&] {
    return u"A save of the dictionary was interrupted before it ended:\n" + from_utf8(path) +
           u"\n\nThe save is undone: the .dic and .aff files on disk are the pair as it was before that save.";
  }, "the old pair opened");
  gui_test::run([&] {
    // The old .aff is back in place. The save's leftover .aff.old and hidden .saving files read
    // back empty.
    EXPECT_EQ(read_file(folder_ + "gr.aff"), kAff);
    EXPECT_EQ(read_file(folder_ + "gr.aff.old"), "");
    EXPECT_EQ(read_file(folder_ + ".gr.dic.saving"), "");
  }, "the old .aff back");

  // The log's name taken by a folder: it cannot be written.
  const std::string log = to_utf8(recent_files_log_path());
  gui_test::run([&] {
    // A folder put at the log's path makes writing the recent-files log fail.
    std::filesystem::remove(log);
    EXPECT_TRUE(std::filesystem::create_directory(log));
  }, "the log blocked");
  open_expecting_box(u"Error!", [&] {
    // The failure text must name the log path.
    EXPECT_NE(recent_files_log_failure_text().find(from_utf8(log)), text_t::npos);
    return recent_files_log_failure_text();
  }, "the log's failure told");
  run_loop();
  // The folder is removed, so the log can be written again after this test.
  std::filesystem::remove(log);
}

// The questions about a pair's files come after an interrupted save of it
// is put right: the old .aff, without the UTF-8 mark, is back when the
// question about its encoding is asked (before, the new .aff with its mark
// was looked at, and the old one read without a question).
TEST_F(DictionaryFilesTest, OpenPutsAnInterruptedSaveRightBeforeAskingAboutTheFiles) {
  // A Latin-1 .aff without the UTF-8 mark. After the recovery, the encoding question must be about
  // this file, not about the new one the save wrote.
  const std::string old_aff = "SET ISO8859-1\nSFX S Y 1\nSFX S 0 s .\n";
  const std::string path = pair("la", "1\nold\n", old_aff);
  {
    list_document saved;
    saved.replace_all({u"new"}, from_utf8(path));
    headless_long_job_host host;
    file_inject_fault(file_fault::rename, 1, 2);  // the .dic's rename and the put-back
    EXPECT_EQ(save_dictionary_pair(from_utf8(path), saved, u"SET UTF-8\nNEW\n", host).status,
              dic_file_status::write_failed);
    file_clear_faults();
  }
  gui_test::choose_menu_item(MENU_OPEN);
  gui_test::answer_file_dialog(from_utf8(path));
  // OK answers the recovery's box, and Yes the encoding question that follows it.
  gui_test::answer_message_box(MB_ANSWER_OK);
  gui_test::answer_message_box(MB_ANSWER_YES);
  settle();
  gui_test::run([&] {
    EXPECT_EQ(doc().count(), 1);
    EXPECT_EQ(doc().entry(0), u"old");
    // The old .aff is back byte for byte; it was not rewritten with a mark.
    EXPECT_EQ(read_file(folder_ + "la.aff"), old_aff);
  }, "the old pair opened");
  run_loop();
  const std::vector<gui_test::requester_record>& asked = gui_test::requesters();
  // Order matters: the recovery box comes before the encoding question.
  ASSERT_EQ(asked.size(), 3u);  // the Open requester, the recovery's box, the question
  EXPECT_NE(to_utf8(asked[1].text).find("The save is undone"), std::string::npos);
  EXPECT_NE(to_utf8(asked[2].text).find("is not encoded in \"UTF-8-BOM\""), std::string::npos);
}

// The road of one request: File > Open, page, tick, Delete Selected, Undo,
// Redo, Save; the written pair is compared byte by byte.
TEST_F(DictionaryFilesTest, OpenPageTickDeleteUndoRedoSave) {
  const std::string path = pair("en", thirty_words());
  gui_test::choose_menu_item(MENU_OPEN);
  gui_test::answer_file_dialog(from_utf8(path));
  settle();
  gui_test::run([&] {
    EXPECT_EQ(doc().count(), 30);
    // The first TAB was turned into a newline on reading; the second TAB of word4 stays a TAB.
    EXPECT_EQ(doc().entry(3), u"word3/S\npo:noun");
    EXPECT_EQ(doc().entry(4), u"word4/S\npo:verb\tis:x");
    EXPECT_FALSE(doc().changed());
    EXPECT_EQ(doc().path(), from_utf8(path));
    // The editor text has no mark and no carriage returns, though the file has both.
    EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    EXPECT_EQ(status().substr(0, 9), u"OK. (aff:");
    EXPECT_NE(status().find(u")+(dic:"), text_t::npos);
    EXPECT_NE(status().find(u" \u231a"), text_t::npos);
    EXPECT_EQ(gadget_get_text(DICTIONARY_STATUS_LABEL), u"# Words:30");
    EXPECT_EQ(gadget_get_text(DICTIONARY_FILE_LABEL), u"en.dic");
    EXPECT_EQ(recent_file_of_tab(running_kinds().dictionary, 1), from_utf8(path));
    // 30 entries give a scroll maximum of 29.
    EXPECT_EQ(gadget_get_attribute(DICTIONARY_SCROLL, ATTR_MAXIMUM), 29);
    // One page shows 13 rows.
    EXPECT_EQ(gadget_count_items(DICTIONARY_LIST), 13);
    EXPECT_EQ(gadget_get_item_text(DICTIONARY_LIST, 3, 2), u"po:noun");
  }, "loaded");
  // Page down and tick two words of the second page.
  gui_test::focus(DICTIONARY_LIST);
  // Page Down moves the view by one page: first_row becomes 13. Rows 0 and 2 of the list are then
  // entries 13 and 15.
  gui_test::press_key(MAIN_WINDOW, KEY_PAGE_DOWN);
  gui_test::toggle_row_check(DICTIONARY_LIST, 0);
  gui_test::toggle_row_check(DICTIONARY_LIST, 2);
  settle();
  gui_test::run([] {
    EXPECT_EQ(doc().first_row(), 13);
    EXPECT_TRUE(doc().is_checked(13));
    EXPECT_TRUE(doc().is_checked(15));
    EXPECT_EQ(gadget_get_text(DICTIONARY_SELECTED_LABEL), u"Selected:2");
  }, "ticked");
  // The popup opens on a row. Delete Selected acts on the ticked entries, not on the row clicked.
  gui_test::right_click_row(DICTIONARY_LIST, 1);
  gui_test::choose_menu_item(POPUP_DELETE_SELECTED);
  gui_test::answer_message_box(MB_ANSWER_YES);
  settle();
  gui_test::run([] {
    EXPECT_EQ(doc().count(), 28);
    // word13 is gone, so word14 moves up to index 13.
    EXPECT_EQ(doc().entry(13), u"word14/S");
    EXPECT_TRUE(doc().changed());
    // Deleting the ticked entries leaves no ticks.
    EXPECT_EQ(doc().checked_count(), 0);
    EXPECT_EQ(gadget_get_attribute(DICTIONARY_SCROLL, ATTR_MAXIMUM), 27);
    EXPECT_EQ(gadget_get_attribute(HYPHENATION_SCROLL, ATTR_MAXIMUM), 27);
    EXPECT_EQ(gadget_get_text(DICTIONARY_CHANGED_MARK), u"\u25cf");
  }, "deleted");
  gui_test::click(DICTIONARY_UNDO);
  settle();
  gui_test::run([] {
    EXPECT_EQ(doc().count(), 30);
    // Undo restores the ticks and the scroll position along with the entries.
    EXPECT_TRUE(doc().is_checked(13));
    EXPECT_EQ(doc().checked_count(), 2);
    EXPECT_EQ(gadget_get_state(DICTIONARY_SCROLL), 13);
  }, "undone");
  gui_test::click(DICTIONARY_REDO);
  settle();
  gui_test::run([] { EXPECT_EQ(doc().count(), 28); }, "redone");
  // The document already has a path, so Save writes without a requester.
  gui_test::choose_menu_item(MENU_SAVE);
  settle();
  gui_test::run([] {
    EXPECT_FALSE(doc().changed());
    EXPECT_EQ(status().substr(0, 9), u"OK. (aff:");
    EXPECT_EQ(gadget_get_text(DICTIONARY_CHANGED_MARK), u"");
  }, "saved");
  run_loop();

  // Only the Open requester and the delete question were asked; the count shows Save added none.
  ASSERT_EQ(gui_test::requesters().size(), 2u);  // Save asks nothing
  EXPECT_EQ(gui_test::requester(0).title, u"Open Dictionary");
  ASSERT_EQ(gui_test::requester(0).filter_names.size(), 1u);
  EXPECT_EQ(gui_test::requester(0).filter_names[0], u"Dictionary (*.dic)");
  EXPECT_EQ(gui_test::requester(1).text, u"Really delete 2 dictionary words?");
  EXPECT_EQ(gui_test::requester(1).flags, MB_YES_NO | MB_ICON_WARNING);

  // The expected .dic: the mark, the new count 28, and every word except 13 and 15, with the tags
  // written back after TABs.
  std::string want = kBom + "28\n";
  for (int i = 0; i < 30; ++i) {
    if (i == 13 || i == 15) continue;
    want += "word" + std::to_string(i) + "/S";
    if (i == 3) want += "\tpo:noun";
    if (i == 4) want += "\tpo:verb\tis:x";
    want += "\n";
  }
  EXPECT_EQ(read_file(path), want);
  // The .aff is rewritten from the editor text with the mark and LF line ends.
  EXPECT_EQ(read_file(folder_ + "en.aff"), kBom + "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
}

TEST_F(DictionaryFilesTest, EditsOfTheAffTextAreSavedAndMarkTheDictionaryChanged) {
  const std::string path = pair("en", "1\nword\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(path));
  gui_test::focus(AFF_EDITOR);
  // Puts the cursor at the start of the text, so the typed text lands before the SET line.
  gui_test::run([] { gadget_set_cursor_position(AFF_EDITOR, 0); }, "cursor to the start");
  gui_test::type_text(AFF_EDITOR, u"#x");
  settle();
  // Typing in the .aff editor alone marks the dictionary changed.
  gui_test::run([] { EXPECT_TRUE(doc().changed()); }, "changed");
  gui_test::run([] { save_dictionary(dictionary(), running_kinds().dictionary, 1, 0); }, "save");
  run_loop();
  EXPECT_FALSE(doc().changed());
  // The saved .aff is the edited editor text.
  EXPECT_EQ(read_file(folder_ + "en.aff"), kBom + "#xSET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
}

TEST_F(DictionaryFilesTest, MissingFilesAreRefusedAndTheOpenDictionaryStays) {
  // A loaded two-word dictionary whose path and count each refusal must leave untouched.
  const std::string open = pair("open", "2\nkeep\nme\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  ASSERT_EQ(doc().count(), 2);
  struct refusal {
    const char* what;
    std::string dic_path;
    const char16_t* message;
  };
  write_file(folder_ + "no_aff.dic", "1\nx\n");
  write_file(folder_ + "empty_aff.dic", "1\nx\n");
  // An empty .aff is refused with the same message as a missing one.
  write_file(folder_ + "empty_aff.aff", "");
  // Only the .aff is written, so the .dic of this case is the file missing.
  write_file(folder_ + "no_dic.aff", kAff);
  const refusal cases[] = {
      {"missing .aff", folder_ + "no_aff.dic", u".AFF file Not found."},
      {"empty .aff", folder_ + "empty_aff.dic", u".AFF file Not found."},
      {"missing .dic", folder_ + "no_dic.dic", u".DIC file Not found."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    gui_test::answer_message_box(MB_ANSWER_OK);
    load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(c.dic_path));
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().title, u"Error!");
    EXPECT_EQ(gui_test::last_requester().text, c.message);
    // Refusals use an error icon with an OK box, which is why each case answers OK.
    EXPECT_EQ(gui_test::last_requester().flags, MB_ICON_ERROR);
    EXPECT_EQ(status(), u"File not found.");
    EXPECT_EQ(doc().count(), 2);
    EXPECT_EQ(doc().path(), from_utf8(open));
  }
}

TEST_F(DictionaryFilesTest, TheChangedQuestionGoesOnOnlyForYes) {
  const std::string first = pair("first", "1\none\n");
  const std::string second = pair("second", "2\na\nb\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(first));
  // Marking the loaded dictionary changed makes each following load ask first.
  doc().mark_changed();
  // Closing the box without a button aborts just as No does.
  for (int answer : {MB_ANSWER_NO, MB_ANSWER_CLOSED}) {
    SCOPED_TRACE(answer);
    gui_test::answer_message_box(answer);
    load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(second));
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().text, u"The Dictionary has been changed.\n\nContinue?");
    EXPECT_EQ(gui_test::last_requester().flags, MB_YES_NO | MB_ICON_INFORMATION);
    EXPECT_EQ(status(), u"Aborted.");
    EXPECT_EQ(doc().count(), 1);
    // The aborted load leaves the changed flag set.
    EXPECT_TRUE(doc().changed());
  }
  gui_test::answer_message_box(MB_ANSWER_YES);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(second));
  gui_test::finish();
  EXPECT_EQ(doc().count(), 2);
  // After Yes, the new pair is loaded and the flag is clear.
  EXPECT_FALSE(doc().changed());
}

TEST_F(DictionaryFilesTest, AnAffWithoutUtf8MarkIsNamedAndNoKeepsTheOpenDictionary) {
  const std::string open = pair("open", "1\nkept\n");
  // SET UTF-8 but no UTF-8 mark at the start: loading asks before it reads the pair.
  const std::string plain = pair("plain", "1\nnew\n", "SET UTF-8\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  gui_test::answer_message_box(MB_ANSWER_NO);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(plain));
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().title, u"Warning!");
  EXPECT_EQ(status(), u"Aborted.");
  EXPECT_EQ(doc().entry(0), u"kept");
  gui_test::answer_message_box(MB_ANSWER_YES);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(plain));
  gui_test::finish();
  EXPECT_EQ(doc().entry(0), u"new");
  EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET UTF-8\n");
}

// A .dic that is valid UTF-8 but for a stray byte: the question names the
// line; No keeps the open dictionary, Yes reads it.
TEST_F(DictionaryFilesTest, AStrayByteIsAskedAboutAndNoKeepsTheOpenDictionary) {
  const std::string open = pair("open", "1\nkept\n");
  const std::string stray = pair("stray", "2\n\xC3\xA9t\xC3\xA9\nca\xFF" "fe\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  gui_test::answer_message_box(MB_ANSWER_NO);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(stray));
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().title, u"Warning!");
  EXPECT_EQ(gui_test::last_requester().text, invalid_utf8_question(from_utf8(stray), 3, FORMAT_UTF8));
  EXPECT_EQ(status(), u"Aborted.");
  EXPECT_EQ(doc().entry(0), u"kept");
  EXPECT_EQ(doc().path(), from_utf8(open));
  gui_test::answer_message_box(MB_ANSWER_YES);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(stray));
  gui_test::finish();
  EXPECT_EQ(doc().count(), 2);
  // Read after Yes, the stray byte becomes the replacement character U+FFFD, and the rest of the
  // line is kept.
  EXPECT_EQ(doc().entry(1), u"ca\uFFFDfe");
}

// A Latin-1 pair saved in UTF-8: the user is told, and the editor shows the
// SET line as saved.
TEST_F(DictionaryFilesTest, SavingALatin1PairSaysItsSetLineNowNamesUtf8) {
  const std::string latin = pair("latin", "1\n\xC4pfel\n", "SET ISO8859-1\nTRY \xE4\n");
  // The box answered here is the encoding question; its text is checked on the next lines.
  gui_test::answer_message_box(MB_ANSWER_YES);  // the encoding question names the SET line's charset
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(latin));
  gui_test::finish();
  EXPECT_NE(gui_test::last_requester().text.find(u"Encoding detected:ISO8859-1\n"), text_t::npos);
  ASSERT_EQ(doc().entry(0), u"Äpfel");
  // After the save, an OK box names the old charset the SET line used to declare.
  gui_test::answer_message_box(MB_ANSWER_OK);
  save_dictionary(dictionary(), running_kinds().dictionary, 1, 0);
  gui_test::finish();
  EXPECT_NE(gui_test::last_requester().text.find(u"\"ISO8859-1\""), text_t::npos);
  // The save writes the .aff in UTF-8 with the mark: the SET line now names UTF-8 and the TRY
  // letter is re-encoded.
  EXPECT_EQ(read_file(folder_ + "latin.aff"), kBom + "SET UTF-8\nTRY \xC3\xA4\n");
  EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET UTF-8\nTRY ä\n");
  EXPECT_EQ(status().rfind(u"OK. ", 0), 0u);
  settle();
  // Updating the SET line in the editor does not mark the dictionary changed again.
  gui_test::run([] { EXPECT_FALSE(doc().changed()); }, "saved, the new SET line included");
  run_loop();
}

// A Polish pair (SET ISO8859-2) opens with its own letters, the question
// naming the charset it is read in; a charset the program cannot decode is
// refused by name and the open dictionary stays.
TEST_F(DictionaryFilesTest, DeclaredCharsetsOpenWithTheirLettersOrAreRefusedByName) {
  // The bytes are 8-bit text under SET ISO8859-2; the expected entries and editor text are their
  // readings in that charset.
  const std::string polish = pair("pl", "2\n\xBC" "d\xBC" "b\xB3o\nja\xB6/X\n", "SET ISO8859-2\nTRY \xB1\n");
  gui_test::answer_message_box(MB_ANSWER_YES);
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(polish));
  gui_test::finish();
  EXPECT_NE(gui_test::last_requester().text.find(u"Encoding detected:ISO8859-2\n"), text_t::npos)
      << to_utf8(gui_test::last_requester().text);
  ASSERT_EQ(doc().count(), 2);
  EXPECT_EQ(doc().entry(0), u"\u017Ad\u017Ab\u0142o");
  EXPECT_EQ(doc().entry(1), u"ja\u015B/X");
  EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET ISO8859-2\nTRY \u0105\n");

  const std::string marathi = pair("mr", "1\n\xA4\xB3\n", "SET ISCII-DEVANAGARI\n");
  // Only one box appears: the refusal comes before any encoding question.
  gui_test::answer_message_box(MB_ANSWER_OK);  // the refusal: nothing to ask before it
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(marathi));
  gui_test::finish();
  const auto refusal = gui_test::last_requester();
  EXPECT_EQ(refusal.title, u"Error!");
  EXPECT_NE(refusal.text.find(u"declares the charset \"ISCII-DEVANAGARI\""), text_t::npos) << to_utf8(refusal.text);
  // The Polish pair remains loaded under its own path.
  EXPECT_EQ(doc().entry(0), u"\u017Ad\u017Ab\u0142o");
  EXPECT_EQ(doc().path(), from_utf8(polish));
  EXPECT_EQ(status(), u"Aborted.");
}

// UTF-8 bytes under an 8-bit SET line: the question of the two readings,
// answered with the real key. Escape cancels it; the open dictionary stays.
TEST_F(DictionaryFilesTest, EscapeOnTheTwoReadingsQuestionKeepsTheOpenDictionary) {
  const std::string open = pair("open", "1\nkept\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  // The bytes are valid UTF-8 while the SET line declares an 8-bit charset. This is the case that
  // asks which of the two readings to use.
  const std::string utf8 = pair("utf8", "1\n\xC5\xBC\xC3\xB3\xC5\x82w\n", "SET ISO8859-2\n");
  gui_test::answer_message_box(MB_ANSWER_YES);  // the encoding question
  // Answered with a real Escape key press sent to the box, not with a scripted answer.
  gui_test::x_message_box_keys({"Escape"});
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(utf8));
  gui_test::finish();
  const auto question = gui_test::last_requester();
  EXPECT_NE(question.text.find(u"but its bytes are valid UTF-8"), text_t::npos) << to_utf8(question.text);
  EXPECT_EQ(doc().path(), from_utf8(open));
  EXPECT_EQ(doc().entries(), (std::vector<text_t>{u"kept"}));
  EXPECT_EQ(status(), u"Aborted.");
}

// Opening X.aff as the .dic is refused; the open dictionary stays.
TEST_F(DictionaryFilesTest, AnAffOpenedAsTheDicIsRefused) {
  const std::string open = pair("open", "1\nkept\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  gui_test::answer_message_box(MB_ANSWER_OK);
  // The .aff is given in place of the .dic. Since it is the same file as the pair's .aff, the load
  // is refused before anything is read or written.
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(folder_ + "open.aff"));
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().title, u"Error!");
  EXPECT_NE(gui_test::last_requester().text.find(u"same file"), text_t::npos);
  EXPECT_EQ(doc().path(), from_utf8(open));
  // The refused open leaves the .aff file untouched.
  EXPECT_EQ(read_file(folder_ + "open.aff"), kAff);
}

TEST_F(DictionaryFilesTest, CancelledRequesterAborts) {
  // An empty answer means the requester was cancelled.
  gui_test::answer_file_dialog(u"");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, u"");
  gui_test::finish();
  EXPECT_EQ(status(), u"Aborted.");
  // The document stays empty, as it was before the load.
  EXPECT_EQ(doc().count(), 0);
}

// Escape during the load, confirmed: the previous dictionary, its path,
// changed flag and undo history stay.
TEST_F(DictionaryFilesTest, EscapeDuringLoadKeepsThePreviousDictionary) {
  const std::string open = pair("open", "2\nkeep\nme\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(open));
  // An undo step, an edit and the changed flag: all three must survive the aborted load.
  doc().save_undo();
  doc().set_entry(0, u"edited");
  doc().mark_changed();
  std::string big = "20000\n";
  // 20000 lines, so the load is still reading when the hold stops it.
  for (int i = 0; i < 20000; ++i) big += "w" + std::to_string(i) + "\n";
  const std::string large = pair("large", big);
  // The changed flag set above makes the load ask first; Yes lets it go on.
  gui_test::answer_message_box(MB_ANSWER_YES);  // the changed question
  held_job hold(1000);  // the load waits at its 1000th line for the Escape
  gui_test::press_key(MAIN_WINDOW, KEY_ESCAPE);
  gui_test::answer_message_box(MB_ANSWER_YES);  // "Really abort?"
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(large));
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, u"Really abort?");
  EXPECT_EQ(status(), u"Aborted.");
  // The progress bar is reset to 0 after the abort.
  EXPECT_EQ(status_bar_get_progress(MAIN_STATUS_BAR, STATUS_FIELD_PROGRESS), 0);
  EXPECT_EQ(doc().count(), 2);
  EXPECT_EQ(doc().entry(0), u"edited");
  EXPECT_TRUE(doc().changed());
  EXPECT_TRUE(doc().can_undo());
  EXPECT_EQ(doc().path(), from_utf8(open));
  EXPECT_EQ(gadget_get_text(DICTIONARY_FILE_LABEL), u"open.dic");
  // The editor still shows the previous .aff; the large pair's text never replaced it.
  EXPECT_EQ(gadget_get_text(AFF_EDITOR), u"SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
  EXPECT_EQ(gadget_get_text(DICTIONARY_STATUS_LABEL), u"# Words:2");
  EXPECT_EQ(gadget_count_items(DICTIONARY_LIST), 2);
}

TEST_F(DictionaryFilesTest, NothingToSaveIsRefused) {
  struct refusal {
    const char* what;
    std::vector<text_t> entries;
    const char16_t* aff;
    const char16_t* message;
  };
  // A list with no words and an empty .aff are each refused before any write.
  const refusal cases[] = {
      {"no words", {}, u"SET UTF-8\n", u"No dictionary words found."},
      {"empty .aff", {u"word"}, u"", u"The .AFF file is empty."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // The path points to a folder that does not exist; the refusal comes before any write, so the
    // path is never used.
    doc().replace_all(c.entries, u"/nowhere/x.dic");
    dictionary().set_aff_text(c.aff);
    gui_test::answer_message_box(MB_ANSWER_OK);
    save_dictionary(dictionary(), running_kinds().dictionary, 1, 0);
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().title, u"Warning!");
    EXPECT_EQ(gui_test::last_requester().text, c.message);
    EXPECT_EQ(gui_test::last_requester().flags, MB_ICON_WARNING);
    EXPECT_EQ(status(), u"Aborted.");
  }
}

TEST_F(DictionaryFilesTest, SaveAsAsksBeforeReplacingTheDicOrAnAffBesideIt) {
  const std::string path = pair("en", "1\nword\n");
  load_dictionary(dictionary(), ws_.commands.kinds.dictionary, ws_.prefs, from_utf8(path));
  // Only an .aff of the chosen name exists: it is not replaced silently.
  write_file(folder_ + "other.aff", "keep me");
  gui_test::answer_file_dialog(from_utf8(folder_ + "other.dic"));
  gui_test::answer_message_box(MB_ANSWER_NO);
  save_dictionary(dictionary(), running_kinds().dictionary, 0, 1);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, from_utf8("File already exists! Overwrite it?\n\n" + folder_ + "other.aff"));
  EXPECT_EQ(status(), u"Aborted.");
  EXPECT_EQ(read_file(folder_ + "other.aff"), "keep me");
  // A size of -1 means other.dic was never created.
  EXPECT_EQ(file_size_by_path(from_utf8(folder_ + "other.dic")), -1);
  EXPECT_EQ(doc().path(), from_utf8(path));

  // Yes replaces both; the extension is added and the path becomes the new one.
  gui_test::answer_file_dialog(from_utf8(folder_ + "other"));
  gui_test::answer_message_box(MB_ANSWER_YES);
  save_dictionary(dictionary(), running_kinds().dictionary, 0, 1);
  gui_test::finish();
  EXPECT_EQ(read_file(folder_ + "other.dic"), kBom + "1\nword\n");
  EXPECT_EQ(read_file(folder_ + "other.aff"), kBom + "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
  EXPECT_EQ(doc().path(), from_utf8(folder_ + "other.dic"));
  EXPECT_EQ(gadget_get_text(DICTIONARY_FILE_LABEL), u"other.dic");
  // The new path is put first in the recent files of the dictionary tab.
  EXPECT_EQ(recent_file_of_tab(running_kinds().dictionary, 1), from_utf8(folder_ + "other.dic"));

  // An existing .dic alone: the requester's own question.
  std::filesystem::remove(folder_ + "en.aff");
  gui_test::answer_file_dialog(from_utf8(path));
  gui_test::answer_message_box(MB_ANSWER_NO);
  save_dictionary(dictionary(), running_kinds().dictionary, 0, 1);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().text, u"File already exists! Overwrite it?");
  EXPECT_EQ(doc().path(), from_utf8(folder_ + "other.dic"));

  // An existing pair: one question names both files, and a real Return
  // answers No, its default: both stay.
  const std::string other_dic = read_file(folder_ + "other.dic");
  // A real Ctrl+Shift+S opens Save As through the main window.
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+shift+s"});
  gui_test::answer_file_dialog(from_utf8(folder_ + "other.dic"));
  // Return picks No, the box's default, so both files of the pair stay as they were.
  gui_test::x_message_box_keys({"Return"});
  settle();
  gui_test::run([&] {
    EXPECT_EQ(gui_test::last_requester().text, from_utf8("File already exists! Overwrite it?\n\n" + folder_ +
                                                         "other.dic\n" + folder_ + "other.aff"));
    EXPECT_EQ(read_file(folder_ + "other.dic"), other_dic);
    EXPECT_EQ(status(), u"Aborted.");
  }, "Return: No");
  run_loop();
}

// Another program adds a word to the open .dic (its count too); Ctrl+S asks
// before it overwrites that: Return (No, the default) writes nothing and
// keeps the document changed, Yes then saves. A pair removed from disk asks
// the same, naming both files. Typed with real keys.
TEST_F(DictionaryFilesTest, CtrlSOverAPairChangedOnDiskAsksAndReturnKeepsTheChange) {
  // The count line carries a comment after the number; the save keeps it and updates the number.
  const std::string path = pair("da", "2 # Produced By Speller 1.0\nab\ncd\n");
  const std::string aff_path = folder_ + "da.aff";
  const std::string theirs = "3 # Produced By Speller 1.0\nab\ncd\nzz\n";
  gui_test::choose_menu_item(MENU_OPEN);
  gui_test::answer_file_dialog(from_utf8(path));
  settle();
  gui_test::run([&] {
    ASSERT_EQ(doc().count(), 2);
    // Another writer adds zz and raises the count. This happens after the load, so the disk no
    // longer matches what was opened.
    write_file(path, theirs);
    doc().save_undo();
    doc().append(u"ef");
    doc().mark_changed();
    // The document gains ef and is marked changed, and the views are told the count changed.
    paged_list_count_changed(doc());
  }, "loaded, changed on disk and in the window");
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+s"});
  // Return answers No, the default: nothing is written and the document stays changed.
  gui_test::x_message_box_keys({"Return"});
  settle();
  gui_test::run([&] {
    EXPECT_EQ(read_file(path), theirs);
    EXPECT_TRUE(doc().changed());
    EXPECT_EQ(status(), u"Aborted.");
  }, "No: nothing written");
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+s"});
  gui_test::x_message_box_keys({"alt+y"});
  gui_test::wait_until([] { return !doc().changed(); }, "Yes: saved");
  gui_test::run([&] {
    // The window's entries are written, ab, cd and ef: the disk's zz is overwritten and the count
    // is 3.
    EXPECT_EQ(read_file(path), kBom + "3 # Produced By Speller 1.0\nab\ncd\nef\n");
    EXPECT_EQ(status().substr(0, 9), u"OK. (aff:");
  }, "the window's pair written, the count line's comment kept");

  // Saved again with nothing changed on disk: no question.
  gui_test::run([] { doc().mark_changed(); }, "changed");
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+s"});
  // The disk now matches the last save, so Ctrl+S writes without asking.
  gui_test::wait_until([] { return !doc().changed(); }, "saved without a question");

  // The pair is deleted on disk.
  gui_test::run([&] {
    std::remove(path.c_str());
    // Both files are removed, so the question now names the pair.
    std::remove(aff_path.c_str());
    doc().mark_changed();
  }, "the pair removed");
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+s"});
  // Escape closes the question: nothing is written and the files stay missing.
  gui_test::x_message_box_keys({"Escape"});
  settle();
  gui_test::run([&] {
    EXPECT_EQ(file_size_by_path(from_utf8(path)), -1);
    EXPECT_EQ(file_size_by_path(from_utf8(aff_path)), -1);
    EXPECT_TRUE(doc().changed());
  }, "Escape: nothing written");
  gui_test::x_keys(MAIN_WINDOW, {"ctrl+s"});
  gui_test::x_message_box_keys({"alt+y"});
  gui_test::wait_until([] { return !doc().changed(); }, "Yes: written again");
  run_loop();

  const std::vector<gui_test::requester_record>& asked = gui_test::requesters();
  // The Open requester, two .dic questions and two pair questions; the save without a question
  // added none.
  ASSERT_EQ(asked.size(), 5u);  // the Open requester and four questions
  const text_t changed_dic = from_utf8(path + " was changed on disk since it was opened.\n\nOverwrite?");
  const text_t changed_pair =
      from_utf8(path + " and " + aff_path + " were changed on disk since they were opened.\n\nOverwrite?");
  const text_t texts[] = {changed_dic, changed_dic, changed_pair, changed_pair};
  for (size_t i = 1; i < asked.size(); ++i) {
    EXPECT_EQ(asked[i].title, u"Warning!") << i;
    EXPECT_EQ(asked[i].text, texts[i - 1]) << i;
    EXPECT_EQ(asked[i].flags, MB_YES_NO | MB_ICON_WARNING) << i;
    // Every question defaults to No, which is why Return answered No above.
    EXPECT_EQ(asked[i].default_answer, MB_ANSWER_NO) << i;
  }
  EXPECT_EQ(read_file(path), kBom + "3 # Produced By Speller 1.0\nab\ncd\nef\n");
  // The .aff was written again with the mark after its removal.
  EXPECT_EQ(read_file(aff_path), kBom + "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
}

TEST_F(DictionaryFilesTest, AFailedWriteKeepsTheOldFilesTheFlagAndThePath) {
  // The folder in the path does not exist, so the write fails.
  doc().replace_all({u"word"}, from_utf8(folder_ + "missing_folder/en.dic"));
  dictionary().set_aff_text(u"SET UTF-8\n");
  doc().mark_changed();
  gui_test::answer_message_box(MB_ANSWER_OK);
  save_dictionary(dictionary(), running_kinds().dictionary, 1, 0);
  gui_test::finish();
  EXPECT_EQ(gui_test::last_requester().title, u"Error!");
  // The error text names the failed path up to its extension.
  EXPECT_NE(gui_test::last_requester().text.find(from_utf8(folder_ + "missing_folder/en.")), text_t::npos);
  EXPECT_EQ(status(), u"Aborted.");
  EXPECT_TRUE(doc().changed());
  // The failed save keeps the changed flag and the path.
  EXPECT_EQ(doc().path(), from_utf8(folder_ + "missing_folder/en.dic"));
}

// ---- List commands -------------------------------------------------------------------------

class DictionaryCommandsTest : public DictionaryFilesTest {
 protected:
  void SetUp() override {
    DictionaryFilesTest::SetUp();
    // beta carries tags after a newline, which is how the document holds a TAB. The path is empty.
    doc().replace_all({u"alpha", u"beta/S\npo:noun", u"gamma", u"delta"}, u"");
  }
};

TEST_F(DictionaryCommandsTest, MarksChangeNeitherContentNorHistory) {
  check_all_dictionary_words(running_kinds().dictionary);
  EXPECT_EQ(doc().checked_count(), 4);
  // When every entry is ticked, the label reads "All" instead of a number.
  EXPECT_EQ(gadget_get_text(DICTIONARY_SELECTED_LABEL), u"Selected:All");
  EXPECT_EQ(gadget_get_item_state(DICTIONARY_LIST, 3) & ITEM_CHECKED, ITEM_CHECKED);
  uncheck_all_dictionary_words(running_kinds().dictionary);
  EXPECT_EQ(doc().checked_count(), 0);
  EXPECT_EQ(gadget_get_text(DICTIONARY_SELECTED_LABEL), u"Selected:None");
  doc().set_checked(1, true);
  // Invert flips every tick: one ticked of four becomes three ticked, and inverting again restores
  // it.
  invert_dictionary_selection(running_kinds().dictionary);
  EXPECT_EQ(doc().checked_count(), 3);
  EXPECT_FALSE(doc().is_checked(1));
  invert_dictionary_selection(running_kinds().dictionary);
  EXPECT_EQ(doc().checked_count(), 1);
  EXPECT_TRUE(doc().is_checked(1));
  // Ticks are not content: the flag stays clear and no undo step is recorded.
  EXPECT_FALSE(doc().changed());
  EXPECT_FALSE(doc().can_undo());
  gui_test::finish();
}

TEST_F(DictionaryCommandsTest, RefusalsOnAnEmptyListOrWithoutMarksOrSelection) {
  struct refusal {
    const char* what;
    bool empty;
    void (*run)(document_kind& dictionary);
    const char16_t* message;
  };
  const refusal cases[] = {
      {"select all, empty", true, check_all_dictionary_words, u"No dictionary words found."},
      {"invert, empty", true, invert_dictionary_selection, u"No dictionary words found."},
      {"delete selected, empty", true, delete_checked_dictionary_words, u"No dictionary words found."},
      {"delete selected, none ticked", false, delete_checked_dictionary_words, u"No selected dictionary words found."},
      {"delete current, none selected", false, [](document_kind& dictionary) { delete_current_dictionary_word(dictionary, 0); },
       u"No dictionary word selected."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets either no words or two words with nothing ticked or selected.
    doc().replace_all(c.empty ? std::vector<text_t>{} : std::vector<text_t>{u"a", u"b"}, u"");
    gui_test::answer_message_box(MB_ANSWER_OK);
    c.run(running_kinds().dictionary);
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().title, u"Warning!");
    EXPECT_EQ(gui_test::last_requester().text, c.message);
    EXPECT_EQ(gui_test::last_requester().flags, MB_ICON_WARNING);
    EXPECT_FALSE(doc().can_undo());
  }
  // Quiet: no box, nothing deleted.
  EXPECT_EQ(delete_current_dictionary_word(running_kinds().dictionary, 1), 0);
  gui_test::finish();
}

TEST_F(DictionaryCommandsTest, DeleteSelectedAsksWithTheCountAndOnlyNoStops) {
  struct ask_case {
    std::vector<int> ticked;
    int answer;
    const char16_t* question;
    int64_t left;
  };
  const ask_case cases[] = {
      {{2}, MB_ANSWER_NO, u"Really delete 1 dictionary word?", 4},
      {{2}, MB_ANSWER_CLOSED, u"Really delete 1 dictionary word?", 3},
      {{0, 3}, MB_ANSWER_YES, u"Really delete 2 dictionary words?", 2},
  };
  for (const ask_case& c : cases) {
    doc().replace_all({u"alpha", u"beta", u"gamma", u"delta"}, u"");
    for (int i : c.ticked) doc().set_checked(i, true);
    gui_test::answer_message_box(c.answer);
    delete_checked_dictionary_words(running_kinds().dictionary);
    gui_test::finish();
    EXPECT_EQ(gui_test::last_requester().text, c.question);
    EXPECT_EQ(doc().count(), c.left);
  }
  // After deleting entries 0 and 3 of the fresh list, beta is first.
  EXPECT_EQ(doc().entry(0), u"beta");
  // After the deletes, Undo is enabled and Redo disabled.
  EXPECT_EQ(gadget_get_disabled(DICTIONARY_UNDO), 0);
  EXPECT_EQ(gadget_get_disabled(DICTIONARY_REDO), 1);
}

// Delete Selected, like Delete Current, updates the Hyphenation tab's view
// of the dictionary.
TEST_F(DictionaryCommandsTest, DeletesUpdateTheHyphenationView) {
  for (bool current : {false, true}) {
    SCOPED_TRACE(current);
    doc().replace_all({u"alpha", u"beta", u"gamma", u"delta"}, u"");
    // Selects entry 3 on the Hyphenation tab and entry 1, beta, on the Dictionary tab; beta is
    // also the ticked entry.
    show_paged_list_position(running_kinds().hyphenation, 3, 0);
    show_paged_list_position(running_kinds().dictionary, 1, 0);
    doc().set_checked(1, true);
    gui_test::answer_message_box(MB_ANSWER_YES);
    if (current) {
      // With beta current, Delete Current removes it and returns 1.
      EXPECT_EQ(delete_current_dictionary_word(running_kinds().dictionary, 0), 1);
    } else {
      delete_checked_dictionary_words(running_kinds().dictionary);
    }
    gui_test::finish();
    // Either delete clears the Hyphenation tab's selection.
    EXPECT_EQ(paged_list_selected(running_kinds().hyphenation), -1);
    EXPECT_EQ(gadget_count_items(HYPHENATION_LIST), 3);
    // With beta gone, gamma is now row 1 of the hyphenation list.
    EXPECT_EQ(gadget_get_item_text(HYPHENATION_LIST, 1, 1), u"gamma");
    EXPECT_EQ(gadget_get_attribute(HYPHENATION_SCROLL, ATTR_MAXIMUM), 2);
    EXPECT_EQ(gadget_get_text(HYPHENATION_STATUS_LABEL), u"# Words:3");
    EXPECT_EQ(gadget_get_text(DICTIONARY_STATUS_LABEL), u"# Words:3");
    EXPECT_EQ(doc().selected(), -1);
  }
}

TEST_F(DictionaryCommandsTest, DeleteCurrentShowsTheEntryAndOnlyYesDeletes) {
  // Makes beta, entry 1, the current entry that the question shows.
  show_paged_list_position(running_kinds().dictionary, 1, 0);
  for (int answer : {MB_ANSWER_NO, MB_ANSWER_CLOSED}) {
    gui_test::answer_message_box(answer);
    // Here closing the box stops the delete just as No does, and the call returns 0.
    EXPECT_EQ(delete_current_dictionary_word(running_kinds().dictionary, 0), 0);
    gui_test::finish();
    EXPECT_EQ(doc().count(), 4);
  }
  // The newline in the entry is shown as a space in the question.
  EXPECT_EQ(gui_test::last_requester().text, u"Really delete dictionary word?\n\"beta/S po:noun\"");
  EXPECT_EQ(gui_test::last_requester().flags, MB_YES_NO | MB_ICON_WARNING);
  // Delete every entry through Delete Selected: Undo brings them all back.
  check_all_dictionary_words(running_kinds().dictionary);
  gui_test::answer_message_box(MB_ANSWER_YES);
  delete_checked_dictionary_words(running_kinds().dictionary);
  gui_test::finish();
  EXPECT_EQ(doc().count(), 0);
  // An empty list leaves a scroll maximum of 0.
  EXPECT_EQ(gadget_get_attribute(DICTIONARY_SCROLL, ATTR_MAXIMUM), 0);
  EXPECT_TRUE(undo_list_tab(running_kinds().dictionary));
  EXPECT_EQ(doc().count(), 4);
  // Undo restores the ticks with the entries.
  EXPECT_EQ(doc().checked_count(), 4);
  EXPECT_EQ(gadget_count_items(DICTIONARY_LIST), 4);
}

}  // namespace
