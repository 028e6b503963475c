#include "editors/thesaurus/thesaurus_file.h"

#include "common/file.h"
#include "common/file_identity.h"
#include "common/file_pair.h"
#include "common/file_result.h"
#include "common/format.h"
#include "common/write_failure_text.h"
#include "editors/thesaurus/thesaurus_entry.h"
#include "editors/thesaurus/thesaurus_parse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

text_t thesaurus_idx_path(text_view dat_path) {
  const size_t name_start = dat_path.rfind(u'/') == text_view::npos ? 0 : dat_path.rfind(u'/') + 1;
  const text_view name = dat_path.substr(name_start);
  const bool dat = name.size() >= 4 && string_to_lower(name.substr(name.size() - 4)) == u".dat";
  return text_t(dat_path.substr(0, dat ? dat_path.size() - 4 : dat_path.size())) + u".idx";
}

text_t thesaurus_sizes_text(int64_t idx_size, int64_t dat_size) {
  return format_file_size(u"idx:", idx_size, 1) + u"+" + format_file_size(u"dat:", dat_size, 1);
}

namespace {

constexpr int kIdx = 2;
const char kBom[] = "\xEF\xBB\xBF";

thesaurus_file_result refusal(thesaurus_file_status status, const char* title, text_view message,
                              text_view status_text) {
  thesaurus_file_result r = file_result_ended<thesaurus_file_result>(status, message, status_text);
  r.title = T(title);
  return r;
}

thesaurus_file_result aborted() {
  return refusal(thesaurus_file_status::aborted, "", text_t(), T(LONG_JOB_ABORTED));
}

thesaurus_file_result read_failure(text_view path) {
  thesaurus_file_result r = refusal(thesaurus_file_status::read_failed, "Error!",
                                    file_read_failure_text(path), T(LONG_JOB_ABORTED));
  r.failed_path = path;
  return r;
}

// refused_link: the link on the way to path that the save would not write
// through ("" none).
thesaurus_file_result write_failure(text_view path, text_view refused_link = {}) {
  const text_t named = refused_link.empty() ? text_t(path) : text_t(refused_link);
  thesaurus_file_result r = refusal(
      thesaurus_file_status::write_failed, "Error!",
      cant_write_file_text(named, refused_link_reason(refused_link) + u"The thesaurus was not saved; the old files are kept."),
      T(LONG_JOB_ABORTED));
  r.failed_path = named;
  return r;
}

// A pair that could not be saved. When the .dat could not replace its old
// file after the new .idx had, and the old .idx could not be put back, the
// message says what each name now holds.
thesaurus_file_result pair_write_failure(const file_pair_result& pair, text_view dat_target, bool had_dat) {
  thesaurus_file_result r = write_failure(pair.failed == 1 ? pair.first_target : text_t(dat_target));
  if (pair.first_replaced) r.message = file_pair_double_fault_text(pair, dat_target, had_dat, u"thesaurus", u".idx", u".dat");
  return r;
}

void finish_job(long_job& job, thesaurus_file_result& r) {
  r.elapsed_ms = job.elapsed_ms();
  r.status_text = T("OK. ") + thesaurus_sizes_text(r.idx_size, r.dat_size) + format_elapsed_time(u" \u231a", r.elapsed_ms);
  job.end(r.status_text);
}

}  // namespace

// ---- Loading ---------------------------------------------------------------------

thesaurus_file_result check_thesaurus_file(text_view dat_path) {
  if (file_refused_unread(dat_path)) return read_failure(dat_path);
  if (file_size_by_path(dat_path) <= 0) {
    return refusal(thesaurus_file_status::not_found, "Error!", T("File not found."), T("File not found."));
  }
  if (file_same_by_path(dat_path, thesaurus_idx_path(dat_path))) {
    return refusal(thesaurus_file_status::same_file, "Error!",
                   T("A thesaurus file must end in .dat: its index (.idx) is written beside it."),
                   T(LONG_JOB_ABORTED));
  }
  return thesaurus_file_result();
}

thesaurus_file_result load_thesaurus_pair(text_view dat_path, long_job_host& host, list_document& doc,
                                          text_t& encoding, const std::function<void(int64_t)>& on_tick,
                                          const std::function<bool()>& before_read) {
  // A save of this pair that was killed is put right before anything is
  // read or asked about.
  const pair_recovery_result recovered =
      begin_pair_load(thesaurus_idx_path(dat_path), dat_path, host, u"thesaurus", u".idx", u".dat");
  if (recovered.outcome == pair_recovery::gave_up) return aborted();
  thesaurus_file_result checked = check_thesaurus_file(dat_path);
  if (checked.status != thesaurus_file_status::ok) return checked;
  if (before_read && !before_read()) return aborted();
  const int64_t dat_length = file_size_by_path(dat_path);
  // Before anything is read: a change made during the read counts as one.
  file_identities read_files{dat_path};

  file_bytes dat_bytes;
  if (!read_file_bytes(dat_path, dat_bytes)) return read_failure(dat_path);
  thesaurus_dat_format format;
  thesaurus_file_result opened = parse_thesaurus_format(dat_bytes.view(), dat_path, host, format);
  if (opened.status != thesaurus_file_status::ok) return opened;

  long_job job(host, T("Loading Thesaurus...") + T(LONG_JOB_ESCAPE_HINT), dat_length, true);
  thesaurus_dat_record read;
  if (on_tick) job.on_tick = [&](int64_t) { on_tick(static_cast<int64_t>(read.entries.size())); };
  const thesaurus_file_status status = parse_thesaurus_entries(
      dat_bytes.view(), format, read, [&](size_t position) { return job.step(static_cast<int64_t>(position)); });
  if (status != thesaurus_file_status::ok) {
    job.abort();
    if (status == thesaurus_file_status::aborted) return aborted();
    return refusal(thesaurus_file_status::too_many_meanings, "Warning!",
                   T("Found synonym with more than ") + string_from_int(THESAURUS_MEANING_LIMIT) + T(" meanings."),
                   T(LONG_JOB_ABORTED));
  }

  thesaurus_file_result r;
  r.dat_size = static_cast<int64_t>(dat_bytes.size);
  dat_bytes = file_bytes();
  // Only its size is shown; one is made when there is none.
  // The readers of a thesaurus expect an .idx beside its .dat: an empty one
  // is made where there is none (never through a link: file_open_read_write).
  const text_t idx_path = thesaurus_idx_path(dat_path);
  if (file_open_read_write(kIdx, idx_path)) r.idx_size = std::max<int64_t>(0, file_length(kIdx));
  file_close(kIdx);
  read_files.add(idx_path);

  r.entries = static_cast<int64_t>(read.entries.size());
  r.meanings = read.meanings;
  encoding = std::move(read.encoding);
  doc.replace_all(std::move(read.entries), dat_path);
  doc.set_files_on_disk(std::move(read_files));
  finish_job(job, r);
  return r;
}

// ---- Saving ------------------------------------------------------------------------

namespace {

// One .idx line before sorting: the head word's UTF-8 bytes, kept in one
// block of all head words, decide the order.
struct index_record {
  size_t head_start;
  size_t head_size;
  bool has_bar;
  int64_t offset;
};

// Writes s as UTF-8 and a line feed; true when the line is too long for
// the thesaurus reader to take whole.
bool write_line_the_reader_cuts(atomic_file_writer& out, text_view s) {
  char* const start = out.room(utf8_room(s.size()) + 1);
  char* const end = encode_utf8(s.data(), s.data() + s.size(), start);
  *end = '\n';
  out.advance(end + 1);
  return static_cast<size_t>(end + 1 - start) > kThesaurusReaderLineBytes;
}

// The N meaning lines after the header, each + LF: a line the entry lacks
// is written empty, lines beyond N + 1 are left out. True when a line is
// too long for the reader.
bool write_meaning_lines(atomic_file_writer& out, text_view entry, text_view header) {
  bool cut = false;
  const int64_t n = thesaurus_meaning_count(header);
  size_t at = header.size();
  for (int64_t i = 0; i < n; ++i) {
    if (at < entry.size()) {
      const size_t start = at + 1;
      at = entry.find(u'\n', start);
      if (at == text_view::npos) at = entry.size();
      cut |= write_line_the_reader_cuts(out, entry.substr(start, at - start));
    } else {
      char* const end = out.room(1);
      *end = '\n';
      out.advance(end + 1);
    }
  }
  return cut;
}

}  // namespace

text_t thesaurus_cut_lines_warning(text_view dat_path, const std::vector<text_t>& head_words) {
  constexpr size_t kNamed = 20;
  text_t t = T("The thesaurus was saved:\n") + text_t(dat_path) + T("\n\nThe thesaurus reader of the office suites "
             "reads at most ") + string_from_int(static_cast<int64_t>(kThesaurusReaderLineBytes)) +
             T(" bytes of a line (its line end included), and ") + string_from_int(static_cast<int64_t>(head_words.size())) +
             (head_words.size() == 1 ? T(" head word holds a longer line: the reader will cut its meanings.\n")
                                     : T(" head words hold a longer line: the reader will cut their meanings.\n"));
  for (size_t i = 0; i < head_words.size() && i < kNamed; ++i) t += u"\n" + text_quoted_in_message(head_words[i]);
  if (head_words.size() > kNamed) t += u"\n... (" + string_from_int(static_cast<int64_t>(head_words.size() - kNamed)) + u" more)";
  return t;
}

thesaurus_file_result save_thesaurus_pair(text_view dat_target, list_document& list, text_t& encoding,
                                          long_job_host& host) {
  if (list.empty()) {
    return refusal(thesaurus_file_status::no_entries, "Warning!", T("No synonyms found."), T(LONG_JOB_ABORTED));
  }
  const text_t idx_target = thesaurus_idx_path(dat_target);
  if (file_same_by_path(dat_target, idx_target)) return check_thesaurus_file(dat_target);

  // A killed save of this pair is put right first, so its backup is not lost.
  const int64_t n = list.count();
  long_job job(host, T("Saving Thesaurus...") + T(LONG_JOB_ESCAPE_HINT), n, true);
  // Saves of the pair take turns, each from before it looks at the files
  // on disk until both have landed.
  pair_turn turn;
  switch (begin_pair_save(turn, idx_target, dat_target, list.files_on_disk(), job, host, u"thesaurus", u".idx",
                          u".dat")) {
    case pair_save_start::go: break;
    case pair_save_start::gave_up:
    case pair_save_start::declined:
      job.abort();
      return aborted();
  }
  atomic_file dat_out;
  if (!dat_out.create(dat_target)) {
    job.abort();
    return write_failure(dat_target, dat_out.refused_link());
  }
  // Whatever encoding was read, the text is written as UTF-8 and says so.
  atomic_file_writer writer(dat_out);
  writer.append(std::string(kBom) + "UTF-8\n");
  std::vector<index_record> index;
  index.reserve(static_cast<size_t>(n));
  std::string heads;  // the head words' bytes, one after another
  std::vector<text_t> cut_heads;  // head words with a line the reader cannot take whole
  for (int64_t i = 0; i < n; ++i) {
    const text_view entry = list.entries()[static_cast<size_t>(i)];
    const int64_t offset = writer.position();
    bool cut = false;
    // Nearly every entry holds the lines its header counts: its bytes as
    // they stand are the lines to write, made in one pass.
    char* const start = writer.room(utf8_room(entry.size()) + 1);
    char* const end = encode_utf8(entry.data(), entry.data() + entry.size(), start);
    *end = '\n';
    int64_t lines = 0;
    const char* header_end = nullptr;
    for (const char* line = start; line <= end; ++lines) {
      const char* lf = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end + 1 - line)));
      if (!header_end) header_end = lf;
      cut |= static_cast<size_t>(lf + 1 - line) > kThesaurusReaderLineBytes;
      line = lf + 1;
    }
    // The head word is the header's bytes before its first "|", taken
    // while they are in the buffer (nothing was written after them yet).
    auto take_head = [&](std::string_view header_bytes) {
      const size_t bar = header_bytes.find('|');
      const std::string_view head = bar == std::string_view::npos ? std::string_view() : header_bytes.substr(0, bar);
      index.push_back({heads.size(), head.size(), bar != std::string_view::npos, offset});
      heads += head;
    };
    const text_view header = thesaurus_header(entry);
    if (lines - 1 == std::max<int64_t>(thesaurus_meaning_count(header), 0)) {
      take_head(std::string_view(start, static_cast<size_t>(header_end - start)));
      writer.advance(end + 1);
    } else {
      // Lines missing or beyond the count: written line by line instead.
      cut = write_line_the_reader_cuts(writer, header);
      take_head(std::string_view(start, static_cast<size_t>(writer.position() - offset - 1)));
      cut = write_meaning_lines(writer, entry, header) || cut;
    }
    if (cut) cut_heads.push_back(text_t(thesaurus_head_word(header)));
    if (!job.step(i)) {
      job.abort();  // the temporaries go; the old files stay
      return aborted();
    }
  }
  if (!writer.send()) {
    job.abort();
    return write_failure(dat_target);
  }

  // Sorted as (head word, offset) records, the head a view into heads
  // (complete now), so that a comparison is one memcmp. Equal head words
  // keep their list order.
  struct sorted_record {
    std::string_view head;
    int64_t offset;  // negative: the header has no "|"
  };
  std::vector<sorted_record> sorted;
  sorted.reserve(index.size());
  for (const index_record& r : index)
    sorted.push_back({std::string_view(heads).substr(r.head_start, r.head_size), r.has_bar ? r.offset : -1 - r.offset});
  index = std::vector<index_record>();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const sorted_record& a, const sorted_record& b) { return a.head < b.head; });
  atomic_file idx_out;
  if (!idx_out.create(idx_target)) {
    job.abort();
    return write_failure(idx_target, idx_out.refused_link());
  }
  std::string idx = "UTF-8\n" + std::to_string(n) + "\n";
  char digits[24];
  for (const sorted_record& r : sorted) {
    if (r.offset >= 0) {
      idx += r.head;
      idx += '|';
    }
    const int64_t offset = r.offset >= 0 ? r.offset : -1 - r.offset;
    idx.append(digits, std::to_chars(digits, digits + sizeof digits, offset).ptr);
    idx += '\n';
  }
  if (!idx_out.write(idx.data(), idx.size())) {
    job.abort();
    return write_failure(idx_target);
  }

  // The index first: it is the cheaper one to put back if the .dat fails.
  const int64_t dat_size = dat_out.written();
  const bool had_dat = file_size_by_path(dat_target) >= 0;
  const file_pair_result pair = commit_file_pair(idx_out, dat_out);
  if (!pair.ok) {
    job.abort();
    return pair_write_failure(pair, dat_target, had_dat);
  }
  list.mark_saved(dat_target);
  list.set_files_on_disk(file_identities{dat_target, idx_target});
  encoding = T("UTF-8");
  thesaurus_file_result r;
  r.idx_size = static_cast<int64_t>(idx.size());
  r.dat_size = dat_size;
  r.entries = n;
  finish_job(job, r);
  // Saved as it stands, but nothing changes for the reader untold.
  if (!cut_heads.empty()) {
    r.cut_head_words = cut_heads;
    host.message_box(T("Warning!"), thesaurus_cut_lines_warning(dat_target, cut_heads), BOX_WARNING);
  }
  if (!pair.folder_synced) host.message_box(T("Warning!"), folder_not_synced_text(dat_target), BOX_WARNING);
  return r;
}

const list_command_texts& thesaurus_command_texts() {
  static const list_command_texts texts{T("No synonyms found."), T("No selected synonyms found."),
                                        T("No synonym selected."), T("synonym"), T("Really delete synonym?\n"),
                                        true};
  return texts;
}

const list_member_texts& thesaurus_member_texts() {
  static const list_member_texts texts{u"No synonyms found.", u"No synonym selected.",
                                       u"The Thesaurus has been changed.\n\nContinue?",
                                       u"Really delete all synonyms?", u"Sorting Thesaurus...", true};
  return texts;
}
