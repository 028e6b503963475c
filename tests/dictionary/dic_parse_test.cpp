#include "dictionary/dic_parse.h"

#include "common/charset.h"
#include "common/long_job.h"
#include "common/text_file_open.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct parsed {
  dic_file_status status = dic_file_status::ok;
  text_t aff_text;
  std::vector<std::string> entries;  // as UTF-8
  std::string count_line_tail;
  bool non_ascii_flags = false;
  std::vector<size_t> positions;
};

// The pair parsed from its bytes; in_place: with the .dic's bytes at the top
// of the entry block, as the loader reads them.
parsed parse_once(const std::string& aff, const std::string& dic, headless_long_job_host& host, bool in_place) {
  parsed p;
  dic_entries_record read;
  std::string_view dic_bytes = dic;
  if (in_place) {
    char* top = read.entries.reserve_for_bytes_in_place(dic.size());
    std::copy(dic.begin(), dic.end(), top);
    dic_bytes = std::string_view(top, dic.size());
  }
  dictionary_formats formats;
  p.status = parse_dictionary_formats(aff, u"d.aff", dic_bytes, u"d.dic", host, formats).status;
  if (p.status != dic_file_status::ok) return p;
  p.aff_text = formats.aff_text;
  EXPECT_TRUE(parse_dic_entries(dic_bytes, formats, read, [&](size_t at) {
    p.positions.push_back(at);
    return true;
  }));
  for (text_view e : read.entries) p.entries.push_back(to_utf8(e));
  p.count_line_tail = to_utf8(read.count_line_tail);
  p.non_ascii_flags = read.non_ascii_flags;
  p.status = ask_about_invalid_utf8(formats, read, u"d.dic", host).status;
  return p;
}

// The pair parsed as the loader parses it; the same bytes decoded in place
// must read the same, with the same questions.
parsed parse(const std::string& aff, const std::string& dic, headless_long_job_host& host) {
  headless_long_job_host in_place_host;
  in_place_host.abort_answer = host.abort_answer;
  const size_t asked_before = host.messages.size();
  parsed p = parse_once(aff, dic, host, false);
  const parsed q = parse_once(aff, dic, in_place_host, true);
  EXPECT_EQ(q.status, p.status) << dic;
  EXPECT_EQ(q.entries, p.entries) << dic;
  EXPECT_EQ(q.count_line_tail, p.count_line_tail) << dic;
  EXPECT_EQ(q.non_ascii_flags, p.non_ascii_flags) << dic;
  EXPECT_EQ(q.positions, p.positions) << dic;
  EXPECT_EQ(in_place_host.messages, std::vector<text_t>(host.messages.begin() + asked_before, host.messages.end()))
      << dic;
  return p;
}

TEST(DicParse, EntriesFromTheBytesOfEachFormat) {
  const struct {
    const char* name;
    std::string aff;
    std::string dic;
    std::vector<std::string> entries;
    std::string tail;
  } cases[] = {
      {"line ends", "SET UTF-8\n", "3 # c\r\nw\xC3\xB6rd/AB\r\nx\ry\n", {"w\xC3\xB6rd/AB", "x", "y"}, " # c"},
      {"first TAB only", "SET UTF-8\n", "1\nw/A\tpo:n\tst:w\n", {"w/A\npo:n\tst:w"}, ""},
      {"no line end at the end", "SET UTF-8\n", "2\na\nb", {"a", "b"}, ""},
      {"count line only", "SET UTF-8\n", "0", {""}, ""},
      {"zero and invalid bytes", "SET UTF-8\n", std::string("1\na\0b\xFF", 6), {"a\xEF\xBF\xBD" "b\xEF\xBF\xBD"}, ""},
      {"an 8-bit charset by its table", "SET ISO8859-7\n", "1\n\xE1\xE2\xE3/A\n", {"\xCE\xB1\xCE\xB2\xCE\xB3/A"}, ""},
      {"no SET line: ISO8859-1", "TRY a\n", "1\ncaf\xE9\n", {"caf\xC3\xA9"}, ""},
      {"a UTF-16 mark of the .dic's own", "SET ISO8859-1\n", std::string("\xFF\xFE" "1\0\n\0\xE9\0\t\0x\0", 12),
       {"\xC3\xA9\nx"}, ""},
      {"a UTF-8 mark over an 8-bit SET", "SET ISO8859-2\n", "\xEF\xBB\xBF" "1\n\xC5\x82\n", {"\xC5\x82"}, ""},
      // The index is made for the count where it can be true, and grows past it.
      {"a count too low", "SET UTF-8\n", "1\na\nb\nc\n", {"a", "b", "c"}, ""},
      {"a count beyond the file", "SET UTF-8\n", "99999999999999999999\na\n", {"a"}, ""},
      {"a count of empty lines", "SET UTF-8\n", "4\n\n\n\n\n", {"", "", "", ""}, ""},
  };
  for (const auto& c : cases) {
    headless_long_job_host host;
    const parsed p = parse(c.aff, c.dic, host);
    ASSERT_EQ(p.status, dic_file_status::ok) << c.name;
    EXPECT_EQ(p.entries, c.entries) << c.name;
    EXPECT_EQ(p.count_line_tail, c.tail) << c.name;
    ASSERT_FALSE(p.positions.empty()) << c.name;
    EXPECT_EQ(p.positions.back(), c.dic.size()) << c.name;
    EXPECT_TRUE(std::is_sorted(p.positions.begin(), p.positions.end())) << c.name;
  }
}

TEST(DicParse, FlagsBeyondAsciiAreNotedWhileReading) {
  const struct {
    std::string aff;
    std::string dic;
    bool noted;
  } cases[] = {
      {"SET UTF-8\n", "2\n\xCE\xB1\xCE\xB2/AB\nx/\xC3\x84\n", true},
      {"SET UTF-8\n", "2\n\xCE\xB1\xCE\xB2/AB\nx/B\tst:\xC3\xA9\n", false},
      {"SET UTF-8\n", "1\na\\/\xC3\xA9\n", true},  // the first "/", as the saves read it
      {"SET ISO8859-7\n", "2\n\xE1\xE2\n\xE1/A\n", false},
      // Under FLAG UTF-8 an 8-bit pair's flags are read as UTF-8.
      {"SET ISO8859-1\nFLAG UTF-8\n", "1\nw/\xC3\xA9\n", true},
      // A zero byte reads as U+FFFD: a flag beyond ASCII, in every format.
      {"SET ISO8859-1\n", std::string("1\nw/A\0\n", 7), true},
      {"TRY a\n", std::string("1\nw/\0\n", 6), true},
      {"SET UTF-8\n", std::string("1\nw/\0A\n", 7), true},
      {"SET ISO8859-1\n", std::string("1\nw\0/A\n", 7), false},
  };
  for (const auto& c : cases) {
    headless_long_job_host host;
    const parsed p = parse(c.aff, c.dic, host);
    ASSERT_EQ(p.status, dic_file_status::ok) << c.dic;
    EXPECT_EQ(p.non_ascii_flags, c.noted) << c.dic;
  }
  headless_long_job_host host;
  EXPECT_EQ(parse("SET ISO8859-1\nFLAG UTF-8\n", "1\nw\xE9/\xC3\xA9\n", host).entries,
            std::vector<std::string>{"w\xC3\xA9/\xC3\xA9"});
}

TEST(DicParse, RefusalsComeBeforeTheEntriesAndAStrayByteIsAskedAboutAfterThem) {
  headless_long_job_host host;
  const parsed unknown = parse("SET KLINGON-8\n", "1\nw\n", host);
  EXPECT_EQ(unknown.status, dic_file_status::unknown_charset);
  EXPECT_TRUE(unknown.entries.empty());
  host.abort_answer = BOX_ANSWER_NO;
  EXPECT_EQ(parse("SET UTF-8\n", "1\n\xC3\xA9\nca\xFF\n", host).status, dic_file_status::aborted);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), invalid_utf8_question(u"d.dic", 3, FORMAT_UTF8));
  host.abort_answer = BOX_ANSWER_YES;
  const parsed read = parse("SET UTF-8\n", "1\n\xC3\xA9\nca\xFF\n", host);
  EXPECT_EQ(read.status, dic_file_status::ok);
  EXPECT_EQ(read.entries, (std::vector<std::string>{"\xC3\xA9", "ca\xEF\xBF\xBD"}));
}

// A UTF-16 mark over an 8-bit .dic whose bytes happen to form valid units
// would be read as one line of unrelated letters: the load asks first, Yes
// reads the file by the .aff's SET line, No by the mark, Cancel stops.
TEST(DicParse, AUtf16MarkOverEightBitLinesAsks) {
  const std::vector<std::string> words = {"chat/A", "caf\xE9", "abc", "de", "fgh/B", "ij",
                                          "klmno",  "pq",       "rst", "uvw/AB", "xy"};
  std::string dic = "\xFF\xFE" "11\n";
  std::vector<std::string> read;
  for (const std::string& w : words) {
    dic += w + "\n";
    read.push_back(w == "caf\xE9" ? "caf\xC3\xA9" : w);
  }
  const struct {
    int answer;
    dic_file_status status;
    std::vector<std::string> entries;
  } cases[] = {
      {BOX_ANSWER_YES, dic_file_status::ok, read},
      {BOX_ANSWER_NO, dic_file_status::ok, {""}},  // all one line: the count line
      {BOX_ANSWER_CANCEL, dic_file_status::aborted, {}},
  };
  for (const auto& c : cases) {
    headless_long_job_host host;
    host.abort_answer = c.answer;
    const parsed p = parse("SET ISO8859-1\n", dic, host);
    EXPECT_EQ(p.status, c.status) << c.answer;
    EXPECT_EQ(p.entries, c.entries) << c.answer;
    ASSERT_EQ(host.messages.size(), 1u) << c.answer;
    EXPECT_NE(to_utf8(host.messages[0]).find("byte-order mark of UTF-16 (little endian)"), std::string::npos)
        << to_utf8(host.messages[0]);
    EXPECT_NE(to_utf8(host.messages[0]).find("Yes reads it as ISO8859-1, the charset declared for it."),
              std::string::npos)
        << to_utf8(host.messages[0]);
  }
}

// What the .aff was read in is kept for the save's note on the SET line it
// adds: ISO8859-1 without a mark, else the mark's encoding.
TEST(DicParse, TheAffsFormatIsKeptForTheSavesNote) {
  const struct {
    std::string aff;
    int format;
    const char* named;
  } cases[] = {
      {"SFX A Y 1\n", FORMAT_ASCII, "so it was read as ISO8859-1, but"},
      {"\xEF\xBB\xBF" "SFX A Y 1\n", FORMAT_UTF8, "and was read as UTF-8. Hunspell reads"},
      {std::string("\xFF\xFE" "S\0F\0X\0 \0A\0\n\0", 14), FORMAT_UTF16LE,
       "and was read as UTF-16 (little endian). Hunspell reads"},
      {std::string("\0\0\xFE\xFF" "\0\0\0A\0\0\0\n", 12), FORMAT_UTF32BE,
       "and was read as UTF-32 (big endian). Hunspell reads"},
  };
  for (const auto& c : cases) {
    headless_long_job_host host;
    dictionary_formats formats;
    ASSERT_EQ(parse_dictionary_formats(c.aff, u"d.aff", "1\nx\n", u"d.dic", host, formats).status, dic_file_status::ok);
    EXPECT_EQ(formats.aff_format, c.format);
    EXPECT_TRUE(host.messages.empty());
    const std::string note = to_utf8(aff_set_line_added_text(formats.aff_format));
    EXPECT_EQ(note.rfind("The .AFF file declared no encoding", 0), 0u) << note;
    EXPECT_NE(note.find(c.named), std::string::npos) << note;
    EXPECT_TRUE(note.ends_with("the dictionary is saved in UTF-8: a line \"SET UTF-8\" now stands at its top."))
        << note;
  }
}

// The read names the line a survey of the whole file before it would name:
// the first invalid sequence of any kind, wherever it stands in the groups
// the reader takes at once, and never a U+FFFD written as such.
TEST(DicParse, TheReadNamesTheLineASurveyWouldName) {
  const std::string stray[] = {"\xFF", "\x80", "\xC3", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
  for (const std::string& bad : stray) {
    for (size_t before = 0; before <= 20; before += 5) {
      for (const bool at_end : {false, true}) {
        std::string dic = "3\n\xEF\xBF\xBD\xC3\xA9\r\n" + std::string(before, 'a') + "\n" + std::string(before, 'b') + bad;
        if (!at_end) dic += "z\nlast\n";
        size_t start = 0;
        declared_format utf8;
        utf8.declared = true;
        utf8.format = FORMAT_UTF8;
        const int64_t surveyed = detect_bytes_format_as_declared(dic, utf8, start).invalid_utf8_line;
        ASSERT_GT(surveyed, 0);
        headless_long_job_host host;
        host.abort_answer = BOX_ANSWER_NO;
        EXPECT_EQ(parse("SET UTF-8\n", dic, host).status, dic_file_status::aborted);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], invalid_utf8_question(u"d.dic", surveyed, FORMAT_UTF8))
            << before << (at_end ? " at the end" : "");
      }
    }
  }
  // U+FFFD written as such and valid letters raise nothing.
  headless_long_job_host host;
  EXPECT_EQ(parse("SET UTF-8\n", "2\n\xEF\xBF\xBD\n\xF0\x9F\x98\x80\xE2\x82\xAC\n", host).status,
            dic_file_status::ok);
  EXPECT_TRUE(host.messages.empty());
}

// Decoded in its own block, a file never has a byte written over before it
// is read: lines of every length around the reader's sixteen- and
// eight-byte steps, ending in letters of one to four bytes, stray bytes,
// TABs and every line end, near the end of the file most of all.
TEST(DicParse, AFileDecodedInPlaceReadsAsItsCopy) {
  const std::string pieces[] = {"a", "abcdefghijklmnop", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                "\n", "\r\n", "\r", "\t", "\xFF", std::string(1, '\0')};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (const char* aff : {"SET UTF-8\n", "SET ISO8859-7\n"}) {
    for (int round = 0; round < 400; ++round) {
      std::string dic = round % 3 == 0 ? "\xEF\xBB\xBF" "5\n" : "5\n";
      const uint32_t length = next(48);
      while (dic.size() < length + 3) dic += pieces[next(std::size(pieces))];
      headless_long_job_host host;
      host.abort_answer = BOX_ANSWER_YES;
      const parsed p = parse(aff, dic, host);  // compares the two reads
      ASSERT_EQ(p.status, dic_file_status::ok) << dic;
    }
  }
}

// Letters of two bytes take half the room their bytes did: the pages of the
// block past the text, where the file was read, go back to the system.
TEST(DicParse, ARoomTheTextDoesNotTakeIsGivenBack) {
  std::string dic = "40000\n";
  for (int i = 0; i < 40000; ++i) dic += "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6\xCE\xB7/A\n";
  headless_long_job_host host;
  dictionary_formats formats;
  dic_entries_record read;
  char* top = read.entries.reserve_for_bytes_in_place(dic.size());
  std::copy(dic.begin(), dic.end(), top);
  const std::string_view bytes(top, dic.size());
  ASSERT_EQ(parse_dictionary_formats("SET UTF-8\n", u"d.aff", bytes, u"d.dic", host, formats).status,
            dic_file_status::ok);
  ASSERT_TRUE(parse_dic_entries(bytes, formats, read, [](size_t) { return true; }));
  ASSERT_EQ(read.entries.size(), 40000u);
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const auto text_end = reinterpret_cast<uintptr_t>(read.entries.back().data() + read.entries.back().size());
  const uintptr_t first = (text_end + page - 1) / page * page;
  const uintptr_t last = reinterpret_cast<uintptr_t>(top + dic.size()) / page * page;
  ASSERT_GT(last, first + 64 * page);
  std::vector<unsigned char> resident((last - first) / page);
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(first), last - first, resident.data()), 0);
  EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }), 0);
}

// The margin that keeps the decoded text below the bytes still to read is
// checked in debug builds: bytes placed short of the block's top leave too
// little of it.
TEST(DicParseDeathTest, BytesInPlaceWithoutTheMarginAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dic = "2\nalpha\nbeta\n";
  EXPECT_DEBUG_DEATH(
      {
        headless_long_job_host host;
        dictionary_formats formats;
        dic_entries_record read;
        char* top = read.entries.reserve_for_bytes_in_place(dic.size() + 40);
        std::copy(dic.begin(), dic.end(), top);
        const std::string_view bytes(top, dic.size());
        if (parse_dictionary_formats("SET UTF-8\n", u"d.aff", bytes, u"d.dic", host, formats).status ==
            dic_file_status::ok)
          parse_dic_entries(bytes, formats, read, [](size_t) { return true; });
      },
      "check_in_place_margin");
}

TEST(DicParse, AFalseStepStopsTheRead) {
  headless_long_job_host host;
  dictionary_formats formats;
  const std::string dic = "3\na\nb\nc\n";
  ASSERT_EQ(parse_dictionary_formats("SET UTF-8\n", u"d.aff", dic, u"d.dic", host, formats).status,
            dic_file_status::ok);
  dic_entries_record read;
  int steps = 0;
  EXPECT_FALSE(parse_dic_entries(dic, formats, read, [&](size_t) { return ++steps < 2; }));
  EXPECT_EQ(steps, 2);
}

}  // namespace
