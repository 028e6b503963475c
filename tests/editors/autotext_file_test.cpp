/*
 * Tests the AutoText collection loader, which reads a BlockList index and then each entry's folder
 * into an autotext_document_record. autotext_entry_text turns an entry's content XML into one line
 * per text:p paragraph. load_autotext_list_file reads the index, refuses names that would leave
 * the collection's folder, and takes each entry's text from its own <name>.xml or else its
 * content.xml. Fixture tests write files into a temporary folder through temp_folder_test and pass
 * a headless_long_job_host, whose escape_at_poll lets a test press Escape partway through a load.
 * Every failing or aborted load is checked to leave the record's entries and path as they were.
 */
#include "editors/autocorrect/autotext_file.h"

#include "common/long_job.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Put before the index in the first load test, so the loader must step over a UTF-8 byte order
// mark before the XML declaration.
const std::string kBom = "\xEF\xBB\xBF";

// Wraps paragraph markup in the declaration and the office:document-content, office:body and
// office:text elements, so each case looks like an entry's content.xml. The "no paragraphs" case
// shows that the newlines added around body give no text, because only text inside text:p is kept.
std::string content_xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content><office:body><office:text>\n" + body +
         "\n</office:text></office:body></office:document-content>\n";
}

// Each non-empty text:p gives its text followed by "\n", with span text joined in place; headings,
// loose text, comments and empty paragraphs give nothing. A newline inside a paragraph is dropped,
// so "one\ntwo" becomes "onetwo". References are decoded last, so "&lt;b&gt;" ends up as the text
// "<b>" rather than being taken as a tag.
TEST(AutotextEntryText, EachParagraphGivesALineWithItsSpans) {
  struct text_case {
    const char* what;
    std::string xml;
    const char16_t* text;
  };
  const text_case cases[] = {
      {"two paragraphs", content_xml("<text:p text:style-name=\"P1\">Dear Sir,</text:p><text:p>Yours</text:p>"),
       u"Dear Sir,\nYours\n"},
      {"spans inside their paragraph",
       content_xml("<text:p><text:span text:style-name=\"T1\">bold</text:span><text:span> plain</text:span></text:p>"),
       u"bold plain\n"},
      {"the text before and after a span",
       content_xml("<text:p text:style-name=\"P1\">Hello <text:span text:style-name=\"T1\">bold</text:span> "
                   "world</text:p><text:p>next</text:p>"),
       u"Hello bold world\nnext\n"},
      {"nested spans and a quoted \">\"",
       content_xml("<text:p a=\"x>y\">a<text:span>b<text:span>c</text:span>d</text:span>e</text:p>"), u"abcde\n"},
      {"text outside paragraphs", content_xml("<text:h>Title</text:h>loose<text:p>kept</text:p>"), u"kept\n"},
      {"empty paragraphs", content_xml("<text:p>a</text:p><text:p/><text:p></text:p><text:p>b</text:p>"), u"a\nb\n"},
      {"a comment", content_xml("<text:p>a<!-- <text:p>x</text:p> -->b</text:p>"), u"ab\n"},
      {"paragraph split over lines", content_xml("<text:p>one\ntwo</text:p>"), u"onetwo\n"},
      {"references decoded after the tags are gone",
       content_xml("<text:p>a &lt;b&gt; &amp; &#x1F600;</text:p>"), u"a <b> & \U0001F600\n"},
      {"no paragraphs", content_xml("<office:forms/>"), u""},
      {"no tag at all", "plain text", u""},
  };
  // The UTF-8 case is converted with from_utf8 and compared with the UTF-16 literal; c.what names
  // the failing case.
  for (const text_case& c : cases) EXPECT_EQ(autotext_entry_text(from_utf8(c.xml)), c.text) << c.what;
}

class AutotextFileTest : public test_support::temp_folder_test {
 protected:
  // The name is passed to temp_folder_test, which owns the folder that path() and tpath() resolve
  // against.
  AutotextFileTest() : temp_folder_test("vx_autotext_test") {}
  // create_directories also makes missing parents, so "collection/ok" creates both levels in one
  // call.
  void make_folder(const std::string& name) { std::filesystem::create_directories(path(name)); }
  // Shared by every load in a test; tests set escape_at_poll on it and check that running is false
  // once a load returns.
  headless_long_job_host host_;
};

// An index of four entries: one with its own <name>.xml, one with only
// content.xml, one whose <name>.xml is empty, one without a folder.
TEST_F(AutotextFileTest, ReadsEveryEntryFromItsFolder) {
  // Four blocks with double and single quotes, one block split over two lines, and an &amp;
  // reference in a name, so the index reader must take attributes across lines and decode
  // references.
  write_bytes("BlockList.xml",
              kBom +
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<block-list:block-list xmlns:block-list=\"http://openoffice.org/2001/block-list\" "
                  "block-list:list-name=\"Mine\">\n"
                  " <block-list:block block-list:abbreviated-name=\"BC\" block-list:package-name=\"BC\" "
                  "block-list:name=\"Business &amp; Card\" block-list:unformatted-text=\"false\"/>\n"
                  " <block-list:block block-list:abbreviated-name='DS' block-list:package-name='DS'\n"
                  "   block-list:name='Dear Sir'/>\n"
                  " <block-list:block block-list:abbreviated-name=\"E\" block-list:package-name=\"E\" "
                  "block-list:name=\"Empty own\"/>\n"
                  " <block-list:block block-list:abbreviated-name=\"X\" block-list:package-name=\"X\" "
                  "block-list:name=\"Missing\"/>\n"
                  "</block-list:block-list>\n");
  // BC has both its own BC.xml and a content.xml; record 0 reading "from own file" shows the own
  // file is preferred.
  make_folder("BC");
  write_bytes("BC/BC.xml", content_xml("<text:p>from own file</text:p>"));
  write_bytes("BC/content.xml", content_xml("<text:p>not this</text:p>"));
  make_folder("DS");
  write_bytes("DS/content.xml", content_xml("<text:p>Dear Sir,</text:p>"));
  make_folder("E");
  // An empty own file does not count, so entry E falls back to its content.xml and record 2 reads
  // "from content".
  write_bytes("E/E.xml", "");
  write_bytes("E/content.xml", content_xml("<text:p>from content</text:p>"));

  // X gets no folder at all, so record 3 is expected to load with empty text rather than fail the
  // load.
  autotext_document_record doc;
  block_list_result r = load_autotext_list_file(tpath("BlockList.xml"), host_, doc);
  ASSERT_EQ(r.status, block_list_status::ok) << to_utf8(r.message);
  ASSERT_EQ(doc.records.size(), 4u);
  EXPECT_EQ(doc.records[0].name, u"Business & Card");
  EXPECT_EQ(doc.records[0].text, u"from own file\n");
  EXPECT_EQ(doc.records[1].abbreviated_name, u"DS");
  EXPECT_EQ(doc.records[1].name, u"Dear Sir");
  EXPECT_EQ(doc.records[1].text, u"Dear Sir,\n");
  EXPECT_EQ(doc.records[2].text, u"from content\n");
  EXPECT_EQ(doc.records[3].text, u"");
  EXPECT_EQ(doc.path, tpath("BlockList.xml"));
  // The row text starts with the index plus one (1 gives "2"), followed by three fields joined by
  // newlines; for this entry the abbreviated and package names are both DS.
  EXPECT_EQ(autotext_row_text(1, doc.records[1]), u"2\nDS\nDS\nDear Sir");

  // extra_size counts only the entry files that were read: BC.xml but not BC/content.xml,
  // DS/content.xml, and E/content.xml. The empty E.xml adds nothing and X has no file.
  const int64_t entry_bytes = static_cast<int64_t>(read_bytes("BC/BC.xml").size() +
                                                    read_bytes("DS/content.xml").size() +
                                                    read_bytes("E/content.xml").size());
  EXPECT_EQ(r.extra_size, entry_bytes);
  EXPECT_EQ(r.file_size, static_cast<int64_t>(read_bytes("BlockList.xml").size()));
  // The first 19 characters are "OK. (BlockList.xml:", that is, "OK. (" followed by the index's
  // file name and a colon.
  EXPECT_EQ(r.status_text.substr(0, 19), u"OK. (BlockList.xml:");
  EXPECT_NE(r.status_text.find(u")+(xmls:"), text_t::npos);
  EXPECT_FALSE(host_.running);
}

// The abbreviated name becomes a folder and a file name: a name that would
// leave the collection's folder refuses the load before any entry is read.
TEST_F(AutotextFileTest, ANameLeadingOutOfTheFolderIsRefused) {
  // An entry named "ok" inside the collection comes first, so the refusal cannot depend on the bad
  // name being the first entry.
  make_folder("collection/ok");
  write_bytes("collection/ok/content.xml", content_xml("<text:p>fine</text:p>"));
  // The outside folder holds both file forms that an escaping name could reach.
  make_folder("outside");
  write_bytes("outside/outside.xml", content_xml("<text:p>secret</text:p>"));
  write_bytes("outside/content.xml", content_xml("<text:p>secret</text:p>"));
  // Parent steps, a slash, an absolute path and a backslash are all refused, and so is "x..y",
  // which has two dots but no separator. Single dots, as in "a.b" and ".hidden", pass the check
  // below.
  for (const char* name : {"../outside", "..", "a/b", "/abs", "a\\b", "x..y"}) {
    SCOPED_TRACE(name);
    write_bytes("collection/BlockList.xml",
                "<block-list:block-list>\n"
                "<block-list:block block-list:abbreviated-name=\"ok\" block-list:package-name=\"ok\" "
                "block-list:name=\"Ok\"/>\n"
                "<block-list:block block-list:abbreviated-name=\"" + std::string(name) +
                    "\" block-list:package-name=\"p\" block-list:name=\"Out\"/>\n</block-list:block-list>\n");
    autotext_document_record doc;
    // Preset so that the check at the end of the loop can show a refused load leaves the path
    // alone.
    doc.path = u"/old/BlockList.xml";
    const block_list_result r = load_autotext_list_file(tpath("collection/BlockList.xml"), host_, doc);
    EXPECT_EQ(r.status, block_list_status::bad_name);
    EXPECT_EQ(r.message_title, u"Error");
    EXPECT_EQ(r.message, u"The AutoText name \"" + from_utf8(name) + u"\" would lead out of its folder.\nNothing was loaded.");
    EXPECT_EQ(r.status_text, u"Aborted.");
    // Zero bytes read shows that even the valid "ok" entry was not read before the refusal.
    EXPECT_EQ(r.extra_size, 0);
    EXPECT_TRUE(doc.records.empty());
    EXPECT_EQ(doc.path, u"/old/BlockList.xml");
  }
  for (const char* name : {"ok", "a.b", ".hidden", "BC"})
    EXPECT_TRUE(autotext_name_stays_in_folder(from_utf8(name))) << name;
}

// Both BlockList.XML and BlockList.xml are written with different contents, which a case-sensitive
// file system keeps as two files. The load reads the lower-case one, yet doc.path stays the name
// that was chosen.
TEST_F(AutotextFileTest, AnIndexChosenInUpperCaseIsReadFromItsLowerCaseName) {
  const std::string index = "<block-list:block block-list:abbreviated-name=\"A\" block-list:name=\"a\"/>";
  // The upper-case file holds only an empty root, which would give no entry if it were read.
  write_bytes("BlockList.XML", "<block-list:block-list/>");
  write_bytes("BlockList.xml", index);
  autotext_document_record doc;
  ASSERT_EQ(load_autotext_list_file(tpath("BlockList.XML"), host_, doc).status, block_list_status::ok);
  ASSERT_EQ(doc.records.size(), 1u);
  EXPECT_EQ(doc.records[0].abbreviated_name, u"A");
  EXPECT_EQ(doc.path, tpath("BlockList.XML"));
}

// The index read is the chosen file: only an ".xml" ending has its case
// changed, never characters cut from another name.
TEST(AutotextIndexPath, OnlyAnXmlEndingHasItsCaseChanged) {
  // Only a ".xml" ending in any case is lowered. "/c/.xml" is already lower case, and "listxml"
  // and "xml" have no dot before the ending, so they stay as they are.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"/c/BlockList.xml", u"/c/BlockList.xml"}, {u"/c/BlockList.XML", u"/c/BlockList.xml"},
      {u"/c/BlockList.Xml", u"/c/BlockList.xml"}, {u"/c/.xml", u"/c/.xml"},
      {u"/c/data/v1", u"/c/data/v1"},             {u"/c/list.txt", u"/c/list.txt"},
      {u"/c/listxml", u"/c/listxml"},             {u"xml", u"xml"},
  };
  for (const auto& [chosen, read] : cases) EXPECT_EQ(autotext_index_path(chosen), read) << to_utf8(chosen);
}

TEST_F(AutotextFileTest, AnIndexNamedWithoutXmlIsReadItselfNotAFileBesideItsFolder) {
  make_folder("data");
  // datxml is what cutting the last four characters off data/v1 and appending "xml" would give. A
  // single "mine" record shows the chosen file itself was read.
  write_bytes("data/v1", "<block-list:block block-list:abbreviated-name=\"mine\" block-list:name=\"Mine\"/>");
  write_bytes("datxml", "<block-list:block block-list:abbreviated-name=\"decoy\" block-list:name=\"Decoy\"/>");
  autotext_document_record doc;
  ASSERT_EQ(load_autotext_list_file(tpath("data/v1"), host_, doc).status, block_list_status::ok);
  ASSERT_EQ(doc.records.size(), 1u);
  EXPECT_EQ(doc.records[0].abbreviated_name, u"mine");
}

// The index names each entry's folder and file: a link at either is not
// followed (the entry reads as one without a file), so a collection cannot
// show a file from outside its folder.
TEST_F(AutotextFileTest, AnEntryReachedThroughALinkIsNotRead) {
  // Four entries: "real" is ordinary, "folder" is a link to a folder, "own" has a linked own file
  // beside a real content.xml, and "content" has only a linked content.xml.
  make_folder("outside");
  write_bytes("outside/secret.xml", content_xml("<text:p>secret</text:p>"));
  make_folder("c/real");
  write_bytes("c/real/content.xml", content_xml("<text:p>real</text:p>"));
  make_folder("c/own");  // its own file is a link, its content.xml real
  write_bytes("c/own/content.xml", content_xml("<text:p>kept</text:p>"));
  make_folder("c/content");  // its content.xml is a link
  // symlink, declared in unistd.h, returns 0 on success; the link targets lie outside the
  // collection folder c.
  ASSERT_EQ(symlink(path("outside").c_str(), path("c/folder").c_str()), 0);
  ASSERT_EQ(symlink(path("outside/secret.xml").c_str(), path("c/own/own.xml").c_str()), 0);
  ASSERT_EQ(symlink(path("outside/secret.xml").c_str(), path("c/content/content.xml").c_str()), 0);
  std::string index;
  // Blocks carry only abbreviated-name, which is enough for the loader to find each folder and
  // file.
  for (const char* name : {"real", "folder", "own", "content"})
    index += "<block-list:block block-list:abbreviated-name=\"" + std::string(name) + "\"/>\n";
  write_bytes("c/BlockList.xml", index);

  autotext_document_record doc;
  const block_list_result r = load_autotext_list_file(tpath("c/BlockList.xml"), host_, doc);
  ASSERT_EQ(r.status, block_list_status::ok) << to_utf8(r.message);
  ASSERT_EQ(doc.records.size(), 4u);
  EXPECT_EQ(doc.records[0].text, u"real\n");
  EXPECT_EQ(doc.records[1].text, u"") << "a linked folder";
  EXPECT_EQ(doc.records[2].text, u"kept\n") << "a linked own file";
  EXPECT_EQ(doc.records[3].text, u"") << "a linked content.xml";
  // Only the two real content.xml files add to extra_size; linked files add nothing because they
  // are not read.
  EXPECT_EQ(r.extra_size,
            static_cast<int64_t>(read_bytes("c/real/content.xml").size() + read_bytes("c/own/content.xml").size()));
}

// Three failures in turn: a missing index gives not_found, a root with no block gives no_entries,
// and an Escape at the third poll gives aborted. Each one leaves the record from before the load.
TEST_F(AutotextFileTest, FailedOrAbortedLoadsKeepTheOpenCollection) {
  autotext_document_record doc;
  // The aggregate fills four fields in order; the third is name, which expect_old checks as "Old".
  doc.records.push_back({u"old", u"old", u"Old", u"text"});
  doc.path = u"/old/BlockList.xml";
  auto expect_old = [&doc] {
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_EQ(doc.records[0].name, u"Old");
    EXPECT_EQ(doc.path, u"/old/BlockList.xml");
  };

  block_list_result r = load_autotext_list_file(tpath("BlockList.xml"), host_, doc);
  EXPECT_EQ(r.status, block_list_status::not_found);
  EXPECT_EQ(r.message, u".XML file not found.");
  expect_old();

  // The root element alone is no entry.
  write_bytes("BlockList.xml", "<block-list:block-list xmlns:block-list=\"x\">\n</block-list:block-list>\n");
  r = load_autotext_list_file(tpath("BlockList.xml"), host_, doc);
  EXPECT_EQ(r.status, block_list_status::no_entries);
  EXPECT_EQ(r.message_title, u"Error");
  EXPECT_EQ(r.message, u".XML file has no valid entries.");
  EXPECT_EQ(r.status_text, u"Aborted.");
  expect_old();

  std::string index;
  // Twenty entries give a load whose third poll falls before the end, so the Escape set below
  // interrupts it.
  for (int i = 0; i < 20; ++i) index += "<block-list:block block-list:abbreviated-name=\"n" + std::to_string(i) + "\"/>\n";
  write_bytes("BlockList.xml", index);
  host_.escape_at_poll = 3;
  r = load_autotext_list_file(tpath("BlockList.xml"), host_, doc);
  EXPECT_EQ(r.status, block_list_status::aborted);
  EXPECT_EQ(host_.status, u"Aborted.");
  EXPECT_FALSE(host_.running);
  expect_old();
}

}  // namespace
