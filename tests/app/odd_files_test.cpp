// Every loader meets the odd files a desktop holds: a FIFO (which an
// ordinary open() would wait on for ever), a file above the size cap. Each
// refuses at once, unread, with a message that names the file and says why,
// and the document stays as it was. Out of memory in the middle of a load
// ends the load with its message and leaves the document as it was.
#include "app/profiles.h"
#include "common/command_guard.h"
#include "common/file.h"
#include "common/list_document.h"
#include "common/long_job.h"
#include "dictionary/dic_file.h"
#include "editors/autocorrect/block_list_file.h"
#include "editors/hyphenation/hyphenation_file.h"
#include "editors/thesaurus/thesaurus_file.h"
#include "tests/test_support/settings_folder.h"
#include "tools/grammar_rules.h"
#include "tools/master_wordlist.h"
#include "tools/wordlist_tools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

class OddFiles : public settings_folder_test {
 public:
  std::string at(const std::string& name) const { return root() + "/" + name; }
  text_t tat(const std::string& name) const { return from_utf8(at(name)); }

 protected:
  void TearDown() override {
    file_set_size_cap(0);
    long_job::step_hook = nullptr;
    set_out_of_memory_reporter(nullptr);
    file_close(-1);
    settings_folder_test::TearDown();
  }
  void fifo(const std::string& name) const { ASSERT_EQ(::mkfifo(at(name).c_str(), 0600), 0) << name; }
};

// What a loader said when it would not read the file: "" when it read it.
struct loader_case {
  const char* kind;
  const char* file;    // the file the case makes odd
  const char* helper;  // a file of the pair that stays ordinary ("" none)
  std::function<text_t(const OddFiles&, text_view path)> load;
};

text_t dictionary_load_message(text_view dic_path) {
  headless_long_job_host host;
  list_document doc;
  text_t aff;
  const dic_file_result r = load_dictionary_pair(dic_path, host, doc, aff);
  EXPECT_TRUE(doc.empty());
  return r.status == dic_file_status::ok ? text_t() : r.message;
}

std::vector<loader_case> loaders() {
  return {
      {"dictionary, its .dic", "d.dic", "d.aff",
       [](const OddFiles&, text_view path) { return dictionary_load_message(path); }},
      {"dictionary, its .aff", "e.aff", "e.dic",
       [](const OddFiles& t, text_view) { return dictionary_load_message(t.tat("e.dic")); }},
      {"thesaurus", "t.dat", "",
       [](const OddFiles&, text_view path) {
         headless_long_job_host host;
         list_document doc;
         text_t encoding;
         const thesaurus_file_result r = load_thesaurus_pair(path, host, doc, encoding);
         EXPECT_TRUE(doc.empty());
         return r.status == thesaurus_file_status::ok ? text_t() : r.message;
       }},
      {"hyphenation", "hyph_xx.dic", "",
       [](const OddFiles&, text_view path) {
         headless_long_job_host host;
         EXPECT_FALSE(probe_hyphenation_file(path).readable);
         const hyphenation_file_result r = load_hyphenation_file(path, host);
         EXPECT_TRUE(r.text.empty());
         return r.status == hyphenation_file_status::ok ? text_t() : r.message;
       }},
      {"autocorrect block list", "list.xml", "",
       [](const OddFiles&, text_view path) {
         headless_long_job_host host;
         list_document doc;
         const block_list_result r =
             load_autocorrect_list_file(path, host, doc, [](text_view, text_view, int) { return BOX_ANSWER_YES; });
         EXPECT_TRUE(doc.empty());
         return r.status == block_list_status::ok ? text_t() : r.message;
       }},
      {"grammar rules", "grammar.xml", "",
       [](const OddFiles&, text_view path) {
         headless_long_job_host host;
         grammar_document_record doc;
         const grammar_file_result r = load_grammar_file(path, host, doc);
         EXPECT_TRUE(doc.items.empty());
         return r.status == grammar_file_status::ok ? text_t() : r.message;
       }},
      {"word list (Bulk Import, the wordlist tools)", "words.txt", "",
       [](const OddFiles&, text_view path) {
         headless_long_job_host host;
         text_t text;
         const word_list_read_status s = read_word_list_file(path, host, text);
         EXPECT_TRUE(text.empty());
         return s == word_list_read_status::ok ? text_t() : file_read_failure_text(path);
       }},
      {"master word list", "master.txt", "",
       [](const OddFiles& t, text_view path) {
         headless_long_job_host host;
         const master_compare_result r = compare_with_master(path, {t.tat("d.aff")}, host, {});
         return r.status != master_compare_status::master_unreadable
                    ? text_t()
                    : u"Can't read the Master wordlist:\n" + text_t(path) + u"\n\n" + file_read_failure_reason(path);
       }},
      {"profile import", "my.kwx_profile", "",
       [](const OddFiles&, text_view path) {
         return import_profile_from(path) == profile_outcome::not_read ? file_read_failure_text(path) : text_t();
       }},
  };
}

// Content each loader would take, so that only the oddity refuses it.
std::string ordinary_content(const std::string& name) {
  if (name.ends_with(".aff")) return "SET UTF-8\n";
  if (name.ends_with(".dic") && name != "hyph_xx.dic") return "2\nword\nother\n";
  if (name == "hyph_xx.dic") return "UTF-8\n.a1b\n";
  if (name == "t.dat") return "UTF-8\nword|1\n-|synonym\n";
  return "one\ntwo\n";
}

TEST_F(OddFiles, EveryLoaderRefusesAFifoAtOnceNamingItAndWhy) {
  for (const loader_case& c : loaders()) {
    SCOPED_TRACE(c.kind);
    if (*c.helper) write_bytes(at(c.helper), ordinary_content(c.helper));
    write_bytes(at("d.aff"), ordinary_content("d.aff"));
    fifo(c.file);
    const text_t message = c.load(*this, tat(c.file));
    EXPECT_NE(message.find(tat(c.file)), text_t::npos) << to_utf8(message);
    EXPECT_NE(message.find(u"not a regular file"), text_t::npos) << to_utf8(message);
    ::unlink(at(c.file).c_str());
  }
}

TEST_F(OddFiles, EveryLoaderRefusesAFileAboveTheSizeCapBeforeReadingIt) {
  for (const loader_case& c : loaders()) {
    SCOPED_TRACE(c.kind);
    if (*c.helper) write_bytes(at(c.helper), ordinary_content(c.helper));
    write_bytes(at("d.aff"), ordinary_content("d.aff"));
    write_bytes(at(c.file), ordinary_content(c.file) + std::string(4000, '\n'));
    file_set_size_cap(1000);
    const text_t message = c.load(*this, tat(c.file));
    file_set_size_cap(0);
    EXPECT_NE(message.find(tat(c.file)), text_t::npos) << to_utf8(message);
    EXPECT_NE(message.find(u"too large"), text_t::npos) << to_utf8(message);
  }
}

// Out of memory is injected at the third line of the .dic (as an allocation
// would throw it): the load ends with the message naming the file, and the
// document keeps what it held.
TEST_F(OddFiles, OutOfMemoryInALoadLeavesTheDocumentAsItWas) {
  write_bytes(at("old.aff"), "SET UTF-8\n");
  write_bytes(at("old.dic"), "1\nkept\n");
  write_bytes(at("new.aff"), "SET UTF-8\n");
  write_bytes(at("new.dic"), "4\none\ntwo\nthree\nfour\n");
  headless_long_job_host host;
  list_document doc;
  text_t aff;
  ASSERT_EQ(load_dictionary_pair(tat("old.dic"), host, doc, aff).status, dic_file_status::ok);
  std::vector<text_t> messages;
  set_out_of_memory_reporter([&messages](text_view m) { messages.emplace_back(m); });
  int steps = 0;
  long_job::step_hook = [&steps] {
    if (++steps == 3) throw std::bad_alloc();
  };
  EXPECT_FALSE(run_guarded([&] { load_dictionary_pair(tat("new.dic"), host, doc, aff); }));
  long_job::step_hook = nullptr;
  EXPECT_EQ(steps, 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(u"Not enough memory", 0), 0u) << to_utf8(messages[0]);
  EXPECT_NE(messages[0].find(tat("new.dic")), text_t::npos) << to_utf8(messages[0]);
  EXPECT_TRUE(doc.entries() == std::vector<text_t>{u"kept"});
  EXPECT_EQ(doc.path(), tat("old.dic"));
  EXPECT_EQ(aff, u"SET UTF-8\n");
  EXPECT_FALSE(host.running);
  EXPECT_EQ(host.status, T(LONG_JOB_ABORTED));
  // Nothing stays open: the next load works.
  EXPECT_EQ(file_is_open(1) + file_is_open(2), 0);
  EXPECT_EQ(load_dictionary_pair(tat("new.dic"), host, doc, aff).status, dic_file_status::ok);
  EXPECT_EQ(doc.count(), 4);
}

}  // namespace
