/*
 * Converts between a .dic line and its in-memory entry form, where the first TAB is held as a line
 * feed, and splits an entry into word, flags and trailing text. split_dic_entry does the
 * splitting. It works on the head from dic_entry_head, uses morphology_start to find a description
 * written after a space, takes the unescaped slash from dic_flag_separator, and ends the flags at
 * the next blank. The other helpers either test an entry cheaply without splitting it or rebuild
 * one from its parts. join_dic_entry re-splits each candidate it builds to check that the
 * separator survives the round trip.
 */
#include "common/dic_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Source and destination are the same buffer, so the two-argument form skips its copy and only
// overwrites the TAB.
void dic_line_to_entry(text_t& line) { dic_line_to_entry(line, line.data()); }

void dic_line_to_entry(text_view line, char16_t* out) {
  // Only the first TAB is looked for; later TABs stay as TABs, so dic_entry_to_line can give the
  // line back as it was.
  const size_t tab = find_unit(line, u'\t');
  // The copy is made only when out is another buffer, and an empty line copies nothing.
  if (out != line.data() && !line.empty()) std::memcpy(out, line.data(), line.size() * sizeof(char16_t));
  if (tab != text_view::npos) out[tab] = u'\n';
}

text_t dic_entry_to_line(text_view entry) {
  text_t line(entry);
  // Only the first line feed goes back to a TAB, mirroring dic_line_to_entry, which made only one.
  size_t lf = line.find(u'\n');
  if (lf != text_t::npos) line[lf] = u'\t';
  return line;
}

void append_dic_entry_line_utf8(std::string& out, text_view entry) {
  const size_t old = out.size();
  // Grows out to the worst-case UTF-8 size for entry.size() units so the encoder can write
  // straight into it; resize keeps the bytes already before old.
  out.resize(old + utf8_room(entry.size()));
  // The end pointer is measured from out.data() read after the first resize, then out shrinks to
  // exactly what was written.
  out.resize(static_cast<size_t>(write_dic_entry_line_utf8(out.data() + old, entry) - out.data()));
}

// The scan starts at the first slash of the head whether or not it is escaped, and flags can only
// follow a slash at or after it, so no non-ASCII flag is missed; a non-ASCII word letter after an
// escaped slash also gives true. A line feed before any slash means the first line has no flags.
bool dic_entry_may_have_non_ascii_flags(text_view entry) {
  size_t i = 0;
  const size_t n = entry.size();
  while (i < n && entry[i] != u'/') {
    if (entry[i] == u'\n') return false;
    ++i;
  }
  // Any unit of 0x80 or above up to the line feed counts, including one in a description after a
  // space.
  for (; i < n && entry[i] != u'\n'; ++i)
    if (entry[i] >= 0x80) return true;
  return false;
}

size_t dic_flag_separator(text_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the one unit before the slash is checked. Example: "a\/b/S" returns 4, since the slash
    // at 2 follows a backslash.
    if (text[i] == u'/' && (i == 0 || text[i - 1] != u'\\')) return i;
  }
  return text_view::npos;
}

text_view dic_entry_head(text_view entry) {
  size_t lf = entry.find(u'\n');
  // With no line feed, the whole entry is its head.
  return lf == text_view::npos ? entry : entry.substr(0, lf);
}

namespace {

// Space and TAB only; a line feed is not a blank here.
bool is_blank(char16_t u) { return u == u' ' || u == u'\t'; }

// Where the morphological description of a first line starts: at the blanks
// before the first field of the form "xx:", the two units before the colon
// being two bytes in UTF-8 (Hunspell reads the line as bytes). npos when
// there is none, or when only blanks stand before it (no word).
size_t morphology_start(text_view head) {
  // Each colon is tried in turn; the first one preceded by a blank and then a two-byte field name
  // wins.
  for (size_t colon = head.find(u':'); colon != text_view::npos; colon = head.find(u':', colon + 1)) {
    size_t blank = text_view::npos;
    // Two units below 0x80 are two UTF-8 bytes, so the blank must stand three units before the
    // colon. Example: in "abader/d po:v1" the colon is at 11, 'p' and 'o' are ASCII, and blank =
    // 8, a space.
    if (colon >= 3 && head[colon - 1] < 0x80 && head[colon - 2] < 0x80) {
      blank = colon - 3;
    } else if (colon >= 2 && head[colon - 1] >= 0x80 && head[colon - 1] < 0x800) {
      blank = colon - 2;
    }
    // A colon with no fitting name, one at the very start, or one not preceded by a blank is
    // passed over.
    if (blank == text_view::npos || blank == 0 || !is_blank(head[blank])) continue;
    while (blank > 0 && is_blank(head[blank - 1])) --blank;
    // Backs over a run of blanks so the description starts at the first of them; if only blanks
    // come before, there is no word and npos is returned.
    return blank == 0 ? text_view::npos : blank;
  }
  return text_view::npos;
}

}  // namespace

dic_entry_parts split_dic_entry(text_view entry) {
  dic_entry_parts parts;
  const text_view head = dic_entry_head(entry);
  // Without a description, the word part runs to the end of the head.
  size_t end = morphology_start(head);
  if (end == text_view::npos) end = head.size();
  const text_view word_part = head.substr(0, end);
  // The slash is searched for only in the word part, so a slash inside a description is never
  // taken as the separator.
  const size_t slash = dic_flag_separator(word_part);
  if (slash == text_view::npos) {
    parts.word = word_part;
  } else {
    parts.word = word_part.substr(0, slash);
    // Flags run from after the slash to the first blank, bounded by end. Example: "cat/S po:n" has
    // end 5 from morphology_start, giving flags "S" and end 5.
    size_t flags_end = slash + 1;
    while (flags_end < end && !is_blank(word_part[flags_end])) ++flags_end;
    parts.flags = word_part.substr(slash + 1, flags_end - slash - 1);
    parts.has_flags = true;
    end = flags_end;
  }
  // rest is cut from the whole entry, not the head, so it holds the line feed and everything after
  // it, along with any blanks before them.
  parts.rest = entry.substr(end);
  // has_tags is true even when rest is only blanks or a lone line feed; tags is then empty.
  parts.has_tags = !parts.rest.empty();
  size_t t = 0;
  while (t < parts.rest.size() && is_blank(parts.rest[t])) ++t;
  // Only one line feed is skipped, and only after the blanks; blanks after it stay, so rest " \n
  // x" gives tags " x".
  if (t < parts.rest.size() && parts.rest[t] == u'\n') ++t;
  parts.tags = parts.rest.substr(t);
  return parts;
}

// The two leading cases decide it: a slash at index 0 cannot be escaped, and a description never
// starts at 0 because morphology_start returns npos when only blanks come before it.
bool dic_entry_word_is_empty(text_view entry) {
  return entry.empty() || entry[0] == u'\n' || entry[0] == u'/';
}

text_view dic_entry_word_and_flags(text_view entry) {
  // The text before rest, which is the head up to the end of the flags as split_dic_entry found
  // it.
  return entry.substr(0, entry.size() - split_dic_entry(entry).rest.size());
}

// Empty flags drop the slash too, so a split of "cat/" rebuilt with those flags gives "cat"
// followed by rest.
text_t rebuild_dic_entry(const dic_entry_parts& parts, text_view flags) {
  text_t entry(parts.word);
  if (!flags.empty()) {
    entry += u'/';
    entry += flags;
  }
  entry += parts.rest;
  return entry;
}

text_view dic_entry_separator(const dic_entry_parts& parts) {
  // tags is a suffix of rest, so this prefix is exactly the blanks and the single line feed that
  // split_dic_entry skipped.
  return parts.rest.substr(0, parts.rest.size() - parts.tags.size());
}

text_t dic_entry_list_columns(text_view entry) {
  const dic_entry_parts parts = split_dic_entry(entry);
  text_t shown(entry.substr(0, entry.size() - parts.rest.size()));
  // This single line feed replaces whatever separator stood between the flags and the tags.
  shown += u'\n';
  const size_t at = shown.size();
  shown += parts.tags;
  // Only units after the added line feed are changed, so the result holds exactly one line feed.
  for (size_t i = at; i < shown.size(); ++i)
    if (shown[i] == u'\n') shown[i] = u'\t';
  return shown;
}

text_t make_dic_entry(text_view word, text_view flags, text_view tags) {
  text_t entry(word);
  if (!flags.empty()) {
    entry += u'/';
    entry += flags;
  }
  if (!tags.empty()) {
    entry += u'\n';
    entry += tags;
  }
  return entry;
}

text_t join_dic_entry(text_view word_and_flags, text_view separator, text_view tags) {
  // Separator and tags as they stand in the .dic line (a line feed there is
  // the line's first TAB), so the entry gets one line feed at most.
  auto as_line = [](text_view part) {
    text_t out(part);
    for (char16_t& u : out)
      if (u == u'\n') u = u'\t';
    return out;
  };
  // Tags are put in line form first so the final check compares .dic spellings, whichever form the
  // caller gave.
  const text_t line_tags = as_line(tags);
  if (!separator.empty()) {
    // The candidate is built in line form with the caller's separator; dic_line_to_entry then
    // turns its first TAB, from a separator given as LF or TAB, into the entry's one line feed.
    text_t entry(word_and_flags);
    entry += as_line(separator);
    entry += line_tags;
    dic_line_to_entry(entry);
    // Kept only if re-splitting gives back the same word-and-flags length and the same tags.
    // Example: "cat", " ", "x" gives "cat x", whose word is "cat x", so the length is 5, not 3,
    // and the fallback "cat\nx" is used.
    if (dic_entry_word_and_flags(entry).size() == word_and_flags.size() &&
        dic_entry_to_line(split_dic_entry(entry).tags) == line_tags)
      return entry;
  }
  // Fallback, and the path for an empty separator: a line feed only before non-empty tags.
  text_t entry(word_and_flags);
  if (!line_tags.empty()) {
    entry += u'\n';
    entry += line_tags;
  }
  return entry;
}

text_t dic_entry_for_display(text_view entry) {
  text_t shown(entry);
  for (char16_t& u : shown) {
    // Every line feed, not just the first, becomes a space; TABs are left as they are.
    if (u == u'\n') u = u' ';
  }
  return shown;
}
