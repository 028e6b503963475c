/*
 * Tests compiled_regex, which compiles a pattern once and matches it against both UTF-8 byte views
 * and UTF-16 program text. An invalid pattern, including one with an embedded zero byte, stays
 * invalid and matches nothing. A shared static counter records compilations, so equal text with
 * equal options must reuse one compilation, and failed compilations are reused too. Invalid UTF-8
 * bytes and lone surrogates match as one replacement character, and runaway backtracking ends as
 * no match.
 */
#include "common/regex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Regex, AffixConditionsMatch) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool matches;
  } cases[] = {
      {"[^aeiou]y$", "happy", true},
      {"[^aeiou]y$", "play", false},
      {"^un", "undo", true},
      {"^un", "fun", false},
      {"[äöü]e$", "Söhne", false},
      {"[äöü]e$", "Bäe", true},
      {"^.$", "ß", true},                 // one character, two bytes
      {"a.b", "a\nb", true},             // dot matches a newline
      {"", "anything", true},
      {"x", "", false},
  };
  for (const Case& c : cases) {
    compiled_regex re(c.pattern);
    ASSERT_TRUE(re.valid()) << c.pattern;
    EXPECT_EQ(re.matches(std::string_view(c.subject)), c.matches) << c.pattern << " " << c.subject;
    // Each case runs again on a text_view, so the byte and program-text subjects must give the
    // same answer.
    EXPECT_EQ(re.matches(text_view(T(c.subject))), c.matches) << c.pattern << " " << c.subject;
  }
}

TEST(Regex, InvalidPatternsNeverMatch) {
  for (const char* bad : {"[abc", "(x", "a{2,1}", "\\", "*a"}) {
    compiled_regex re(bad);
    EXPECT_FALSE(re.valid()) << bad;
    EXPECT_FALSE(re.matches(std::string_view("abc[(x*a\\"))) << bad;
    EXPECT_FALSE(re.matches(text_view(u"abc"))) << bad;
  }
  EXPECT_FALSE(compiled_regex().matches(std::string_view("a")));
  EXPECT_FALSE(compiled_regex(std::string_view("a\0b", 3)).valid());
}

TEST(Regex, SameTextIsCompiledOnce) {
  int64_t before = compiled_regex::compilations();
  compiled_regex a("[^e]ing$"), b("[^e]ing$");
  compiled_regex copy = a;
  // Two equal patterns and a copy raise the counter by only one, so b reuses a's compilation.
  EXPECT_EQ(compiled_regex::compilations(), before + 1);
  EXPECT_TRUE(b.matches(std::string_view("sing")));
  EXPECT_TRUE(copy.matches(std::string_view("bring")));
  EXPECT_EQ(compiled_regex::compilations(), before + 1);
  // A failed pattern is remembered too.
  compiled_regex("(unclosed");
  compiled_regex("(unclosed");
  EXPECT_EQ(compiled_regex::compilations(), before + 2);
  // With false as the second argument the dot no longer matches a newline, so the same text
  // compiles again under a different key.
  compiled_regex dot_all("a.b"), dot_plain("a.b", false);
  EXPECT_TRUE(dot_all.matches(std::string_view("a\nb")));
  EXPECT_FALSE(dot_plain.matches(std::string_view("a\nb")));  // options are part of the key
}

TEST(Regex, InvalidUtf8SubjectIsMatchedAsReplacement) {
  compiled_regex re("^a.b$");
  EXPECT_TRUE(re.matches(std::string_view("a\xFF" "b")));
  EXPECT_FALSE(compiled_regex("^ab$").matches(std::string_view("a\xFF" "b")));
  // A lone surrogate in program text is encoded as U+FFFD.
  text_t lone = u"a";
  lone.push_back(char16_t(0xD800));
  lone += u"b";
  EXPECT_TRUE(re.matches(text_view(lone)));
}

TEST(Regex, RunawayBacktrackingEndsWithoutAMatch) {
  compiled_regex re("^(a+)+$");
  ASSERT_TRUE(re.valid());
  std::string subject(30, 'a');
  subject += 'b';
  // Thirty a's then b make nested repetition backtrack exponentially; the expected false shows the
  // search is cut off and reported as no match.
  EXPECT_FALSE(re.matches(std::string_view(subject)));
  // A long run that does match still succeeds, so the cut-off does not refuse long subjects.
  EXPECT_TRUE(re.matches(std::string_view(std::string(100000, 'a'))));
}

}  // namespace
