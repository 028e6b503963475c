// The word-list tools on a list's text: Sort, Delete duplicates, XML
// references to accents, and the master word list compared with it, both
// read from the input instead of files. Input: the list, U+001E, the master
// list (then the answers, fuzz_support.h).
#include "fuzz/fuzz_support.h"
#include "tools/master_wordlist.h"
#include "tools/wordlist_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(fuzz::take_answers(data, size), 2);
  fuzz::answer_host host;
  const text_t text = fuzz::decoded_input(parts[0]);
  sort_small_wordlist(text, host);
  delete_duplicate_lines(text, host);
  convert_xml_tags_to_accents(text, host);
  const word_list_reader read = [&parts](text_view path, long_job_host&, text_t& out) {
    out = fuzz::decoded_input(path == u"master" ? parts[1] : parts[0]);
    return word_list_read_status::ok;
  };
  compare_with_master(u"master", {u"list"}, host, {}, read);
  return 0;
}
