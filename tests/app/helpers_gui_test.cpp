// The requester and field helpers, the manual and the About window.
#include "tests/app/shell_gui_support.h"

#include "app/about_window.h"
#include "common/file.h"
#include "gui/gui.h"
#include "gui/text_cursor.h"
#include "kit/base_folder.h"
#include "kit/ids.h"
#include "kit/window_helpers_ui.h"

#include <sys/stat.h>

using shell_test::ShellTest;

class RequesterTest : public ShellTest {};

// Only an answer of Yes gives the path back; No and a box closed without an answer both give the
// empty text. In every case the existing file keeps its contents.
TEST_F(RequesterTest, SavePathAddsTheExtensionAndAsksBeforeOverwriting) {
  const std::string existing = folder_ + "words.txt";
  shell_test::write_file(existing, "keep me");
  const text_t pattern = u"Text Documents (*.txt)|*.txt";
  struct row {
    int answer;
    bool returns_path;
  };
  // Each row pairs the answer given to the overwrite question with whether the path comes back.
  for (const row r : {row{MB_ANSWER_NO, false}, row{MB_ANSWER_CLOSED, false}, row{MB_ANSWER_YES, true}}) {
    SCOPED_TRACE(r.answer);
    // The chooser would complete "words" to the existing "words.txt"; the
    // extension rule itself is tested headless.
    gui_test::answer_file_dialog(from_utf8(existing));
    gui_test::answer_message_box(r.answer);
    const text_t path = request_save_path(u"Save", pattern, u".txt");
    gui_test::finish();
    EXPECT_EQ(path, r.returns_path ? from_utf8(existing) : u"");
    EXPECT_EQ(gui_test::last_requester().text, u"File already exists! Overwrite it?");
    // The overwrite question defaults to No, so a careless Return keeps the existing file.
    EXPECT_EQ(gui_test::last_requester().default_answer, MB_ANSWER_NO);
    // Nothing is deleted by the requester, whatever the answer.
    EXPECT_EQ(shell_test::read_file(existing), "keep me");
  }
}

TEST_F(RequesterTest, SavePathOfANewFileAsksNothing) {
  // The chosen name already ends in ".TXT" in capitals, and it comes back unchanged, with no
  // second ".txt" added.
  gui_test::answer_file_dialog(from_utf8(folder_ + "new.TXT"));
  EXPECT_EQ(request_save_path(u"Save", u"Text Documents (*.txt)|*.txt", u".txt"), from_utf8(folder_ + "new.TXT"));
  // An empty answer stands for a cancelled dialog and gives the empty text without asking
  // anything.
  gui_test::answer_file_dialog(u"");
  EXPECT_EQ(request_save_path(u"Save", u"Text Documents (*.txt)|*.txt", u".txt"), u"");
  gui_test::finish();
  // Exactly two requesters are recorded, one for each file dialog, so no overwrite question was
  // added for a file that does not exist.
  EXPECT_EQ(gui_test::requesters().size(), 2u);
}

TEST_F(RequesterTest, ExistingFileRefusesMissingAndEmptyFiles) {
  shell_test::write_file(folder_ + "empty.txt", "");
  shell_test::write_file(folder_ + "full.txt", "x");
  // A file of zero bytes is refused with the same "File not found." as a missing one.
  gui_test::answer_file_dialog(from_utf8(folder_ + "empty.txt"));
  gui_test::answer_message_box(MB_ANSWER_OK);
  EXPECT_EQ(request_existing_file(u"Open", u"Text (*.txt)|*.txt", u".txt"), u"");
  EXPECT_EQ(gui_test::last_requester().text, u"File not found.");
  // Any non-empty file is accepted and its path is returned as chosen.
  gui_test::answer_file_dialog(from_utf8(folder_ + "full.txt"));
  EXPECT_EQ(request_existing_file(u"Open", u"Text (*.txt)|*.txt", u".txt"), from_utf8(folder_ + "full.txt"));
  gui_test::finish();
}

// A FIFO (which an open would wait on for ever) is refused at once, saying why.
TEST_F(RequesterTest, ExistingFileRefusesAFifoSayingWhy) {
  const std::string fifo = folder_ + "pipe.txt";
  // The FIFO is created with owner-only permissions inside the test folder.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  gui_test::answer_file_dialog(from_utf8(fifo));
  gui_test::answer_message_box(MB_ANSWER_OK);
  EXPECT_EQ(request_existing_file(u"Open", u"Text (*.txt)|*.txt", u".txt"), u"");
  // The message is the shared read-failure text for that path, and it must contain the reason.
  EXPECT_EQ(gui_test::last_requester().text, file_read_failure_text(from_utf8(fifo)));
  EXPECT_NE(gui_test::last_requester().text.find(u"not a regular file"), text_t::npos);
  gui_test::answer_message_box(MB_ANSWER_OK);
  // The same refusal holds for check_file_exists: it returns 0 and shows the read-failure text
  // rather than its own "not found" message.
  EXPECT_EQ(check_file_exists(from_utf8(fifo), u".DIC file not found."), 0);
  EXPECT_EQ(gui_test::last_requester().text, file_read_failure_text(from_utf8(fifo)));
  gui_test::finish();
}

// Both requesters open in the folder of the document's current file.
TEST_F(RequesterTest, RequestersOpenInTheFolderOfTheCurrentFile) {
  const std::string docs = folder_ + "docs";
  // dir_create reports success as 1.
  ASSERT_EQ(dir_create(from_utf8(docs)), 1);
  shell_test::write_file(docs + "/words.txt", "x");
  const text_t current = from_utf8(docs + "/words.txt");
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    // The expected starting folder is queued before the call, so the dialog can be checked as it
    // opens.
    gui_test::wait_file_requester_folder(from_utf8(docs));
    // Cancelling keeps the test from depending on any file choice; only the starting folder is
    // under test.
    gui_test::answer_file_dialog(u"");
    const text_t path = save ? request_save_path(u"Save", u"Text (*.txt)|*.txt", u".txt", current)
                             : request_existing_file(u"Open", u"Text (*.txt)|*.txt", u".txt", current);
    gui_test::finish();
    EXPECT_EQ(path, u"");
  }
}

TEST_F(RequesterTest, NotUtf8WithBomQuestion) {
  start_with_valid_prefs();
  // A file that starts with the UTF-8 byte-order mark passes with 1 and asks no question at all.
  shell_test::write_file(folder_ + "bom.dic", "\xEF\xBB\xBF" "1\nword\n");
  shell_test::write_file(folder_ + "plain.dic", "1\nw\xF6rd\n");
  shell_test::write_file(folder_ + "utf8.dic", "1\nw\xC3\xB6rd\n");
  shell_test::write_file(folder_ + "utf16.dic", std::string("\xFF\xFE" "1\0", 4));
  EXPECT_EQ(confirm_non_utf8_bom_file(from_utf8(folder_ + "bom.dic")), 1);
  EXPECT_TRUE(gui_test::requesters().empty());

  gui_test::answer_message_box(MB_ANSWER_NO);
  // No gives 0 and leaves "Aborted." in the main status bar.
  EXPECT_EQ(confirm_non_utf8_bom_file(from_utf8(folder_ + "plain.dic")), 0);
  EXPECT_EQ(gui_test::last_requester().text,
            u"The file to open is not encoded in \"UTF-8-BOM\"\n\nIt may lead to corrupt results.\n\n"
            u"Encoding detected:ANSI\n\nContinue?");
  EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Aborted.");

  // Valid UTF-8 without a mark is named as what it is read as.
  gui_test::answer_message_box(MB_ANSWER_YES);
  // For valid UTF-8 without a mark, Yes gives 1, and the question names UTF-8 as the detected
  // encoding.
  EXPECT_EQ(confirm_non_utf8_bom_file(from_utf8(folder_ + "utf8.dic")), 1);
  EXPECT_NE(gui_test::last_requester().text.find(u"Encoding detected:UTF-8\n"), text_t::npos);

  gui_test::answer_message_box(MB_ANSWER_CLOSED);
  // The test expects 1 here even though the box was closed without an answer.
  EXPECT_EQ(confirm_non_utf8_bom_file(from_utf8(folder_ + "utf16.dic")), 1);
  EXPECT_NE(gui_test::last_requester().text.find(u"Encoding detected:UTF-16 (little endian)"), text_t::npos);

  // 8-bit lines behind a UTF-16 mark: the mark is named with what the bytes
  // declare without it (the load then asks which to take).
  std::string lying = "\xFF\xFE" "SET ISO8859-2\n";
  for (const char* word : {"za\xBF\xF3\xB3\xE6", "kot", "pies/AB", "ab", "cde", "fgh", "ij", "k/AB", "lmno", "pq"})
    lying += std::string(word) + "\n";
  shell_test::write_file(folder_ + "lying.aff", lying);
  gui_test::answer_message_box(MB_ANSWER_YES);
  // With aff_set_line the check also reads the charset that the SET line declares and reports it
  // next to the mark.
  EXPECT_EQ(confirm_non_utf8_bom_file(from_utf8(folder_ + "lying.aff"), charset_declaration::aff_set_line), 1);
  EXPECT_NE(gui_test::last_requester().text.find(
                u"Encoding detected:UTF-16 (little endian) by its byte-order mark, which its bytes contradict "
                u"(without it: ISO8859-2, as its line 1 declares)\n"),
            text_t::npos)
      << to_utf8(gui_test::last_requester().text);
  gui_test::finish();
}

TEST_F(RequesterTest, CountFileLines) {
  // A trailing newline ends the last line and does not start a new one, so "a\nb\nc\n" counts 3.
  shell_test::write_file(folder_ + "three.txt", "a\nb\nc\n");
  shell_test::write_file(folder_ + "empty.txt", "");
  shell_test::write_file(folder_ + "crlf.txt", "\xEF\xBB\xBF" "a\r\nb");
  EXPECT_EQ(count_file_lines(from_utf8(folder_ + "three.txt")), 3);
  // An empty file still counts as one line, which keeps it apart from a missing file (0).
  EXPECT_EQ(count_file_lines(from_utf8(folder_ + "empty.txt")), 1);
  // The byte-order mark is not a line, and CRLF ends a line like LF; the last line counts without
  // a newline, so the total is 2.
  EXPECT_EQ(count_file_lines(from_utf8(folder_ + "crlf.txt")), 2);
  EXPECT_EQ(count_file_lines(from_utf8(folder_ + "missing.txt")), 0);
  gui_test::finish();
}

TEST_F(RequesterTest, NumberFieldsWarnAndColour) {
  // A bare window hosts one entry field, 901, so the field helpers can be driven without the main
  // window.
  ASSERT_TRUE(window_open_no_parent(900, 0, 0, 300, 100, u"fields", 0));
  gadget_create_entry(901, 10, 10, 100, 24, u"12");
  // "12" lies within 1 to 500, so nothing is rejected and no requester appears.
  EXPECT_EQ(reject_out_of_range_number(901, u"Lines 1 to 500.", 1, 500), 0);
  gadget_set_text(901, u"1.2.3");
  gui_test::answer_message_box(MB_ANSWER_OK);
  // "1.2.3" is not a number, so the field is rejected with 1 and the given range text is shown
  // under "Warning!".
  EXPECT_EQ(reject_out_of_range_number(901, u"Lines 1 to 500.", 1, 500), 1);
  EXPECT_EQ(gui_test::last_requester().title, u"Warning!");
  EXPECT_EQ(gui_test::last_requester().text, u"Lines 1 to 500.");

  gadget_set_text(901, u"0");
  // The return is the number read from the field, and the background is set according to the text;
  // the raw colour values are pinned as they stand.
  EXPECT_EQ(colour_invalid_number_field(901, 0, 0, 99999999), 0);
  EXPECT_EQ(gadget_get_color(901, COLOR_BACKGROUND), 16772038);
  gadget_set_text(901, u"abc");
  EXPECT_EQ(colour_invalid_number_field(901, 0, 1, 50), 0);
  EXPECT_EQ(gadget_get_color(901, COLOR_BACKGROUND), 255);
  gadget_set_text(901, u"");
  // With the second argument at 1, an empty field gets background -1 and returns 0.
  EXPECT_EQ(colour_invalid_number_field(901, 1, 1, 50), 0);
  EXPECT_EQ(gadget_get_color(901, COLOR_BACKGROUND), -1);
  gadget_set_text(901, u"7");
  // A valid 7 within 1 to 50 is returned as 7, with background -1.
  EXPECT_EQ(colour_invalid_number_field(901, 0, 1, 50), 7);
  EXPECT_EQ(gadget_get_color(901, COLOR_BACKGROUND), -1);
  gui_test::finish();
}

class ManualTest : public ShellTest {};

TEST_F(ManualTest, OpensTheManualAtItsAnchorWithFourSlashes) {
  // The blank in the folder name checks that the URL percent-encodes it.
  const std::string base = folder_ + "with blank/";
  std::filesystem::create_directories(base);
  shell_test::write_file(base + "Vocabrix_manual_V40.html", "<html></html>");
  shell_test::recording_opener opener(folder_);
  // The manual is looked up under the base folder set here.
  set_base_folder(from_utf8(base));
  open_manual_page(u"#5.2.5.10.statistics");
  opener.wait_for_lines(1);
  gui_test::run_steps();
  gui_test::finish();
  EXPECT_TRUE(gui_test::requesters().empty());
  EXPECT_EQ(opener.opened(), "file:////" + folder_.substr(1) + "with%20blank/Vocabrix_manual_V40.html#5.2.5.10.statistics\n");
}

TEST_F(ManualTest, MissingOrEmptyManualIsReportedByName) {
  shell_test::recording_opener opener(folder_);
  set_base_folder(from_utf8(folder_));
  // The first call finds no manual file at all.
  gui_test::answer_message_box(MB_ANSWER_OK);
  open_manual_page(u"#5.2.5.10.statistics");
  // The second call finds the manual but with zero bytes; it is reported exactly like a missing
  // one.
  shell_test::write_file(folder_ + "Vocabrix_manual_V40.html", "");
  gui_test::answer_message_box(MB_ANSWER_OK);
  open_manual_page(u"");
  gui_test::finish();
  ASSERT_EQ(gui_test::requesters().size(), 2u);
  for (const auto& box : gui_test::requesters()) {
    EXPECT_EQ(box.title, u"Error!");
    EXPECT_EQ(box.text, u"HTML Help not found.\n\nFile:Vocabrix_manual_V40.html");
  }
  // Neither failure reaches the opener.
  EXPECT_EQ(opener.opened(), "");
}

// Without a program to open the page the user is told which page it was,
// whether the opener is missing or ends with a failure.
TEST_F(ManualTest, ABrowserThatCannotStartIsReportedNamingThePage) {
  shell_test::write_file(folder_ + "Vocabrix_manual_V40.html", "<html></html>");
  set_base_folder(from_utf8(folder_));
  {
    // An opener that is started but ends with a failure; the requester comes only once it has
    // ended.
    shell_test::recording_opener failing(folder_, 3);
    gui_test::answer_message_box(MB_ANSWER_OK);
    open_manual_page(u"#5.2.5.13.crunch_words_with_flags");
    gui_test::run_steps();  // the failure comes when the opener ends
    gui_test::finish();
  }
  {
    // The second case has no opener program at all.
    shell_test::no_opener none(folder_);
    gui_test::answer_message_box(MB_ANSWER_OK);
    open_manual_page(u"#5.2.5.2.bulk_import");
    gui_test::finish();
  }
  // Both messages must contain the full page URL with its own anchor, so the user can open it by
  // hand.
  const text_t manual = from_utf8("file:///" + folder_ + "Vocabrix_manual_V40.html");
  ASSERT_EQ(gui_test::requesters().size(), 2u);
  const text_t anchors[] = {u"#5.2.5.13.crunch_words_with_flags", u"#5.2.5.2.bulk_import"};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(gui_test::requester(i).title, u"Error!");
    EXPECT_NE(gui_test::requester(i).text.find(manual + anchors[i]), text_t::npos)
        << to_utf8(gui_test::requester(i).text);
  }
}

class AboutTest : public ShellTest {};

TEST_F(AboutTest, LinksOpenAndAClickElsewhereCloses) {
  // With valid preferences, start-up shows the About window, which the steps below wait for.
  start_with_valid_prefs();
  shell_test::recording_opener opener(folder_);
  gui_test::wait_window(ABOUT_WINDOW);
  gui_test::run([] {
    // While About is open the main window is disabled, and it must be enabled again once About
    // closes.
    EXPECT_EQ(window_get_disabled(MAIN_WINDOW), 1);
    EXPECT_EQ(gadget_get_text(386), u"4.0 build 300");
    EXPECT_EQ(gadget_get_text(387), u" (beta)");
    EXPECT_EQ(gadget_get_color(387, COLOR_TEXT), 255);
  }, "identity shown");
  // The first click opens the site, and the second opens a mail link whose subject carries the
  // version with blanks encoded as %20. wait_for_lines makes each open land before the next click.
  gui_test::click(407);
  opener.wait_for_lines(1);
  gui_test::click(400);
  opener.wait_for_lines(2);
  gui_test::run([] { EXPECT_TRUE(window_exists(ABOUT_WINDOW)); }, "still open after the links");
  // A left click on the window itself, not on a link, closes it.
  gui_test::run([] { event_post(EVENT_LEFT_CLICK, ABOUT_WINDOW, 0); }, "a click on an empty spot");
  // The queued steps run inside this call's own event loop, which returns once the window is
  // closed.
  show_about_window();
  gui_test::finish();
  EXPECT_FALSE(window_exists(ABOUT_WINDOW));
  EXPECT_EQ(window_get_disabled(MAIN_WINDOW), 0);
  EXPECT_EQ(opener.opened(), "https://vocabrix.example.org\n"
                             "mailto:tavernel@example.org?subject=Vocabrix%204.0%20build%20300\n");
}

TEST_F(AboutTest, EscapeCloses) {
  start_with_valid_prefs();
  gui_test::wait_window(ABOUT_WINDOW);
  gui_test::press_key(ABOUT_WINDOW, KEY_ESCAPE);
  show_about_window();
  gui_test::finish();
  EXPECT_FALSE(window_exists(ABOUT_WINDOW));
}

class EditorEndsTest : public shell_test::DictionaryListTest {};

TEST_F(EditorEndsTest, GoToTopPutsTheCaretAfterTheFirstCharacterAndBottomAtTheEnd) {
  // The editor text is 9 + 1 + 5 = 15 characters, so the end position is 15.
  gui_test::run([] { gadget_set_text(AFF_EDITOR, u"SET UTF-8\nTRY a"); }, "text");
  gui_test::click(AFF_GO_BOTTOM);
  gui_test::run([] { EXPECT_EQ(gadget_get_cursor_position(AFF_EDITOR), 15); }, "caret at the end");
  gui_test::click(AFF_GO_TOP);
  // Go to top leaves the caret at 1, after the first character, not at 0.
  gui_test::run([] { EXPECT_EQ(gadget_get_cursor_position(AFF_EDITOR), 1); }, "caret after the first character");
  run_loop();
}
