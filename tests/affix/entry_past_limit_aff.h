// An .aff of a few kilobytes whose entry "bomb/PS" stands for more words than
// one entry's expansion may give: a prefix set, and a suffix set whose rules
// continue to a third set (1 + 20 + 20 * 260 words of its own and of its
// suffixes, each also with one of 20 prefixes: 109,641 words, just past the
// limit; the same shape reaches millions in the wild).
#pragma once

#include <cstdint>
#include <string>

inline std::string aff_of_entry_past_limit() {
  std::string p = "PFX P Y 20\n", s = "SFX S Y 20\n", t = "SFX T Y 260\n";
  for (int i = 0; i < 20; ++i) {
    p += "PFX P 0 p" + std::to_string(i) + " .\n";
    s += "SFX S 0 s" + std::to_string(i) + "/T .\n";
  }
  for (int i = 0; i < 260; ++i) t += "SFX T 0 t" + std::to_string(i) + " .\n";
  return "SET UTF-8\n" + p + s + t;
}
inline constexpr int64_t ENTRY_PAST_LIMIT_WORDS = 1 + 20 + 20 * 260 + 20 * (1 + 20 + 20 * 260);
inline constexpr int64_t ENTRY_PAST_LIMIT_SUFFIX_WORDS = 1 + 20 + 20 * 260;  // "bomb/S"
