// Text values and their helpers.
//
// The program's text is UTF-16 (std::u16string): lengths, positions and
// limits count code units, positions are 1-based and 0 means "not found".
// UTF-8 is used only at the borders (files, file names, GTK, regular
// expressions, URLs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using text_t = std::u16string;
using text_view = std::u16string_view;

// ---- UTF-8 borders ---------------------------------------------------------
// A lone surrogate encodes as U+FFFD; an invalid UTF-8 sequence decodes as
// U+FFFD; a zero byte ends the text (a text cannot hold a zero unit).
std::string to_utf8(text_view s);
text_t from_utf8(std::string_view s);
// The same into out, reusing its room (a reader decoding line after line).
void from_utf8_into(text_t& out, std::string_view s);
// Appends the UTF-8 form of s to out (no allocation of a temporary).
void append_utf8(std::string& out, text_view s);
// The room encode_utf8 needs for a number of units: three bytes each (a
// surrogate pair makes four bytes of two units, any other unit at most three).
constexpr size_t utf8_room(size_t units) { return 3 * units; }
// The one UTF-8 encoder: writes the UTF-8 form of [first, last) at out, which
// holds utf8_room(last - first) bytes, and returns the end of what it wrote.
// ASCII runs go sixteen, eight or four units at a time. Bytes past the returned end
// may be overwritten.
char* encode_utf8(const char16_t* first, const char16_t* last, char* out);
// The same with the first LF unit written as a TAB byte.
char* encode_utf8_first_lf_as_tab(const char16_t* first, const char16_t* last, char* out);
// What bytes read as UTF-8 hold: well-formed sequences of two or more bytes,
// invalid sequences (each maximal invalid part once, an incomplete sequence
// at the end included) and the offset of the first invalid byte.
struct utf8_survey {
  size_t multibyte = 0;
  size_t invalid = 0;
  size_t first_invalid = std::string_view::npos;
};
utf8_survey survey_utf8(std::string_view s);
// The UTF-8 sequence at p[i] of p[0..n) (a byte of 0x80 or above), i moved
// past it: its code point, or U+FFFD for an invalid one, as from_utf8 reads
// it; first_invalid (when still -1) notes where an invalid one started.
char32_t decode_utf8_sequence_noting_invalid(const unsigned char* p, size_t n, size_t& i, size_t& first_invalid);
// The index of the first unit of s equal to unit (npos: none), up to
// thirty-two units at a time.
size_t find_unit(text_view s, char16_t unit);
// The end of the line that starts at from: the index of the next LF at or
// after from, or s.size() when none follows (the line scans of a .aff).
inline size_t line_end_from(text_view s, size_t from) {
  if (from >= s.size()) return s.size();
  const size_t lf = find_unit(s.substr(from), u'\n');
  return lf == text_view::npos ? s.size() : from + lf;
}

// Where keyword (two units or more) stands first on a line of s, after
// spaces and tabs and followed by one: the first such place at or after
// from, which counts as the start of a line; npos when none. line_start
// gets where that line (or from) begins. The keyword lines of a .aff (SET,
// FLAG) are found by it without looking at every other line.
size_t find_line_keyword(text_view s, size_t from, text_view keyword, size_t* line_start = nullptr);

// ---- Comparison ------------------------------------------------------------
int64_t string_length(text_view s);

// ---- Finding and counting --------------------------------------------------
int64_t string_find(text_view s, text_view search);
int64_t string_count_occurrences(text_view s, text_view sub);
text_t string_nth_field(text_view s, int64_t index, text_view separator);

// ---- Replacing ---------------------------------------------------------------
text_t string_replace(text_view s, text_view find, text_view replacement);
// mode 1: case-insensitive; count -1: all occurrences from start.
text_t string_replace_ex(text_view s, text_view find, text_view replacement,
                         int mode, int64_t start, int64_t count);
// In-place replacement of up to count occurrences of a same-length text
// (the entry codec turns the first LF into a TAB this way).
void string_replace_in_place(text_t& s, text_view find, text_view replacement,
                             int64_t start, int64_t count);
text_t string_remove_all(text_view s, text_view sub);
// Every unit that is one of units removed (e.g. u"\t\r\n" for a one-line field).
text_t string_remove_units(text_view s, text_view units);

// ---- Parts -------------------------------------------------------------------
text_t string_head(text_view s, int64_t n);
text_t string_tail(text_view s, int64_t n);

// ---- Trimming and case -----------------------------------------------------
text_t string_trim_spaces(text_view s);
// Unicode simple case mapping, unit by unit, the same in every locale.
char16_t unit_to_lower(char16_t u);
text_t string_to_lower(text_view s);
text_t string_to_upper(text_view s);
// Unicode classes of a unit (a surrogate is neither): a letter or a
// combining mark; an upper-case or title-case letter.
bool unit_is_letter_or_mark(char16_t u);
bool unit_is_upper_or_title(char16_t u);

text_t string_of_spaces(int64_t n);
// Text taken from a file (a charset name, a line, a word) as it may appear
// in a message, a label or a question: at most limit units, cut before a
// whole character (never inside a surrogate pair) and ended with "..." when
// cut, so that a window never has to lay out megabytes of text.
constexpr size_t kQuotedTextLimit = 200;
text_t text_quoted_in_message(text_view s, size_t limit = kQuotedTextLimit);

// ---- Numbers -------------------------------------------------------------------
int64_t string_to_int(text_view s);
text_t string_from_int(int64_t v);
float string_to_float(text_view s);
text_t string_from_float(int decimals, float v);
text_t string_format_number(int decimals, text_view point, text_view separator, double v);
// mode 0 down, 1 up, 2 nearest with halves away from zero.
double math_round(double v, int mode);

// Convenience for literals held as UTF-8 in the source.
inline text_t T(const char* utf8) { return from_utf8(utf8); }
