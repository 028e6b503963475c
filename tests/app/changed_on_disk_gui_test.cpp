// Every editor's Save over a file another program changed since it was
// opened asks first: No writes nothing and keeps the document changed, Yes
// writes, and an unchanged file is saved without a question.
#include "tests/app/shell_gui_support.h"

#include "editors/autocorrect/block_list_file.h"
#include "gui/gui.h"
#include "kit/ids.h"

#include <functional>
#include <string>

namespace {

// Each test starts from the shell's own setup followed by start_with_valid_prefs, so the editors
// load and save through the workspace that ShellTest builds.
class ChangedOnDiskTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    start_with_valid_prefs();
  }
};

TEST_F(ChangedOnDiskTest, EachEditorAsksBeforeOverwritingAChangeMadeOnDisk) {
  const std::string bom = "\xEF\xBB\xBF";  // the files open without the encoding question
  const std::string block_list = bom + to_utf8(block_list_header_line()) + "\n";
  // Each case gives a file's bytes as loaded and as another program rewrote them, an edit that
  // leaves the document changed, and a probe for that flag; kind is a reference, so load and save
  // run through the workspace's own document kind.
  struct editor_case {
    const char* name;
    document_kind& kind;
    std::string file;
    std::string bytes;   // as opened
    std::string theirs;  // as another program wrote it
    std::function<void()> edit;
    std::function<bool()> changed;
  };
  // The hyphenation record keeps its change flag as a plain field rather than a list with
  // mark_changed, so its lambdas capture this reference.
  hyphenation_document_record& hyphenation = ws_.hyphenation;
  const editor_case cases[] = {
      {"thesaurus", ws_.commands.kinds.thesaurus, "th.dat", bom + "UTF-8\nship|1\n-|boat\n",
       bom + "UTF-8\nship|1\n-|boat|vessel\n", [this] { ws_.thesaurus.list.mark_changed(); },
       [this] { return ws_.thesaurus.list.changed(); }},
      {"autocorrect list", ws_.commands.kinds.autocorrect, "ac.xml",
       block_list + " <block-list:block block-list:abbreviated-name=\"teh\" block-list:name=\"the\"/>\n"
                    "</block-list:block-list>\n",
       block_list + "</block-list:block-list>\n", [this] { ws_.autocorrect.list.mark_changed(); },
       [this] { return ws_.autocorrect.list.changed(); }},
      {"hyphenation patterns", ws_.commands.kinds.hyphenation, "hyph_xx.dic", "UTF-8\na1b\n", "UTF-8\na1b\nc1d\n",
       [&hyphenation] {
         gadget_set_text(HYPHENATION_EDITOR, u"UTF-8\na1b\nx1y\n");
         hyphenation.changed = true;
       },
       [&hyphenation] { return hyphenation.changed; }},
  };
  // For each case the file is written and loaded, then edited, then overwritten on disk; the
  // overwrite has to come after the load so that the file no longer matches what was opened.
  for (const editor_case& c : cases) {
    const std::string path = folder_ + c.file;
    shell_test::write_file(path, c.bytes);
    c.kind.load(from_utf8(path));
    gui_test::finish();
    c.edit();
    shell_test::write_file(path, c.theirs);

    // The answer is queued before the save because the question is asked from inside the save
    // call.
    gui_test::answer_message_box(MB_ANSWER_NO);
    c.kind.save(save_choice::save);
    gui_test::finish();
    const gui_test::requester_record asked = gui_test::last_requester();
    EXPECT_EQ(asked.title, u"Warning!") << c.name;
    EXPECT_EQ(asked.text, from_utf8(path + " was changed on disk since it was opened.\n\nOverwrite?")) << c.name;
    EXPECT_EQ(asked.default_answer, MB_ANSWER_NO) << c.name;
    // No leaves the other program's bytes on disk, the document still changed and the status at
    // "Aborted.".
    EXPECT_EQ(shell_test::read_file(path), c.theirs) << c.name;
    EXPECT_TRUE(c.changed()) << c.name;
    EXPECT_EQ(status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT), u"Aborted.") << c.name;

    gui_test::answer_message_box(MB_ANSWER_YES);
    c.kind.save(save_choice::save);
    gui_test::finish();
    // Yes writes over their bytes and clears the change flag.
    EXPECT_NE(shell_test::read_file(path), c.theirs) << c.name;
    EXPECT_FALSE(c.changed()) << c.name;

    // What the save wrote is what the document knows now: no question.
    const size_t questions = gui_test::requesters().size();
    c.edit();
    c.kind.save(save_choice::save);
    gui_test::finish();
    EXPECT_EQ(gui_test::requesters().size(), questions) << c.name;
    EXPECT_FALSE(c.changed()) << c.name;
  }
}

}  // namespace
