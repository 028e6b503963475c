// A UTF-16 or UTF-32 byte-order mark is believed over valid text of any
// script and length, one line or many, and doubted over 8-bit lines that
// happen to form valid units; then Yes reads the bytes by the declaration
// they make themselves, and the question names it.
#include "common/charset.h"
#include "common/file.h"
#include "common/long_job.h"
#include "common/text_file_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct wide_kind {
  const char* name;
  int format;
  std::string mark;
  int width;
  bool big;
};
const wide_kind kWide[] = {
    {"UTF-16LE", FORMAT_UTF16LE, "\xFF\xFE", 2, false},
    {"UTF-16BE", FORMAT_UTF16BE, "\xFE\xFF", 2, true},
    {"UTF-32LE", FORMAT_UTF32LE, std::string("\xFF\xFE\0\0", 4), 4, false},
};

// The code points (BMP only) in the kind's units, after its mark.
std::string encoded(const std::vector<char32_t>& text, const wide_kind& w) {
  std::string out = w.mark;
  for (const char32_t c : text) {
    for (int k = 0; k < w.width; ++k) {
      const int shift = 8 * (w.big ? w.width - 1 - k : k);
      out.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
  }
  return out;
}

int64_t mismatch_line(const std::string& bytes, charset_declaration where = charset_declaration::none) {
  size_t start = 0;
  return detect_bytes_declared_format(bytes, where, start).mark_mismatch_line;
}

// Letters whose units hold a line-end byte (0A or 0D) at either place:
// beside any other letter they put such bytes at two places of a unit.
const char32_t kLineEndByteLetters[] = {
    0x010D,  // č
    0x0D0A,  // ഊ: both bytes
    0x4E0A,  // 上
    0x200D,  // ZERO WIDTH JOINER, within Malayalam and Sinhala words
};

// Every BMP character (surrogates aside) as a one-line file: alone, in a run
// of itself, alternating with each letter above, and in runs of consecutive
// code points. None is asked about. (UTF-16LE text that starts with U+0000
// looks like a UTF-32LE mark: left out.)
void expect_no_one_line_file_asked(const wide_kind& w) {
  auto is_surrogate = [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; };
  std::vector<std::string> asked;
  auto check = [&](const std::vector<char32_t>& text, const char* shape) {
    if (text.size() > 1 && text[0] == 0 && w.format == FORMAT_UTF16LE) return;
    if (mismatch_line(encoded(text, w)) != 0 && asked.size() < 10) {
      char first[16];
      std::snprintf(first, sizeof first, "U+%04X", static_cast<unsigned>(text[0]));
      asked.push_back(std::string(shape) + " from " + first);
    }
  };
  std::vector<char32_t> text;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (is_surrogate(c)) continue;
    check({c}, "alone");
    check(std::vector<char32_t>(40, c), "run of itself");
    for (const char32_t letter : kLineEndByteLetters) {
      text.clear();
      for (int i = 0; i < 20; ++i) text.insert(text.end(), {c, letter});
      check(text, "alternating");
    }
    if (c % 4 != 0) continue;
    text.clear();
    for (char32_t d = c; d <= 0xFFFF && text.size() < 64; ++d)
      if (!is_surrogate(d)) text.push_back(d);
    check(text, "consecutive");
  }
  EXPECT_TRUE(asked.empty()) << w.name << ": " << ::testing::PrintToString(asked);
}

TEST(WideMark, NoOneLineUtf16LeFileOfValidTextIsAskedAbout) { expect_no_one_line_file_asked(kWide[0]); }
TEST(WideMark, NoOneLineUtf16BeFileOfValidTextIsAskedAbout) { expect_no_one_line_file_asked(kWide[1]); }
TEST(WideMark, NoOneLineUtf32LeFileOfValidTextIsAskedAbout) { expect_no_one_line_file_asked(kWide[2]); }

// The letters of the cases found asking before: ഊഞ്ഞാൽ, č beside Malayalam.
TEST(WideMark, MalayalamAndGurmukhiLinesAreBelieved) {
  const std::vector<char32_t> try_line = {'T', 'R', 'Y', ' ', 0x0D0A, 0x0D1E, 0x0D4D, 0x0D1E, 0x0D3E, 0x0D7D};
  const std::vector<char32_t> mixed = {0x010D, 0x0D15, 0x010D, 0x0D2E, 0x0A0A, 0x0D0A, 0x010D, 0x0D30, 0x0D4D, 0x200D};
  std::vector<char32_t> many;  // the same letters over many lines
  for (int i = 0; i < 50; ++i) {
    many.insert(many.end(), mixed.begin(), mixed.end());
    many.push_back(i % 2 ? '\n' : '\r');
  }
  for (const wide_kind& w : kWide) {
    for (const auto& text : {try_line, mixed, many}) {
      EXPECT_EQ(mismatch_line(encoded(text, w), charset_declaration::aff_set_line), 0) << w.name;
      EXPECT_EQ(mismatch_line(encoded(text, w)), 0) << w.name;
    }
  }
}

// 8-bit lines (ISO8859-2 here) whose bytes all form valid UTF-16 units: a
// dictionary's worth behind a UTF-16 mark is asked about as line 1 of the
// mark's reading; the few lines of the smallest files go through as the
// mark says.
std::string polish_lines(int count, const char* line_end = "\n") {
  static const char* const kWords[] = {"za\xBF\xF3\xB3\xE6", "g\xEA" "si\xB1", "ja\xBC\xF1", "\xB6wiat", "kot",
                                       "pies/AB", "mi\xEA" "dzy", "\xB3\xF3\x64\xBC", "gra\xB3" "a"};
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(kWords[i % 9]) + line_end;
  return out;
}

TEST(WideMark, EightBitLinesBehindAUtf16MarkAreAskedAbout) {
  for (const wide_kind& w : kWide) {
    if (w.width != 2) continue;
    SCOPED_TRACE(w.name);
    EXPECT_EQ(mismatch_line(w.mark + polish_lines(30)), 1);
    EXPECT_EQ(mismatch_line(w.mark + polish_lines(30, "\r\n")), 1);
    EXPECT_EQ(mismatch_line(w.mark + "SET ISO8859-2\n" + polish_lines(30), charset_declaration::aff_set_line), 1);
    // Without a final line end, and with a long line among them.
    EXPECT_EQ(mismatch_line(w.mark + polish_lines(29) + std::string(3000, 'x') + "\npies"), 1);
    // A handful of lines: let through.
    EXPECT_EQ(mismatch_line(w.mark + polish_lines(4)), 0);
    // The same lines in the mark's encoding: one line end unit is enough.
    std::vector<char32_t> text;
    for (const char c : "SET ISO8859-2\n" + polish_lines(30)) text.push_back(static_cast<unsigned char>(c));
    EXPECT_EQ(mismatch_line(encoded(text, w), charset_declaration::aff_set_line), 0);
  }
  // Read 64 KiB at a time from a file: lines across the windows' edges.
  std::string big = "\xFF\xFE";
  while (big.size() < 200000) big += polish_lines(9);
  EXPECT_EQ(mismatch_line(big), 1);
}

struct answered {
  text_file_open opened;
  text_t question;
  text_t text;
};

// Opens the bytes as a load does, answering the question (if any) with answer.
answered open_answering(const std::string& bytes, charset_declaration where, int answer,
                        const declared_format* declared_by = nullptr) {
  headless_long_job_host host;
  host.abort_answer = answer;
  answered r;
  r.opened = declared_by ? open_text_bytes_declared_by(bytes, u"f", *declared_by, host)
                         : open_text_bytes(bytes, u"f", where, host);
  if (!host.messages.empty()) r.question = host.messages.back();
  if (r.opened.status == text_file_open_status::ok)
    r.text = decode_file_bytes(std::string_view(bytes).substr(r.opened.text_start), r.opened.format);
  return r;
}

// After a lying mark, Yes reads the charset the bytes declare (a .aff's SET
// line, a thesaurus's or pattern file's first line), found in the bytes as
// they read without the mark, and the question says so; letters come out
// as in the charset.
TEST(WideMark, YesAfterALyingMarkReadsTheCharsetTheBytesDeclare) {
  const std::string polish = "SET ISO8859-2\nTRY za\xBF\xF3\xB3\xE6\n" + polish_lines(30);
  std::string greek = "ISO8859-7\n";
  for (int i = 0; i < 30; ++i) greek += i % 2 ? "\xEB\xE5\xEE\xE7|1\n" : "\xE3\xE1\xF4\xE1 \xEA\xE1\xE9|1\n";
  struct Case {
    const char* name;
    std::string bytes;  // after the mark
    charset_declaration where;
    int format;         // read after Yes
    std::string says;   // in the question, after "Yes reads it as "
  } cases[] = {
      {".aff with a SET line", polish, charset_declaration::aff_set_line, FORMAT_ISO8859_2,
       "ISO8859-2, as its line 1 declares."},
      {".aff with its SET line further down", "# words\n" + polish, charset_declaration::aff_set_line,
       FORMAT_ISO8859_2, "ISO8859-2, as its line 2 declares."},
      {"thesaurus or pattern file", greek, charset_declaration::first_line, FORMAT_ISO8859_7,
       "ISO8859-7, as its line 1 declares."},
      {".aff without a SET line", polish_lines(30), charset_declaration::aff_set_line, FORMAT_ASCII,
       "ISO8859-1, as its reader does where no charset is declared."},
      {"a word list", polish_lines(30), charset_declaration::none, FORMAT_ASCII, "ANSI, one byte per character."},
  };
  for (const wide_kind& w : kWide) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      const std::string bytes = w.mark + c.bytes;
      const answered yes = open_answering(bytes, c.where, BOX_ANSWER_YES);
      ASSERT_EQ(yes.opened.status, text_file_open_status::ok);
      EXPECT_EQ(yes.opened.format, c.format);
      EXPECT_NE(to_utf8(yes.question).find("\n\nYes reads it as " + c.says + "\nNo reads it as " +
                                           to_utf8(mark_format_name(w.format))),
                std::string::npos)
          << to_utf8(yes.question);
      // The letters as the charset has them, the mark left out.
      text_t want;
      decode_table_charset_into(want, c.bytes, c.format);
      EXPECT_EQ(yes.text, want);
      EXPECT_EQ(open_answering(bytes, c.where, BOX_ANSWER_CANCEL).opened.status, text_file_open_status::declined);
    }
  }
}

// A .dic whose charset its .aff declares: Yes reads that charset, said to be
// declared for it (not by a line of its own).
TEST(WideMark, ADicBehindALyingMarkReadsTheCharsetItsAffDeclares) {
  const declared_format set_line = charset_declared_by(u"ISO8859-2", 1, charset_declaration::aff_set_line);
  const declared_format no_set_line = charset_declared_by(u"", 0, charset_declaration::aff_set_line);
  const std::string dic = "\xFF\xFE" "30\n" + polish_lines(30);
  const answered by_set = open_answering(dic, charset_declaration::none, BOX_ANSWER_YES, &set_line);
  EXPECT_EQ(by_set.opened.format, FORMAT_ISO8859_2);
  EXPECT_NE(by_set.question.find(u"Yes reads it as ISO8859-2, the charset declared for it.\n"), text_t::npos)
      << to_utf8(by_set.question);
  const answered implied = open_answering(dic, charset_declaration::none, BOX_ANSWER_YES, &no_set_line);
  EXPECT_EQ(implied.opened.format, FORMAT_ASCII);
  EXPECT_NE(implied.question.find(u"Yes reads it as ISO8859-1, as its reader does where no charset is declared.\n"),
            text_t::npos)
      << to_utf8(implied.question);
}

}  // namespace
