// A file whose name is not valid UTF-8 (an old archive's "caf\xE9.dat")
// chosen in the file requesters of the main window's commands: each is
// refused at once with a box that says its name is not UTF-8 and names it,
// never "File not found"; the document and the file stay as they were.
#include "tests/app/main_loop_barrier.h"
#include "tests/app/shell_gui_support.h"

#include "gui/gui.h"
#include "kit/ids.h"

#include <functional>
#include <string>
#include <vector>

using shell_test::read_file;
using shell_test::settle;
using shell_test::write_file;

namespace {

class NotUtf8FileNameTest : public shell_test::DictionaryListTest {};

TEST_F(NotUtf8FileNameTest, EveryRequesterRefusesTheNameSayingItIsNotUtf8) {
  struct name_case {
    const char* what;
    int tab, menu;
    std::string name;     // bytes, Latin-1 where not ASCII
    std::string content;  // of the file, which exists
    bool save;
    std::function<void(workspace&)> prepare;
  };
  const auto nothing = [](workspace&) {};
  const name_case cases[] = {
      {"Open of a thesaurus", TAB_THESAURUS, MENU_OPEN, "caf\xE9.dat", "UTF-8\ncaf\xC3\xA9|1\n(noun)|bar\n", false,
       nothing},
      {"Open of a dictionary", TAB_DICTIONARY, MENU_OPEN, "Fran\xE7" "ais.dic", "1\nmot\n", false, nothing},
      {"Open of a hyphenation", TAB_HYPHENATION, MENU_OPEN, "hyph_\xE9t\xE9.dic", "UTF-8\na1b\n", false, nothing},
      {"Open of grammar rules", TAB_LANGUAGETOOL, MENU_OPEN, "gramm\xE1tica.xml", "<rules/>\n", false, nothing},
      {"Save As of an Autocorrect List", TAB_AUTOCORRECT, MENU_SAVE_AS, "caf\xE9.xml", "keep me", true,
       [](workspace& ws) { ws.autocorrect.list.replace_all({u"teh\nthe"}, u""); }},
      {"Extract wordlist", TAB_DICTIONARY, MENU_EXTRACT_ALL_TXT, "mots_\xE9.txt", "keep me", true,
       [](workspace& ws) {
         ws.dictionary.list.replace_all({u"walk"}, u"");
         ws.dictionary.set_aff_text(u"SET UTF-8\n");
       }},
  };
  for (const name_case& c : cases) {
    const std::string path = folder_ + c.name;
    write_file(path, c.content);
    gui_test::run([this, &c] {
      c.prepare(ws_);
      gadget_set_state(MAIN_TAB_PANEL, c.tab);
    }, std::string("ready: ") + c.what);
    gui_test::choose_menu_item(c.menu);
    gui_test::answer_file_dialog_with_name(path);
    gui_test::answer_message_box(MB_ANSWER_OK);
    settle();
    gui_test::run([&c, path] {
      EXPECT_EQ(read_file(path), c.content) << c.what;
      EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Aborted.") << c.what;
    }, std::string("refused: ") + c.what);
  }
  run_loop();
  // Nothing was opened: each tab still shows no file.
  EXPECT_EQ(doc().path(), u"");
  EXPECT_EQ(ws_.thesaurus.list.path(), u"");
  EXPECT_EQ(ws_.hyphenation.path, u"");
  ASSERT_EQ(gui_test::requesters().size(), 2 * std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const name_case& c = cases[i];
    SCOPED_TRACE(c.what);
    const gui_test::requester_record box = gui_test::requester(2 * i + 1);
    EXPECT_EQ(box.title, u"Error!");
    EXPECT_EQ(box.flags, MB_ICON_ERROR);
    const text_t shown = from_utf8(folder_ + c.name);  // each Latin-1 letter as U+FFFD
    EXPECT_NE(shown.find(u'\uFFFD'), text_t::npos);
    EXPECT_EQ(box.text, (c.save ? u"The name of this file is not valid UTF-8, so it cannot be written:\n"
                                : u"The name of this file is not valid UTF-8, so it cannot be opened:\n") +
                            shown);
    EXPECT_EQ(box.text.find(u"not found"), text_t::npos);
  }
}

}  // namespace
