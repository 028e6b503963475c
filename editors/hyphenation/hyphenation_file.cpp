/*
 * Reads, checks and writes hyphenation pattern files through the one file slot kFile.
 * probe_hyphenation_file detects the format before any read, so hyphenation_encoding_question can
 * ask first. load_hyphenation_file then reads the whole text and passes it through
 * parse_hyphenation_text. Both the save and the parse rely on with_utf8_encoding_line to make the
 * first line "UTF-8", and hyphenation_encoding_line_notice explains that change afterwards.
 */
#include "editors/hyphenation/hyphenation_file.h"

#include "common/charset.h"
#include "common/file.h"
#include "common/file_identity.h"
#include "common/text_file_open.h"
#include "common/format.h"
#include "common/write_failure_text.h"
#include "editors/hyphenation/hyphenation_engine.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Both the probe and the load open this one file number; file_closer closes it when its scope
// ends, early returns included.
constexpr int kFile = 1;

struct file_closer {
  ~file_closer() { file_close(kFile); }
};

text_t status_with_size(int64_t length, const long_job& job) {
  return u"OK. " + format_file_size(u"dic:", length, 1) + job.elapsed_text();
}

}  // namespace

hyphenation_file_probe probe_hyphenation_file(text_view path) {
  hyphenation_file_probe p;
  if (!file_open_read(kFile, path)) return p;
  file_closer closer;
  const declared_format found = file_detect_declared_format(kFile, charset_declaration::first_line);
  p.format = found.format;
  // A charset taken from a byte-order mark does not count as declared, so the question names it
  // with mark_format_name instead of charset_name.
  p.declared = found.declared && !found.by_mark;
  if (found.mark_mismatch_line > 0) {
    // The mark lies: the file is read as it reads without it.
    p.mark_format = found.format;
    p.mark_mismatch_line = found.mark_mismatch_line;
    p.format = found.mark_fallback_format;
    p.declared = found.mark_fallback_declared;
  }
  p.unknown_charset = found.unknown;
  p.looks_utf8 = found.looks_utf8;
  // No first line is read for an unknown charset, which cannot be decoded; first_line then stays
  // empty.
  if (!found.unknown) p.first_line = file_read_line(kFile, p.format);
  p.first_invalid_utf8_line = found.invalid_utf8_line;
  p.readable = file_read_ok(kFile);
  return p;
}

// A text converted from another format no longer is in the encoding its
// first line names.
bool load_changes_encoding_line(const hyphenation_file_probe& probe) {
  // E.g. a file read as FORMAT_ASCII with first line "ISO8859-1" gives true; read as FORMAT_ASCII
  // with first line "UTF-8" gives false, as does any reading as UTF-8.
  return probe.format != FORMAT_UTF8 && probe.first_line != u"UTF-8";
}

// The checks run in a fixed order and the first that applies gives the question: bytes valid UTF-8
// under an 8-bit name, then a contradicted mark, then mixed UTF-8, then a first line other than
// "UTF-8".
text_t hyphenation_encoding_question(const hyphenation_file_probe& probe) {
  if (probe.unknown_charset || !probe.readable) return {};  // the load says why it stops
  // Upper-cased before the comparison below, so the case of the name alone does not raise the
  // question.
  const text_t line = string_to_upper(text_quoted_in_message(probe.first_line));
  const text_t charset = probe.declared ? charset_name(probe.format) : mark_format_name(probe.format);
  text_t read_as = u"\nIt will be read as " + charset + u".";
  // The text is held as UTF-8 after the load, so the user is told beforehand that its first line
  // will change.
  if (load_changes_encoding_line(probe)) read_as += u"\nIts first line will read \"UTF-8\", the encoding it is saved in.";
  if (probe.looks_utf8) {
    return u"The first line declares the charset " + charset + u", but the bytes of the file are valid UTF-8." +
           read_as + u"\n\nIt may lead to corrupt results.\nContinue?";
  }
  if (probe.mark_mismatch_line > 0) {
    const text_t mark = mark_format_name(probe.mark_format);
    return u"Line " + string_from_int(probe.mark_mismatch_line) + u" is not valid " + mark +
           u", although the file starts with the byte-order mark of " + mark + u"." + read_as +
           u"\n\nIt may lead to corrupt results.\nContinue?";
  }
  if (probe.first_invalid_utf8_line > 0) {
    return u"The file mixes UTF-8 with other bytes: line " + string_from_int(probe.first_invalid_utf8_line) +
           u" is not valid UTF-8." + read_as + u"\n\nIt may lead to corrupt results.\nContinue?";
  }
  if (line == u"UTF-8" && !load_changes_encoding_line(probe)) return {};
  return u"Hyphenation is not in \"UTF-8-BOM\" format:\n" + line + u"\n" + read_as +
         u"\n\nIt may lead to corrupt results.\nContinue?";
}

hyphenation_text_read parse_hyphenation_text(text_view decoded, int format) {
  hyphenation_text_read r;
  if (format == FORMAT_UTF8) {
    r.text = normalise_line_endings(decoded);
    return r;
  }
  // Any reading other than UTF-8 goes through the same first-line rewrite a save makes, so the
  // loaded text already matches what a save would write.
  hyphenation_encoding_line held = with_utf8_encoding_line(decoded);
  r.text = std::move(held.text);
  r.encoding_line_changed = held.changed;
  return r;
}

hyphenation_file_result load_hyphenation_file(text_view path, long_job_host& host) {
  hyphenation_file_result r;
  long_job job(host, u"Loading Hyphenation... <ESC> to abort.", 0, false);
  // Before anything is read: a change made during the read counts as one.
  r.file_on_disk = file_identities{path};
  if (!file_open_read(kFile, path)) {
    r.status = hyphenation_file_status::read_failed;
  } else {
    file_closer closer;
    // Read in the charset its first line names, as libhyphen reads it.
    const declared_format found = file_detect_declared_format(kFile, charset_declaration::first_line);
    if (found.unknown) {
      r.status = hyphenation_file_status::unknown_charset;
      r.message = unknown_charset_message(path, found.name, found.name_line);
    } else {
      // A mark its bytes contradict gives way, as the question before the load said.
      const int format = found.mark_mismatch_line > 0 ? found.mark_fallback_format : found.format;
      hyphenation_text_read read = parse_hyphenation_text(file_read_line(kFile, format | FILE_READ_REST), format);
      r.length = file_length(kFile);
      if (!file_read_ok(kFile)) r.status = hyphenation_file_status::read_failed;
      r.text = std::move(read.text);
      r.encoding_line_changed = read.encoding_line_changed;
    }
  }
  // Any failure clears the text, so a caller never gets a partial read; unknown_charset keeps its
  // own message, and the other failures get the generic read-failure text.
  if (r.status != hyphenation_file_status::ok) {
    r.text.clear();
    if (r.message.empty()) r.message = file_read_failure_text(path);
    r.status_text = u"Aborted.";
    job.abort();
    return r;
  }
  r.status_text = status_with_size(r.length, job);
  job.end(r.status_text);
  return r;
}

hyphenation_file_result save_hyphenation_file(text_view path, text_view text, long_job_host& host) {
  hyphenation_file_result r;
  long_job job(host, u"Saving Hyphenation... <ESC> to abort.", 0, false);
  hyphenation_encoding_line written_text = with_utf8_encoding_line(text);
  std::string bytes;
  append_utf8(bytes, written_text.text);
  // write_file_atomically may clear this when the file was written but its folder was not synced;
  // the save still succeeds, and a warning follows after the job ends.
  bool folder_synced = true;
  if (!write_file_atomically(path, bytes, &folder_synced)) {
    r.status = hyphenation_file_status::write_failed;
    r.message = cant_write_file_text(path, u"The hyphenation was not saved; the old file is kept.");
    r.status_text = u"Aborted.";
    job.abort();
    return r;
  }
  r.file_on_disk = file_identities{path};
  r.length = file_size_by_path(path);
  r.encoding_line_changed = written_text.changed;
  r.notice = hyphenation_encoding_line_notice(written_text);
  r.text = std::move(written_text.text);
  r.status_text = status_with_size(r.length, job);
  job.end(r.status_text);
  if (!folder_synced) host.message_box(u"Warning!", folder_not_synced_text(path), BOX_WARNING);
  return r;
}

hyphenation_encoding_line with_utf8_encoding_line(text_view text) {
  hyphenation_encoding_line r;
  r.text = normalise_line_endings(text);
  // find gives npos when there is no line break, and the min clamps it to the size: for the text
  // "UTF-8" alone, end is 5, the whole text.
  const size_t end = std::min(r.text.find(u'\n'), r.text.size());
  const text_view first = text_view(r.text).substr(0, end);
  if (first == u"UTF-8") return r;
  r.changed = true;
  const hyphenation_line_kind kind = classify_hyphenation_line(first);
  // Keyword and comment lines name no encoding, so "UTF-8\n" goes in front and they stay; e.g. "%
  // notes\nab1c" becomes "UTF-8\n% notes\nab1c".
  r.inserted = kind == hyphenation_line_kind::left_min || kind == hyphenation_line_kind::right_min ||
               kind == hyphenation_line_kind::compound_min || first.starts_with(u"%");
  if (r.inserted) {
    r.text.insert(0, u"UTF-8\n");
  } else {
    r.old_line = text_t(first);
    // Only the first line's characters are replaced, so its line break and the rest stay:
    // "ISO8859-1\nab1c", taken as none of the kinds above, becomes "UTF-8\nab1c" with old_line
    // "ISO8859-1".
    r.text.replace(0, end, u"UTF-8");
  }
  return r;
}

text_t hyphenation_encoding_line_notice(const hyphenation_encoding_line& line) {
  if (!line.changed) return {};
  const text_t why = u"The file is written in UTF-8, and the hyphenation library reads its first line as the name "
                     u"of its encoding.";
  if (line.inserted) return u"The first line did not name an encoding.\n" + why + u"\n\n\"UTF-8\" was put in front as the first line.";
  return u"The first line named the encoding \"" + text_quoted_in_message(line.old_line) + u"\".\n" + why +
         u"\n\nThe first line now reads \"UTF-8\".";
}

// Walks the text line by line; a last line without a break ends at the text's end, and begin then
// passes the size and stops the loop.
bool hyphenation_text_has_patterns(text_view text) {
  const text_t t = normalise_line_endings(text);
  size_t begin = 0;
  while (begin < t.size()) {
    size_t end = t.find(u'\n', begin);
    if (end == text_t::npos) end = t.size();
    const text_view line = text_view(t).substr(begin, end - begin);
    begin = end + 1;
    if (classify_hyphenation_line(line) != hyphenation_line_kind::pattern) continue;
    // A pattern line whose split yields no letters does not count.
    if (!split_hyphenation_pattern(line).letters.empty()) return true;
  }
  return false;
}

text_t hyphenation_replace_patterns_question(text_view path) {
  return u"The text holds no patterns, but the file has some:\n" + text_t(path) +
         u"\n\nReplace the file with the text anyway?";
}
