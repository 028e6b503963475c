/*
 * Implements the sinks that expansion hands each derived row to, plus the text helpers they share.
 * Each take() returns true to let the expansion go on, and only first_suffix_sink returns false to
 * stop it. The file sinks batch their output: file_text_writer keeps UTF-16 text and converts it
 * to UTF-8 when flushing, while utf8_buffer encodes straight into a growable byte array.
 * word_file_sink builds each CSV row or tagged line in its reusable row_ before appending it to
 * the buffer.
 */
#include "affix/expansion_output.h"

#include "affix/affix_expansion.h"
#include "common/file.h"
#include "common/format.h"

#include <algorithm>
#include <cstring>


namespace {

// Size at which file_text_writer flushes its UTF-16 buffer; word_file_sink flushes its own byte
// buffer at twice this.
constexpr size_t FILE_BUFFER_UNITS = 1 << 16;

void append_number(text_t& out, int64_t v) {
  char16_t digits[24];
  int n = 0;
  // Negating in unsigned arithmetic keeps the most negative int64_t in range. For -42, u is 42,
  // the digits are stored as "2","4", and the output is "-42".
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    digits[n++] = static_cast<char16_t>(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) out.push_back(u'-');
  while (n > 0) out.push_back(digits[--n]);
}

bool contains(text_view s, char16_t u) { return s.find(u) != text_view::npos; }

// The word types match the rows of the statistics list. For a length row the type encodes the
// length: WORD_TYPE_LENGTH_1 + 2 (5) matches words of exactly 3 units, and a type outside the
// range matches nothing.
bool statistics_row_matches(const derived_row& row, int word_type) {
  text_view w = row.word;
  switch (word_type) {
    case WORD_TYPE_APOSTROPHE: return contains(w, u'\'');
    case WORD_TYPE_HYPHEN: return contains(w, u'-');
    case WORD_TYPE_CAPITAL: return word_starts_with_capital(w);
    default:
      return word_type >= WORD_TYPE_LENGTH_1 && word_type < WORD_TYPE_COUNT &&
             static_cast<int64_t>(w.size()) == word_type - WORD_TYPE_LENGTH_1 + 1;
  }
}

text_t statistics_annotation(const derived_row& row, word_annotation annotation) {
  if (annotation == word_annotation::plain) return {};
  // Primary rows say only that they are primary; every other row names its flag and the base word
  // the affix was applied to.
  if (row.type == derived_row_type::primary) return u" (Primary)";
  return text_t(u" Flag:") + text_t(row.flag) + u" (Primary:" + text_t(row.base) + u")";
}

}  // namespace

// A quote inside the field is doubled, so ab"c becomes "ab""c".
void append_csv_field(text_t& out, text_view field) {
  out.push_back(u'"');
  for (char16_t u : field) {
    if (u == u'"') out.push_back(u'"');
    out.push_back(u);
  }
  out.push_back(u'"');
}

text_t pad_rule_number(text_view text, int64_t max_rules_per_set) {
  // The width is the digit count of the largest rule count: for 120 the width is 3 and "7" becomes
  // "007". A negative count is treated as 0, which gives a width of 1.
  size_t width = string_from_int(std::max<int64_t>(0, max_rules_per_set)).size();
  return string_tail(u"0000" + text_t(text), static_cast<int64_t>(width));
}

text_t decoded_words_question(int64_t limit, text_view separator) {
  return u"Over " + format_count(limit, separator) +
         u" words have been decoded.\n\nThis represents a huge amount of data in the RAM\n"
         u"that can fill it up and crash the computer.\n\nAbort?";
}

// Compares a single UTF-16 unit, so a first character outside the BMP never counts as uppercase.
bool word_starts_with_capital(text_view word) { return !word.empty() && word[0] != unit_to_lower(word[0]); }

void word_statistics::add(int64_t entry, text_view word) {
  if (entry < 0) return;
  size_t e = static_cast<size_t>(entry);
  // per_entry grows so that the entry's index exists; skipped entries are left with zero counters.
  if (e >= per_entry.size()) per_entry.resize(e + 1);
  auto& counters = per_entry[e];
  if (contains(word, u'\'')) {
    ++with_apostrophe;
    ++counters.apostrophe_forms;
  }
  if (contains(word, u'-')) {
    ++with_hyphen;
    ++counters.hyphen_forms;
  }
  if (word_starts_with_capital(word)) {
    ++with_capital;
    ++counters.capital_forms;
  }
  // Words of 0 to SHORT_WORD_MAX_LENGTH units are counted, and short_form_length is overwritten,
  // so it keeps the last short form seen.
  if (word.size() <= SHORT_WORD_MAX_LENGTH) {
    ++of_length[word.size()];
    counters.short_form_length = static_cast<int32_t>(word.size());
  }
  int c = 0;
  if (!word.empty()) {
    text_t folded = fold_accents_lowercase(word.substr(0, 1));
    c = folded.empty() ? 0 : folded[0];
  }
  // The first unit is folded to lowercase without accents, and only a..z get their own row (a is
  // 1, z is 26). For "Élan" the index is 5; digits, other letters and empty words go to row 0.
  ++by_first_letter[c >= u'a' && c <= u'z' ? c - u'a' + 1 : 0];
}

void append_rule_text(text_t& out, text_view number, const aff_rule_record& rule) {
  out.append(number).append(u": ").append(rule.strip).append(u" ").append(rule.affix_text).append(u" ")
      .append(rule.condition);
}

void file_text_writer::written_some() {
  if (buffer_.size() >= FILE_BUFFER_UNITS) flush();
}

void file_text_writer::flush() {
  if (buffer_.empty()) return;
  append_utf8(bytes_, buffer_);
  // Both buffers are cleared even when there is no file, so text written without a file is
  // discarded instead of piling up.
  if (file_) file_->write_buffer(bytes_);
  bytes_.clear();
  buffer_.clear();
}

bool hyphenation_rows_sink::take(const derived_row& row) {
  rows_.push_back({text_t(row.word), text_t(row.flag), colour_of(colours_, row.type)});
  return true;
}

void utf8_buffer::grow(size_t more) {
  // Doubles the capacity, or takes what the caller needs if that is more, with 4096 bytes as the
  // minimum. The used bytes are copied into the new block.
  size_t capacity = std::max<size_t>({capacity_ * 2, size_ + more, 4096});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void utf8_buffer::append_bytes(std::string_view bytes) {
  if (capacity_ - size_ < bytes.size()) grow(bytes.size());
  if (!bytes.empty()) std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void utf8_buffer::append(text_view s) {
  // Reserves the worst-case UTF-8 length first, so encode_utf8 can write without a check per byte;
  // its end pointer gives the new size.
  if (capacity_ - size_ < utf8_room(s.size())) grow(utf8_room(s.size()));
  char* const start = data_.get() + size_;
  size_ = static_cast<size_t>(encode_utf8(s.data(), s.data() + s.size(), start) - data_.get());
}

void utf8_buffer::append_line(text_view s) {
  // A UTF-16 unit never needs more than 3 bytes in UTF-8, so 3n+1 bytes leaves room for the line
  // feed, which is then written without a capacity check.
  if (capacity_ - size_ < 3 * s.size() + 1) grow(3 * s.size() + 1);
  append(s);
  data_[size_++] = '\n';
}

void word_file_sink::flush() {
  if (file_ == 0 || own_.empty()) return;
  // Only the sink's own buffer has a file (file_ non-zero); a caller's buffer is never written
  // here.
  file_write_text(file_, from_utf8(std::string_view(own_.data(), own_.size())), FORMAT_UTF8);
  own_.clear();
}

void word_file_sink::write_csv_row(const derived_row& row) {
  // row_ is reused for every row, which keeps its allocation.
  text_t& file_buffer = row_;
  file_buffer.clear();
  text_view type = derived_row_type_name(row.type);
  if (row.type == derived_row_type::primary) {
    // A primary row repeats its word as root, word and base, and leaves the flag, position and
    // rule fields empty.
    text_view fields[] = {row.word, row.word, row.word, type, {}, {}, {}};
    for (size_t i = 0; i < 7; ++i) {
      if (i) file_buffer.push_back(u';');
      append_csv_field(file_buffer, fields[i]);
    }
    file_buffer.push_back(u'\n');
    return;
  }
  text_t position, rule;
  append_number(position, row.position);
  text_t number;
  append_number(number, row.rule_number);
  append_rule_text(rule, pad_rule_number(number, max_rules_per_set_), *row.rule);
  text_view fields[] = {row.root, row.word, row.base, type, row.flag, position, rule};
  // Suffix and Both rows drop one trailing space of each field (an empty
  // condition leaves none).
  bool trim = row.type == derived_row_type::suffix || row.type == derived_row_type::both;
  for (size_t i = 0; i < 7; ++i) {
    if (i) file_buffer.push_back(u';');
    text_view f = fields[i];
    if (trim && !f.empty() && f.back() == u' ') f.remove_suffix(1);
    append_csv_field(file_buffer, f);
  }
  file_buffer.push_back(u'\n');
}

bool word_file_sink::take(const derived_row& row) {
  utf8_buffer& out = *out_;
  if (csv_) {
    write_csv_row(row);
    // write_csv_row has already ended row_ with its line feed.
    out.append(row_);
    ++written;
  } else if (hyphen_only_) {
    if (contains(row.word, u'-')) {
      row_.assign(row.word).append(tag_);
      out.append(row_);
      out.push_back('\n');
      ++written;
    }
  } else {
    out.append_line(row.word);
    ++written;
  }
  // The flush only happens when the sink writes its own file; a caller's buffer keeps growing
  // until the caller writes it out.
  if (file_ != 0 && own_.size() >= 2 * FILE_BUFFER_UNITS) flush();
  return true;
}

bool word_array_sink::take(const derived_row& row) {
  // Rows go to consecutive slots starting at first_, and the vector is grown when a slot is past
  // its end; assign reuses an existing string.
  size_t at = first_ + static_cast<size_t>(stored);
  if (words_.size() <= at) words_.resize(at + 1);
  words_[at].assign(row.word).append(suffix1_).append(suffix2_);
  ++stored;
  return true;
}

bool word_statistics_sink::take(const derived_row& row) {
  if (counts_) counts_->add(entry, row.word);
  ++words;
  return true;
}

bool statistics_lines_sink::take(const derived_row& row) {
  if (!statistics_row_matches(row, word_type_)) return true;
  text_t line = text_t(row.word) + statistics_annotation(row, annotation_);
  if (lines_) {
    lines_->push_back(std::move(line));
  } else {
    out_.text().append(line).push_back(u'\n');
    out_.written_some();
  }
  return true;
}

bool first_suffix_sink::take(const derived_row& row) {
  // Rows other than Suffix are skipped and the expansion continues. The first Suffix row is kept,
  // and returning false stops the expansion.
  if (row.type != derived_row_type::suffix) return true;
  first = row.word;
  return false;
}
