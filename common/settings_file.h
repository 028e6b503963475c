// The settings files the program and its tools remember their options in:
// the framed format ("41" on the first line, then values), a reader for it,
// and what a tool hands the program so that start-up reads its file.
#pragma once

#include "common/text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// First line of every .prefs file; a file with another first line is ignored.
inline constexpr char16_t settings_format_id[] = u"41";

// Reads one settings file value after value, over its bytes. Every read
// checks that the bytes still hold the value; bytes that end early (or none
// at all: a missing or empty file, or a folder) make ok() false, and the
// caller keeps its defaults. The size of the file is the caller's to check
// (start-up refuses a file larger than its format).
class settings_reader {
 public:
  // Over bytes the caller keeps while the reader reads them.
  explicit settings_reader(std::string_view bytes);
  // Over the file at path, read whole at once (read_settings_bytes).
  explicit settings_reader(text_view path);
  settings_reader(const settings_reader&) = delete;
  settings_reader& operator=(const settings_reader&) = delete;

  // Reads the first line: true when there are bytes and it is "41".
  bool framed();
  bool ok() const { return ok_; }
  // True when every byte has been read.
  bool at_end() const { return at_ >= bytes_.size(); }
  text_t line();          // UTF-8, up to LF, CR or CR LF
  // A line of plain decimal digits (at most 9); anything else fails.
  int64_t decimal_line();
  // Little-endian signed integers of 1, 4 and 8 bytes.
  int64_t int8() { return integer(1); }
  int64_t int32() { return integer(4); }
  int64_t int64() { return integer(8); }

 private:
  int64_t integer(int bytes);
  std::string owned_;  // the file's bytes, when the reader read them
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = false;
};

// The bytes of a settings file, read whole; false (bytes empty) when it is
// missing, empty, not a regular file or cannot be read.
bool read_settings_bytes(text_view path, std::string& bytes);

// The whole of a text file after its byte-order mark, as UTF-8; false when
// it is missing, empty or a folder.
bool read_settings_text(text_view path, text_t& out);

// True when s is one or more ASCII digits.
bool all_decimal_digits(text_view s);

// A settings file a tool remembers its options in, as the tool hands it to
// the program's start-up: every registered record is reset, then each file is
// read, in the order they were registered, before any window exists.
struct settings_file_registration {
  text_t name;                   // in the settings folder; "" reads no settings file
  std::function<void()> reset;   // puts the record's defaults back
  // Reads the file into the record. path is "" when the file was refused for
  // its size: it then reads as a missing file.
  std::function<void(const text_t& path)> read;
};
