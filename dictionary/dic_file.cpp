#include "dictionary/dic_file.h"

#include "dictionary/dic_parse.h"

#include "affix/utf8_flags.h"

#include "common/dic_entry.h"
#include "common/file.h"
#include "common/file_identity.h"
#include "common/file_pair.h"
#include "common/file_result.h"
#include "common/charset.h"
#include "common/format.h"
#include "common/text.h"
#include "common/text_file_open.h"
#include "common/write_failure_text.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

text_t dictionary_aff_path(text_view dic_path) {
  size_t slash = dic_path.rfind(u'/');
  size_t dot = dic_path.rfind(u'.');
  size_t name_start = slash == text_view::npos ? 0 : slash + 1;
  // A leading dot names a hidden file, not an extension.
  if (dot == text_view::npos || dot <= name_start) return text_t(dic_path) + u".aff";
  return text_t(dic_path.substr(0, dot)) + u".aff";
}

text_t dic_file_message_title(dic_file_status status) {
  switch (status) {
    case dic_file_status::no_words:
    case dic_file_status::aff_empty:
    case dic_file_status::flags_not_kept: return T("Warning!");
    default: return T("Error!");
  }
}

text_t dictionary_sizes_text(int64_t aff_size, int64_t dic_size) {
  return format_file_size(u"aff:", aff_size, 1) + u"+" + format_file_size(u"dic:", dic_size, 1);
}

dic_file_result dic_file_refusal(dic_file_status status, text_view message, text_view status_text) {
  return file_result_ended<dic_file_result>(status, message, status_text);
}

namespace {

dic_file_result read_failure(text_view path) {
  dic_file_result r = dic_file_refusal(dic_file_status::read_failed, file_read_failure_text(path), T(LONG_JOB_ABORTED));
  r.failed_path = path;
  return r;
}

// refused_link: the link on the way to path that the save would not write
// through ("" none).
dic_file_result write_failure(text_view path, text_view refused_link = {}) {
  const text_t named = refused_link.empty() ? text_t(path) : text_t(refused_link);
  dic_file_result r = dic_file_refusal(
      dic_file_status::write_failed,
      cant_write_file_text(named, refused_link_reason(refused_link) + T("The dictionary was not saved; the old files are kept.")),
      T(LONG_JOB_ABORTED));
  r.failed_path = named;
  return r;
}

// Ends a load or save that succeeded: its time and sizes go to the status bar.
void finish_job(long_job& job, dic_file_result& r) {
  r.elapsed_ms = job.elapsed_ms();
  r.status_text = T("OK. ") + dictionary_sizes_text(r.aff_size, r.dic_size) +
                  format_elapsed_time(u" \u231a", r.elapsed_ms);
  job.end(r.status_text);
}

constexpr int kInformation = 4;

// A .dic that cannot replace its old file after the new .aff has: the
// message says what each name now holds.
dic_file_result pair_write_failure(const file_pair_result& pair, text_view dic_target, bool had_dic) {
  dic_file_result r = write_failure(pair.failed == 1 ? pair.first_target : text_t(dic_target));
  if (pair.first_replaced) r.message = file_pair_double_fault_text(pair, dic_target, had_dic, u"dictionary", u".aff", u".dic");
  return r;
}

// The .dic would be read as, or written over, its own .aff.
dic_file_result same_file_refusal(text_view dic_path) {
  return dic_file_refusal(dic_file_status::same_file,
                 T("The .dic file and its .aff file are the same file:\n") + text_t(dic_path) +
                     T("\n\nChoose the .dic file of the dictionary."),
                 T(LONG_JOB_ABORTED));
}

// True when a unit of the entries or the .aff text is not ASCII.
bool dictionary_needs_charset(const list_document& doc, text_view aff_text) {
  auto non_ascii = [](text_view s) { return std::any_of(s.begin(), s.end(), [](char16_t u) { return u >= 0x80; }); };
  if (non_ascii(aff_text)) return true;
  const int64_t n = doc.count();
  for (int64_t i = 0; i < n; ++i)
    if (non_ascii(doc.entries()[static_cast<size_t>(i)])) return true;
  return false;
}

// The first unit beyond ASCII among the pair's flags: the field that holds
// it and its index there. The .aff's flag fields come first
// (affix/utf8_flags.h), then the entries'.
struct flag_beyond_ascii {
  bool found = false;
  text_view field;
  size_t at = 0;
};

flag_beyond_ascii find_flag_beyond_ascii(const list_document& doc, text_view aff_text) {
  auto first_non_ascii = [](text_view s) {
    return static_cast<size_t>(std::find_if(s.begin(), s.end(), [](char16_t u) { return u >= 0x80; }) - s.begin());
  };
  std::vector<text_view> fields;
  for (size_t line = 0; line < aff_text.size();) {
    const size_t end = line_end_from(aff_text, line);
    const text_view text = aff_text.substr(line, end - line);
    line = end + 1;
    if (first_non_ascii(text) == text.size()) continue;
    aff_line_flag_fields(text, fields);
    for (const text_view field : fields)
      if (const size_t at = first_non_ascii(field); at < field.size()) return {true, field, at};
  }
  // Noted while loading and kept through the edits: no entry to split.
  if (!doc.may_have_non_ascii_flags()) return {};
  const int64_t n = doc.count();
  for (int64_t i = 0; i < n; ++i) {
    const text_view flags = split_dic_entry(doc.entries()[static_cast<size_t>(i)]).flags;
    if (const size_t at = first_non_ascii(flags); at < flags.size()) return {true, flags, at};
  }
  return {};
}

// True when the .aff keeps the default FLAG mode (one character a flag) and
// a flag of the pair is not ASCII.
bool needs_character_flags(const list_document& doc, text_view aff_text) {
  return find_line_keyword(aff_text, 0, u"FLAG") == text_view::npos &&
         find_flag_beyond_ascii(doc, aff_text).found;
}

// The flag of a "FLAG long" field that holds the unit at: its pair, or in a
// COMPOUNDRULE pattern the group in parentheses around it.
text_view long_flag_at(text_view field, size_t at) {
  const size_t open = field.rfind(u'(', at);
  const size_t close = field.find(u')', at);
  if (open != text_view::npos && close != text_view::npos && field.find(u')', open) == close)
    return field.substr(open + 1, close - open - 1);
  return field.substr(at - at % 2, 2);
}

// True when a save writes the .aff in another charset than it was read in:
// it has no SET line (read as ISO8859-1) or one names another encoding.
bool aff_text_changes_charset(text_view aff_text) {
  aff_set_line set = find_aff_set_line(aff_text);
  if (!set.found) return true;
  for (; set.found; set = find_aff_set_line(aff_text, set.line_start + 1))
    if (!set.value.empty() && string_to_lower(set.value) != u"utf-8") return true;
  return false;
}

// A "FLAG long" flag that holds a unit beyond ASCII, and where it stands.
struct long_flag_at_fault {
  text_t flag;
  bool in_aff = false;
  bool in_words = false;
};

// Every such flag of the pair, once each, in the order met: the .aff's flag
// fields first, then the entries'.
std::vector<long_flag_at_fault> long_flags_beyond_ascii(const list_document& doc, text_view aff_text) {
  std::vector<long_flag_at_fault> out;
  std::unordered_map<text_t, size_t> index;
  auto note = [&](text_view field, bool words) {
    for (size_t at = 0; at < field.size(); ++at) {
      if (field[at] < 0x80) continue;
      const text_t flag(long_flag_at(field, at));
      const auto [it, added] = index.try_emplace(flag, out.size());
      if (added) out.push_back({flag});
      (words ? out[it->second].in_words : out[it->second].in_aff) = true;
    }
  };
  std::vector<text_view> fields;
  for (size_t line = 0; line < aff_text.size();) {
    const size_t end = line_end_from(aff_text, line);
    const text_view text = aff_text.substr(line, end - line);
    line = end + 1;
    if (std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x80; })) continue;
    aff_line_flag_fields(text, fields);
    for (const text_view field : fields) note(field, false);
  }
  if (!doc.may_have_non_ascii_flags()) return out;
  for (const text_view entry : doc.entries()) note(split_dic_entry(entry).flags, true);
  return out;
}

// A flag as a message names it: its letters in quotes, and each unit that
// shows nothing readable spelled out. A zero byte of the file reads as
// U+FFFD, as does a byte the .aff's charset leaves undefined.
text_t flag_in_message(text_view flag, text_view aff_text) {
  auto readable = [](char16_t u) {
    return u > 0x20 && u != 0x7F && !(u >= 0x80 && u <= 0xA0) && u != 0xAD && u != 0xFFFD &&
           !(u >= 0xD800 && u <= 0xDFFF);
  };
  const aff_set_line set = find_aff_set_line(aff_text);
  const int charset = set.found ? charset_format_by_name(set.value) : FORMAT_ASCII;
  const char16_t* upper = charset_upper_half(charset);
  const bool undefined_bytes = upper && std::find(upper, upper + 0x80, char16_t{0xFFFD}) != upper + 0x80;
  text_t out;
  for (size_t i = 0; i < flag.size();) {
    if (!out.empty()) out += u" + ";
    if (readable(flag[i])) {
      size_t end = i;
      while (end < flag.size() && readable(flag[end])) ++end;
      out += u"\"" + text_quoted_in_message(flag.substr(i, end - i)) + u"\"";
      i = end;
      continue;
    }
    if (flag[i] == 0xFFFD) {
      out += undefined_bytes ? T("a zero byte or a byte ") + text_t(set.value) + T(" leaves undefined")
                             : T("a zero byte");
    } else {
      static const char16_t kDigits[] = u"0123456789ABCDEF";
      out += u"U+";
      for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(flag[i] >> shift) & 0xF]);
    }
    ++i;
  }
  return out;
}

// Under "FLAG long" a flag is two bytes of the file. A letter beyond ASCII
// is one byte in the 8-bit charset the pair was read in and two or three in
// UTF-8, so the saved pair would read as other flags (Hunspell) or not at
// all (Nuspell). No mark says otherwise, and new names for the flags would
// change the user's files behind the document: the save is refused, naming
// every such flag (the first few, and how many more) and where it stands,
// so that one round of changes mends them all.
dic_file_result long_flags_refusal(const list_document& doc, text_view aff_text) {
  if (!aff_declares_flag_mode(aff_text, u"long") || !aff_text_changes_charset(aff_text)) return dic_file_result();
  const std::vector<long_flag_at_fault> flags = long_flags_beyond_ascii(doc, aff_text);
  if (flags.empty()) return dic_file_result();
  constexpr size_t kNamed = 10;
  const bool one = flags.size() == 1;
  text_t list;
  for (size_t i = 0; i < flags.size() && i < kNamed; ++i) {
    const long_flag_at_fault& f = flags[i];
    list += T("\n") + flag_in_message(f.flag, aff_text) +
            (f.in_aff && f.in_words ? T(" (in the .AFF file and in the words)")
             : f.in_aff             ? T(" (in the .AFF file)")
                                    : T(" (in the words)"));
  }
  const auto count = [](size_t n) { return string_from_int(static_cast<int64_t>(n)); };
  if (flags.size() > kNamed) list += T("\n... and ") + count(flags.size() - kNamed) + T(" more.");
  return dic_file_refusal(
      dic_file_status::flags_not_kept,
      T("The .AFF file reads its flags as pairs of characters (FLAG long), and ") +
          (one ? T("this flag holds") : T("these ") + count(flags.size()) + T(" flags hold")) +
          T(" a letter beyond ASCII:") + list +
          T("\n\nThe dictionary is saved in UTF-8, where such a letter takes more than one byte, so Hunspell would "
            "read ") +
          (one ? T("it") : T("them")) + T(" differently.\n\nGive ") + (one ? T("it") : T("each of them")) +
          T(" two ASCII characters wherever ") + (one ? T("it stands") : T("they stand")) +
          T(", then save again. Nothing was saved."),
      T(LONG_JOB_ABORTED));
}

}  // namespace

text_t aff_text_declaring_utf8(text_view aff_text, text_t* replaced) {
  return aff_text_declaring_utf8(text_t(aff_text), replaced);
}

text_t aff_text_declaring_utf8(text_t&& aff_text, text_t* replaced) {
  if (replaced) replaced->clear();
  text_t out(std::move(aff_text));
  for (aff_set_line set = find_aff_set_line(out); set.found; set = find_aff_set_line(out, set.line_start + 1)) {
    const text_t name(set.value);
    if (name.empty() || string_to_lower(name) == u"utf-8") continue;
    if (replaced && replaced->empty()) *replaced = name;
    out.replace(set.value_start, name.size(), u"UTF-8");
  }
  return out;
}

bool aff_text_saved_as_it_is(text_view aff_text) {
  return find_unit(aff_text, u'\r') == text_view::npos && !aff_text_changes_charset(aff_text);
}

namespace {

// aff_text_as_saved for a text that is not saved as it is.
text_t aff_text_made_again(const list_document& doc, text_view aff_text, text_t* replaced, bool* set_line_added,
                           bool* flag_line_added) {
  text_t replaced_name;
  text_t saved = aff_text_declaring_utf8(normalise_line_endings(aff_text), &replaced_name);
  // Without a SET line Hunspell reads both files as ISO8859-1: a pair that
  // holds any other letter must say that it is UTF-8 now.
  const bool add = !find_aff_set_line(saved).found && dictionary_needs_charset(doc, saved);
  // In an 8-bit file a one-character flag is one byte; in UTF-8 Hunspell
  // would read a letter beyond ASCII as two or three flags, unless it is
  // told that flags are characters.
  const bool flags = (add || !replaced_name.empty()) && needs_character_flags(doc, saved);
  if (flag_line_added) *flag_line_added = flags;
  if (flags) {
    const aff_set_line set = find_aff_set_line(saved);
    const size_t end = set.found ? saved.find(u'\n', set.line_start) : text_t::npos;
    saved.insert(end == text_t::npos ? 0 : end + 1, u"FLAG UTF-8\n");
  }
  if (add) saved.insert(0, u"SET UTF-8\n");
  if (set_line_added) *set_line_added = add;
  if (replaced) *replaced = replaced_name;
  return saved;
}

}  // namespace

text_t aff_text_as_saved(const list_document& doc, text_view aff_text, text_t* replaced, bool* set_line_added,
                         bool* flag_line_added) {
  if (!aff_text_saved_as_it_is(aff_text))
    return aff_text_made_again(doc, aff_text, replaced, set_line_added, flag_line_added);
  if (replaced) replaced->clear();
  if (set_line_added) *set_line_added = false;
  if (flag_line_added) *flag_line_added = false;
  return text_t(aff_text);
}

text_t aff_set_line_added_text(int aff_format) {
  const text_t saved = T("the dictionary is saved in UTF-8: a line \"SET UTF-8\" now stands at its top.");
  if (aff_format == FORMAT_ASCII)
    return T("The .AFF file declared no encoding, so it was read as ISO8859-1, but ") + saved;
  const text_t charset = charset_name(aff_format);
  return T("The .AFF file declared no encoding and was read as ") +
         (charset.empty() ? mark_format_name(aff_format) : charset) +
         T(". Hunspell reads a .AFF file without a SET line as ISO8859-1, but ") + saved;
}

// ---- Loading ---------------------------------------------------------------------

text_t dic_count_line_tail(text_view first_line) {
  size_t digits = 0;
  while (digits < first_line.size() && first_line[digits] >= u'0' && first_line[digits] <= u'9') ++digits;
  return digits == 0 ? text_t() : text_t(first_line.substr(digits));
}

dic_file_result check_dictionary_pair(text_view dic_path) {
  // A FIFO, a device or a folder (which reads as empty) is not read at all.
  if (file_refused_unread(dictionary_aff_path(dic_path))) return read_failure(dictionary_aff_path(dic_path));
  if (file_refused_unread(dic_path)) return read_failure(dic_path);
  if (file_size_by_path(dictionary_aff_path(dic_path)) <= 0) {
    return dic_file_refusal(dic_file_status::aff_not_found, T(".AFF file Not found."), T("File not found."));
  }
  if (file_size_by_path(dic_path) <= 0) {
    return dic_file_refusal(dic_file_status::dic_not_found, T(".DIC file Not found."), T("File not found."));
  }
  if (file_same_by_path(dic_path, dictionary_aff_path(dic_path))) return same_file_refusal(dic_path);
  return dic_file_result();
}

dic_file_result load_dictionary_pair(text_view dic_path, long_job_host& host, list_document& doc,
                                     text_t& aff_text, const std::function<void(int64_t)>& on_tick,
                                     const std::function<bool()>& before_read) {
  // A save of this pair that was killed is put right before anything is
  // read or asked about: the questions are about what the load will read.
  const text_t aff_path = dictionary_aff_path(dic_path);
  const pair_recovery_result recovered = begin_pair_load(aff_path, dic_path, host, u"dictionary", u".aff", u".dic");
  if (recovered.outcome == pair_recovery::gave_up)
    return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
  dic_file_result checked = check_dictionary_pair(dic_path);
  if (checked.status != dic_file_status::ok) return checked;
  if (before_read && !before_read()) return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));

  // Both files whole, and of one save: each is parsed from its bytes. The
  // .dic's are read into the top of the block its entries are decoded into.
  file_identities read_files;
  file_bytes aff_bytes;
  dic_entries_record read;
  char* dic_data = nullptr;
  size_t dic_size = 0;
  pair_read reading(aff_path, dic_path, recovered, host, u"dictionary", u".aff", u".dic");
  do {
    if (!reading.begin()) return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
    // Before anything is read: a change made during the read counts as one.
    read_files = file_identities{dic_path, aff_path};
    if (!read_file_bytes(aff_path, aff_bytes)) return read_failure(aff_path);
    reading.between_files();
    read = dic_entries_record();
    if (!read_file_bytes_into(
            dic_path, [&](size_t size) { return dic_data = read.entries.reserve_for_bytes_in_place(size); },
            dic_size))
      return read_failure(dic_path);
  } while (!reading.whole());
  const std::string_view dic_bytes(dic_data, dic_size);
  dictionary_formats formats;
  dic_file_result opened = parse_dictionary_formats(aff_bytes.view(), aff_path, dic_bytes, dic_path, host, formats);
  if (opened.status != dic_file_status::ok) return opened;
  const int64_t aff_size = static_cast<int64_t>(aff_bytes.size);
  aff_bytes = file_bytes();

  long_job job(host, T("Loading Dictionary...") + T(LONG_JOB_ESCAPE_HINT), static_cast<int64_t>(dic_size), true);
  if (on_tick) job.on_tick = [&](int64_t) { on_tick(static_cast<int64_t>(read.entries.size())); };
  if (!parse_dic_entries(dic_bytes, formats, read,
                         [&](size_t position) { return job.step(static_cast<int64_t>(position)); })) {
    job.abort();
    return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
  }
  // A stray byte the read found: the user may still stop, and nothing changes.
  const dic_file_result asked = ask_about_invalid_utf8(formats, read, dic_path, host);
  if (asked.status != dic_file_status::ok) {
    job.abort();
    return asked;
  }
  // Only now does the document change.
  dic_file_result r;
  r.aff_size = aff_size;
  r.dic_size = static_cast<int64_t>(dic_size);
  r.entries = static_cast<int64_t>(read.entries.size());
  aff_text = std::move(formats.aff_text);
  r.count_line_tail = std::move(read.count_line_tail);
  r.aff_format = formats.aff_format;
  doc.replace_all(std::move(read.entries), dic_path);
  doc.note_non_ascii_flags(read.non_ascii_flags);
  doc.set_files_on_disk(std::move(read_files));
  finish_job(job, r);
  return r;
}

// ---- Saving ------------------------------------------------------------------------

dic_file_result check_dictionary_save(const list_document& doc, text_view aff_text) {
  if (doc.empty()) {
    return dic_file_refusal(dic_file_status::no_words, T("No dictionary words found."), T(LONG_JOB_ABORTED));
  }
  if (aff_text.empty()) {
    return dic_file_refusal(dic_file_status::aff_empty, T("The .AFF file is empty."), T(LONG_JOB_ABORTED));
  }
  return long_flags_refusal(doc, aff_text);
}

dic_file_result save_dictionary_pair(text_view dic_target, list_document& doc, text_view aff_text,
                                     long_job_host& host, text_view count_line_tail, int aff_format) {
  dic_file_result refused = check_dictionary_save(doc, aff_text);
  if (refused.status != dic_file_status::ok) return refused;
  const text_t aff_target = dictionary_aff_path(dic_target);
  if (file_same_by_path(dic_target, aff_target)) return same_file_refusal(dic_target);
  static const char kBom[] = "\xEF\xBB\xBF";
  // The files are written in UTF-8, so the .aff must say so.
  text_t replaced_encoding;
  bool set_line_added = false, flag_line_added = false;
  text_t changed_aff;
  text_view saved_aff = aff_text;
  if (!aff_text_saved_as_it_is(aff_text)) {
    changed_aff = aff_text_made_again(doc, aff_text, &replaced_encoding, &set_line_added, &flag_line_added);
    saved_aff = changed_aff;
  }

  long_job job(host, T("Saving .aff file..."), doc.count(), true);
  // Saves of the pair take turns, each from before it looks at the files
  // on disk until both have landed.
  pair_turn turn;
  switch (begin_pair_save(turn, aff_target, dic_target, doc.files_on_disk(), job, host, u"dictionary", u".aff",
                          u".dic")) {
    case pair_save_start::go: break;
    case pair_save_start::gave_up:
    case pair_save_start::declined:
      job.abort();
      return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
  }

  std::string aff_bytes(kBom);
  append_utf8(aff_bytes, saved_aff);
  const int64_t aff_size = static_cast<int64_t>(aff_bytes.size());
  // Saved over its own pair, the .aff usually holds these bytes already:
  // then it stays as it is and the .dic alone is replaced, which needs no
  // journal.
  const bool aff_kept = file_holds_bytes(aff_target, aff_bytes);
  atomic_file aff_out;
  if (!aff_kept) {
    if (!aff_out.create(aff_target) || !aff_out.write(aff_bytes.data(), aff_bytes.size())) {
      job.abort();
      return write_failure(aff_target, aff_out.refused_link());
    }
  }

  // The .dic into its temporary; the elapsed time covers the .dic only.
  job.set_text(T("Saving Dictionary...") + T(LONG_JOB_ESCAPE_HINT));
  job.restart_clock();
  atomic_file dic_out;
  if (!dic_out.create(dic_target)) {
    job.abort();
    return write_failure(dic_target, dic_out.refused_link());
  }
  std::string head(kBom);
  head += std::to_string(doc.count());
  append_utf8(head, count_line_tail);
  head += '\n';
  atomic_file_writer writer(dic_out);
  bool written = writer.append(head);
  const int64_t n = doc.count();
  for (int64_t i = 0; i < n && written; ++i) {
    const text_view entry = doc.entries()[static_cast<size_t>(i)];
    char* const end = write_dic_entry_line_utf8(writer.room(utf8_room(entry.size()) + 1), entry);
    *end = '\n';
    written = writer.advance(end + 1);
    if (!job.step(i)) {
      job.abort();  // both temporaries go; the old files stay
      return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
    }
  }
  if (!written || !writer.send()) {
    job.abort();
    return write_failure(dic_target);
  }
  const int64_t dic_size = dic_out.written();

  // Both files are complete: replace the .aff, then the .dic.
  bool folder_synced = true;
  if (aff_kept) {
    if (!dic_out.commit()) {
      job.abort();
      return write_failure(dic_target);
    }
    folder_synced = dic_out.folder_synced();
  } else {
    const bool had_dic = file_size_by_path(dic_target) >= 0;
    const file_pair_result pair = commit_file_pair(aff_out, dic_out);
    if (!pair.ok) {
      job.abort();
      return pair_write_failure(pair, dic_target, had_dic);
    }
    folder_synced = pair.folder_synced;
  }

  doc.mark_saved(dic_target);
  doc.set_files_on_disk(file_identities{dic_target, aff_target});
  dic_file_result r;
  r.aff_size = aff_size;
  r.dic_size = dic_size;
  r.entries = n;
  r.replaced_encoding = replaced_encoding;
  finish_job(job, r);
  r.set_line_added = set_line_added;
  if (!folder_synced) host.message_box(T("Warning!"), folder_not_synced_text(dic_target), BOX_WARNING);
  const text_t flag_note =
      flag_line_added ? T("\n\nIts flags beyond ASCII stay one character each: a line \"FLAG UTF-8\" says so.")
                      : text_t();
  if (!replaced_encoding.empty()) {
    host.message_box(T("Warning!"),
                     T("The .AFF file declared the encoding \"") + text_quoted_in_message(replaced_encoding) +
                         T("\", but the dictionary is saved in UTF-8: its SET line now says UTF-8.") + flag_note,
                     kInformation);
  } else if (set_line_added) {
    host.message_box(T("Warning!"), aff_set_line_added_text(aff_format) + flag_note, kInformation);
  }
  return r;
}

const list_member_texts& dictionary_member_texts() {
  static const list_member_texts texts{u"No dictionary words found.", u"No dictionary word selected.",
                                       u"The Dictionary has been changed.\n\nContinue?",
                                       u"Really delete all dictionary words?", u"Sorting Dictionary...", false, true};
  return texts;
}
