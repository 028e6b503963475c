/*
 * Reads and writes the autocorrect list as block-list XML. A load reads the whole file into one
 * text, may ask about a contradicted byte-order mark and about importing a file without the
 * header, then hands the text to parse_block_list_text. That function walks it line by line,
 * strips comments with an in_comment flag carried from line to line, and passes each line to
 * block_line_entries. block_line_entries finds block elements in a lower-cased copy and reads
 * their attributes from the line itself through read_block. A save builds UTF-8 chunks and commits
 * them through an atomic_file; the result builders here also serve the AutoText loader.
 */
#include "editors/autocorrect/block_list_file.h"

#include "common/file.h"
#include "common/file_identity.h"
#include "common/format.h"
#include "common/text_file_open.h"
#include "common/write_failure_text.h"
#include "common/xml_text.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>


namespace {

// The file slot every read here uses; file_closer closes this same slot, so the two must stay the
// same.
constexpr int kFile = 1;
constexpr int kErrorBox = 8;
constexpr char16_t kBlockElement[] = u"<block-list:block";
// sizeof counts the terminating null, so the 18-unit array gives the 17 characters of
// "<block-list:block".
constexpr size_t kBlockElementLength = sizeof(kBlockElement) / sizeof(char16_t) - 1;

// Position of the first block element at or after from in a lower-cased
// line; npos when there is none.
size_t find_block_element(text_view lower, size_t from) {
  // A hit counts only when white space, "/" or the line's end follows it. The root
  // "<block-list:block-list" is followed by "-" and is skipped, and the search resumes one
  // character after it.
  for (size_t at = lower.find(kBlockElement, from); at != text_view::npos;
       at = lower.find(kBlockElement, at + 1)) {
    const size_t after = at + kBlockElementLength;
    if (after == lower.size()) return at;
    const char16_t c = lower[after];
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'/') return at;
  }
  return text_view::npos;
}

// "OK. (xml:1.5 kB) ⌚00m01s"
void finish(long_job& job, block_list_result& r) {
  r.elapsed_ms = job.elapsed_ms();
  r.status_text = T("OK. ") + format_file_size(u"xml:", r.file_size, 1) + format_elapsed_time(u" \u231a", r.elapsed_ms);
  // The job is ended with the same text the result carries for the status bar.
  job.end(r.status_text);
}

// Closes kFile on every way out of the scope that holds it, including the early returns after a
// failed open or read and a cancelled mark question.
struct file_closer {
  ~file_closer() { file_close(kFile); }
};

}  // namespace

// Only status and status text are set; counts and sizes stay zero and message stays empty, so no
// box is shown.
block_list_result block_list_ended(block_list_status status, text_view status_text) {
  block_list_result r;
  r.status = status;
  r.status_text = status_text;
  return r;
}

// The status text is always the aborted text; a caller that wants another sets it afterwards, as
// block_list_not_found does.
block_list_result block_list_refusal(block_list_status status, text_view title, text_view message, int flags) {
  block_list_result r = block_list_ended(status, T(LONG_JOB_ABORTED));
  r.message_title = title;
  r.message = message;
  r.message_flags = flags;
  return r;
}

block_list_result block_list_not_found() {
  block_list_result r =
      block_list_refusal(block_list_status::not_found, u"Error!", u".XML file not found.", kErrorBox);
  // The box keeps the ".XML file not found." text while the status bar gets this shorter one.
  r.status_text = u"File not found.";
  return r;
}

block_list_result block_list_read_failure(text_view path) {
  return block_list_refusal(block_list_status::read_failed, u"Error!", file_read_failure_text(path), kErrorBox);
}

namespace {

// Every save failure gives the same box, naming the path and saying the old file is kept.
block_list_result write_failure(text_view path) {
  return block_list_refusal(block_list_status::write_failed, u"Error!",
                            cant_write_file_text(path, u"The autocorrect list was not saved; the old file is kept."),
                            kErrorBox);
}

// The stop on a line the reader cannot take whole.
block_list_result bad_block(const block_line_read& read, int64_t line_number) {
  const text_t line = string_from_int(line_number);
  text_t message;
  if (read.status == block_line_status::line_break) {
    // Line breaks in the quoted incorrect text are shown as spaces, so the quote stays on one line
    // of the box.
    text_t shown = string_replace(text_quoted_in_message(read.offending, 60), u"\n", u" ");
    message = T("The pair \"") + shown + T("\" on line ") + line +
              T(" holds a line break, which an autocorrect entry cannot keep.");
  } else {
    message = T("The block on line ") + line + T(" is broken or does not end on its line.");
  }
  return block_list_refusal(block_list_status::bad_block, u"Warning!", message + T("\nNothing was loaded."),
                            BOX_WARNING);
}

}  // namespace

// A load compares a file's first line with this line, ignoring case, so changing it changes which
// files are treated as imports.
text_t block_list_header_line() {
  return T("<?xml version=\"1.0\" encoding=\"UTF-8\" ?> <block-list:block-list xmlns:block-list=\"") +
         BLOCK_LIST_NAMESPACE + u"\">";
}

// Only the first two lines of the entry are used: an entry without LF gets an empty name, and
// lines after the second are dropped. For "teh\nthe" with indent 2 the result is two spaces, then
// the element with abbreviated-name="teh" and name="the".
text_t block_list_entry_line(text_view entry, int64_t indent) {
  const size_t lf = entry.find(u'\n');
  const text_view incorrect = entry.substr(0, lf);
  text_view correct;
  if (lf != text_view::npos) {
    correct = entry.substr(lf + 1);
    correct = correct.substr(0, correct.find(u'\n'));
  }
  // Indent is clamped, so -3 gives no spaces and 80 gives 50.
  text_t line = string_of_spaces(std::clamp<int64_t>(indent, 0, 50));
  line += u"<block-list:block block-list:abbreviated-name=\"";
  line += xml_escape_attribute(incorrect);
  line += u"\" block-list:name=\"";
  line += xml_escape_attribute(correct);
  line += u"\"/>";
  return line;
}

int64_t count_block_elements(text_view line) {
  const text_t lower = string_to_lower(line);
  int64_t n = 0;
  for (size_t at = find_block_element(lower, 0); at != text_view::npos; at = find_block_element(lower, at + 1)) ++n;
  return n;
}

namespace {

bool is_xml_space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The attribute name without its prefix, lower-cased as the element test is.
text_t local_attribute_name(text_view name) {
  // Everything up to the last colon is dropped, so "block-list:name" and a bare "name" both match
  // "name".
  const size_t colon = name.rfind(u':');
  return string_to_lower(colon == text_view::npos ? name : name.substr(colon + 1));
}

// A value as an XML parser reads it: a literal TAB is a space, references
// are decoded.
text_t attribute_text(text_view raw) {
  text_t value(raw);
  // Tabs become spaces before the references are decoded, so "&#9;" survives as a tab while a
  // literal tab does not.
  std::replace(value.begin(), value.end(), u'\t', u' ');
  return xml_decode_references(value);
}

// Reads the attributes of the element whose "<" stands at at. Returns the
// position after its end ("/>" or ">"), or npos when the tag does not end on
// the line or is not well formed (an attribute without "=" or quotes, one
// named twice).
size_t read_block(text_view line, size_t at, text_t& incorrect, text_t& correct) {
  size_t p = at + kBlockElementLength;
  bool have_incorrect = false, have_correct = false;
  for (;;) {
    // A tag such as a="x"b="y" fails here: after the first value no white space stands before b.
    const size_t before_space = p;
    while (p < line.size() && is_xml_space(line[p])) ++p;
    if (p >= line.size()) return text_view::npos;
    if (line[p] == u'>') return p + 1;
    // A "/" must be directly followed by ">"; anything else makes the block broken.
    if (line[p] == u'/') return p + 1 < line.size() && line[p + 1] == u'>' ? p + 2 : text_view::npos;
    if (p == before_space) return text_view::npos;  // attributes are set apart by white space
    const size_t name_start = p;
    while (p < line.size() && line[p] != u'=' && !is_xml_space(line[p]) && line[p] != u'/' && line[p] != u'>') ++p;
    const text_t name = local_attribute_name(line.substr(name_start, p - name_start));
    while (p < line.size() && is_xml_space(line[p])) ++p;
    // An empty name, as in ="x", or a name with no "=" after it, makes the block broken.
    if (p >= line.size() || line[p] != u'=' || p == name_start) return text_view::npos;
    ++p;
    while (p < line.size() && is_xml_space(line[p])) ++p;
    if (p >= line.size() || (line[p] != u'"' && line[p] != u'\'')) return text_view::npos;
    // The value ends at the next quote of the same kind, so a value in double quotes may hold
    // single quotes.
    const size_t close = line.find(line[p], p + 1);
    if (close == text_view::npos) return text_view::npos;
    const text_view raw = line.substr(p + 1, close - p - 1);
    p = close + 1;
    // Attributes other than these two, such as package-name, are read and ignored. A second
    // abbreviated-name or name, with any prefix, breaks the block; a missing one leaves its text
    // empty.
    if (name == u"abbreviated-name") {
      if (have_incorrect) return text_view::npos;
      have_incorrect = true;
      incorrect = attribute_text(raw);
    } else if (name == u"name") {
      if (have_correct) return text_view::npos;
      have_correct = true;
      correct = attribute_text(raw);
    }
  }
}

}  // namespace

// Elements are found in the lower-cased copy, but values are read from the line itself, so their
// case is kept.
block_line_read block_line_entries(text_view line) {
  block_line_read r;
  const text_t lower = string_to_lower(line);
  for (size_t at = find_block_element(lower, 0); at != text_view::npos;) {
    text_t incorrect, correct;
    const size_t end = read_block(line, at, incorrect, correct);
    if (end == text_view::npos) {
      r.status = block_line_status::broken_block;
      return r;
    }
    // A value decoded from "&#10;" can hold LF, which would split the two-line entry. Only the
    // incorrect text goes into offending, even when the break is in the correct text.
    if (incorrect.find(u'\n') != text_t::npos || correct.find(u'\n') != text_t::npos) {
      r.status = block_line_status::line_break;
      r.offending = std::move(incorrect);
      return r;
    }
    r.entries.push_back(incorrect + u"\n" + correct);
    // The search resumes after the block's end, so text inside its values is never searched for
    // elements.
    at = find_block_element(lower, end);
  }
  return r;
}

// Built once on the first call and returned by reference on every later one.
const list_command_texts& autocorrect_command_texts() {
  static const list_command_texts texts{T("No autocorrect words found."), T("No selected autocorrect words found."),
                                        T("No autocorrect word selected."), T("autocorrect word"),
                                        T("Really delete autocorrect word?\n")};
  return texts;
}

const list_member_texts& autocorrect_member_texts() {
  static const list_member_texts texts{u"No autocorrect words found.", u"No autocorrect word selected.",
                                       u"The Autocorrect List has been changed.\n\nContinue?",
                                       u"Really delete all autocorrect words?", u"Sorting Autocorrect List...",
                                       false};
  return texts;
}

text_t block_list_import_question() {
  return T("The first line of an Autocorrect List must be:\n") + block_list_header_line() +
         T("\n\nAttempt to import the file?");
}

// ---- Loading ----------------------------------------------------------------------------

bool block_list_text_is_import(text_view text) {
  size_t first_end = 0;
  // Both sides are lower-cased, so a header differing only in case is not an import.
  return string_to_lower(next_text_line(text, first_end)) != string_to_lower(block_list_header_line());
}

block_list_result parse_block_list_text(text_view text, bool import, std::vector<text_t>& entries,
                                        const std::function<bool(int64_t)>& step) {
  size_t at = 0;
  // With the header the reading goes on after it; an import reads from the
  // top and skips every line up to the first block.
  if (!import) next_text_line(text, at);
  bool in_comment = false;  // a block inside a comment is no pair
  int64_t line_number = import ? 0 : 1;
  do {
    const text_t line = xml_remove_comments(next_text_line(text, at), in_comment);
    ++line_number;
    block_line_read read = block_line_entries(line);
    // The position after the line; the loading job's total is the text's length, so this serves as
    // progress.
    const int64_t position = static_cast<int64_t>(at);
    // One step per pair, so Escape answers inside a list written on one line.
    bool aborted = false;
    for (text_t& entry : read.entries) {
      entries.push_back(std::move(entry));
      if (step && !step(position)) {
        aborted = true;
        break;
      }
    }
    // Pairs read from a line before its broken block are already appended when the stop comes; the
    // load then discards them all.
    if (!aborted && read.status != block_line_status::ok) return bad_block(read, line_number);
    // A line without pairs still steps once, so Escape is noticed during long stretches of
    // non-block lines.
    if (aborted || (read.entries.empty() && step && !step(position)))
      return block_list_ended(block_list_status::aborted, T(LONG_JOB_ABORTED));
  } while (at < text.size());
  // Only an import needs a pair; a file with the header and no blocks loads with zero entries.
  if (import && entries.empty())
    return block_list_refusal(block_list_status::import_failed, u"Warning!", u"Failed to import file.", BOX_WARNING);
  block_list_result r;
  r.entries = static_cast<int64_t>(entries.size());
  return r;
}

block_list_result load_autocorrect_list_file(text_view path, long_job_host& host, list_document& doc,
                                             const list_ask_fn& ask, const std::function<void(int64_t)>& on_tick) {
  const int64_t length = file_size_by_path(path);
  if (file_refused_unread(path)) return block_list_read_failure(path);
  // A missing or empty file (length 0 or less) counts as not found; the refusal test comes first,
  // so a refused file reports a read failure instead.
  if (length <= 0) return block_list_not_found();
  // Before anything is read: a change made during the read counts as one.
  file_identities read_files{path};
  text_t text;
  int64_t file_size = 0;
  {
    file_closer closer;
    if (!file_open_read(kFile, path)) return block_list_read_failure(path);
    int format = file_detect_format(kFile);
    if (const int64_t line = file_mark_mismatch_line(kFile); line > 0) {
      // A mark its bytes contradict: the file declares no charset, so Yes reads
      // it one byte per character.
      declared_format found;
      found.format = format;
      found.mark_mismatch_line = line;
      const int answer = ask(u"Warning!", mark_contradicted_question(path, found), BOX_WARNING | BOX_YES_NO_CANCEL);
      // Yes reads with the fallback format, No keeps the detected one, and any other answer ends
      // the load.
      if (answer == BOX_ANSWER_YES) {
        format = found.mark_fallback_format;
      } else if (answer != BOX_ANSWER_NO) {
        return block_list_ended(block_list_status::aborted, T(LONG_JOB_ABORTED));
      }
    }
    text = file_read_line(kFile, format | FILE_READ_REST);
    if (!file_read_ok(kFile)) return block_list_read_failure(path);
    file_size = file_length(kFile);
  }
  const bool import = block_list_text_is_import(text);
  // Any answer but Yes ends the load before anything is parsed.
  if (import && ask(u"Warning!", block_list_import_question(), BOX_WARNING | BOX_YES_NO) != BOX_ANSWER_YES) {
    return block_list_ended(block_list_status::aborted, T(LONG_JOB_ABORTED));
  }

  long_job job(host, T("Loading Autocorrect List...") + T(LONG_JOB_ESCAPE_HINT), static_cast<int64_t>(text.size()),
               true);
  std::vector<text_t> entries;
  // The tick reads entries by reference, so it shows the pairs read so far.
  if (on_tick) job.on_tick = [&](int64_t) { on_tick(static_cast<int64_t>(entries.size())); };
  block_list_result r = parse_block_list_text(text, import, entries, [&job](int64_t at) { return job.step(at); });
  // On any failure the parsed entries are dropped and doc is left as it was.
  if (r.status != block_list_status::ok) {
    job.abort();
    return r;
  }
  r.file_size = file_size;
  doc.replace_all(std::move(entries), path);
  doc.set_files_on_disk(std::move(read_files));
  finish(job, r);
  return r;
}

// ---- Saving -------------------------------------------------------------------------------

block_list_result check_autocorrect_list_save(const list_document& doc) {
  if (!doc.empty()) return block_list_result();
  return block_list_refusal(block_list_status::no_entries, u"Warning!", u"No autocorrect words found.", BOX_WARNING);
}

block_list_result save_autocorrect_list_file(text_view target, list_document& doc, int64_t indent,
                                             long_job_host& host) {
  block_list_result refused = check_autocorrect_list_save(doc);
  if (refused.status != block_list_status::ok) return refused;

  const int64_t n = doc.count();
  long_job job(host, T("Saving Autocorrect List...") + T(LONG_JOB_ESCAPE_HINT), n, true);
  atomic_file out;
  if (!out.create(target)) {
    job.abort();
    return write_failure(target);
  }
  // The UTF-8 byte-order mark, written as three raw bytes before the header.
  std::string chunk = "\xEF\xBB\xBF";
  append_utf8(chunk, block_list_header_line());
  chunk += '\n';
  int64_t written = 0;
  auto flush = [&] {
    // written counts bytes handed to the write, failed or not; it is only reported after every
    // write has succeeded.
    written += static_cast<int64_t>(chunk.size());
    const bool ok = out.write(chunk.data(), chunk.size());
    chunk.clear();
    return ok;
  };
  // A chunk is written once it reaches 65536 bytes, so memory stays near that size plus one line.
  constexpr size_t kChunk = 1 << 16;
  for (int64_t i = 0; i < n; ++i) {
    append_utf8(chunk, block_list_entry_line(doc.entries()[static_cast<size_t>(i)], indent));
    chunk += '\n';
    if (chunk.size() >= kChunk && !flush()) {
      job.abort();
      return write_failure(target);
    }
    if (!job.step(i)) {
      job.abort();  // the temporary goes, the old file stays
      return block_list_ended(block_list_status::aborted, T(LONG_JOB_ABORTED));
    }
  }
  chunk += "</block-list:block-list>\n";
  // The final flush carries the closing tag; only commit replaces the target, so a failure here
  // keeps the old file.
  if (!flush() || !out.commit()) {
    job.abort();
    return write_failure(target);
  }

  doc.mark_saved(target);
  doc.set_files_on_disk(file_identities{target});
  block_list_result r;
  r.file_size = written;
  r.entries = n;
  finish(job, r);
  // The result stays ok when the folder was not synced, because the file is already committed;
  // only a warning box follows.
  if (!out.folder_synced()) host.message_box(T("Warning!"), folder_not_synced_text(target), BOX_WARNING);
  return r;
}
