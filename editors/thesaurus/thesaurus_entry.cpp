/*
 * Reads the parts of one thesaurus entry string by finding its "\n" and "|" characters; each
 * returned view points into the caller's text and is valid only while that text is.
 */
#include "editors/thesaurus/thesaurus_entry.h"

#include <algorithm>

// With no "\n" the find gives npos and the whole entry is the header.
text_view thesaurus_header(text_view entry) { return entry.substr(0, entry.find(u'\n')); }

text_view thesaurus_head_word(text_view header) {
  const size_t bar = header.find(u'|');
  return bar == text_view::npos ? text_view() : header.substr(0, bar);
}

text_view thesaurus_index_word(text_view header) {
  const size_t bar = header.find(u'|');
  return bar == text_view::npos ? text_view() : header.substr(0, bar + 1);
}

// The count is the text between the first "|" and the next one (or the header's end).
int64_t thesaurus_meaning_count(text_view header) {
  const size_t bar = header.find(u'|');
  if (bar == text_view::npos) return 0;
  text_view field = header.substr(bar + 1);
  field = field.substr(0, field.find(u'|'));
  // Plain digits, as nearly every header has them, are read here.
  if (!field.empty() && field.size() <= 9 &&
      std::all_of(field.begin(), field.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    int64_t n = 0;
    for (char16_t c : field) n = 10 * n + (c - u'0');
    return n;
  }
  return string_to_int(field);
}

std::vector<text_view> thesaurus_meanings(text_view entry, int64_t n) {
  std::vector<text_view> lines;
  if (n <= 0) return lines;
  lines.reserve(static_cast<size_t>(std::min<int64_t>(n, THESAURUS_MEANING_LIMIT)));
  size_t at = entry.find(u'\n');
  // Stops after n lines; a huge n only reserves up to THESAURUS_MEANING_LIMIT.
  while (static_cast<int64_t>(lines.size()) < n) {
    if (at == text_view::npos) {
      // When the entry runs out, one empty view marks the missing lines and the loop ends.
      lines.emplace_back();
      break;
    }
    const size_t start = at + 1;
    at = entry.find(u'\n', start);
    lines.push_back(entry.substr(start, at == text_view::npos ? text_view::npos : at - start));
  }
  return lines;
}

std::vector<text_view> thesaurus_meanings(text_view entry) {
  return thesaurus_meanings(entry, thesaurus_meaning_count(thesaurus_header(entry)));
}
