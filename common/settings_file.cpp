#include "common/settings_file.h"

#include "common/file.h"

#include <algorithm>

namespace {
constexpr int kFile = 1;
}  // namespace

bool all_decimal_digits(text_view s) {
  if (s.empty()) return false;
  for (char16_t u : s)
    if (u < u'0' || u > u'9') return false;
  return true;
}

bool read_settings_bytes(text_view path, std::string& bytes) {
  bytes.clear();
  // Read as every loader reads: opened without waiting, up to the size the
  // file had then. A read error or an empty file reads as no file.
  size_t got = 0;
  const bool read = read_file_bytes_into(
      path,
      [&](size_t size) {
        bytes.resize(size);
        return bytes.data();
      },
      got);
  bytes.resize(read ? got : 0);
  return !bytes.empty();
}

settings_reader::settings_reader(std::string_view bytes) : bytes_(bytes), ok_(!bytes.empty()) {}

settings_reader::settings_reader(text_view path) {
  ok_ = read_settings_bytes(path, owned_);
  bytes_ = owned_;
}

bool settings_reader::framed() { return line() == settings_format_id && ok_; }

text_t settings_reader::line() {
  if (!ok_ || at_end()) {
    ok_ = false;
    return text_t();
  }
  const size_t start = at_;
  const size_t end = std::min(bytes_.find_first_of("\r\n", start), bytes_.size());
  at_ = end;
  if (at_ < bytes_.size()) at_ += bytes_[at_] == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n' ? 2 : 1;
  // A text holds no zero unit: a zero byte reads as U+FFFD.
  text_t out;
  std::string_view rest = bytes_.substr(start, end - start);
  for (size_t zero; (zero = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(zero + 1)) {
    out += from_utf8(rest.substr(0, zero));
    out += u'\uFFFD';
  }
  out += from_utf8(rest);
  return out;
}

int64_t settings_reader::decimal_line() {
  text_t t = string_trim_spaces(line());
  if (!ok_ || !all_decimal_digits(t) || t.size() > 9) {
    ok_ = false;
    return -1;
  }
  return string_to_int(t);
}

int64_t settings_reader::integer(int bytes) {
  const auto width = static_cast<size_t>(bytes);
  if (!ok_ || at_ + width > bytes_.size()) {
    ok_ = false;
    return 0;
  }
  uint64_t u = 0;
  for (size_t i = 0; i < width; ++i) u |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
  at_ += width;
  // Sign-extended from the top bit of the value's width.
  const int shift = 64 - 8 * bytes;
  return static_cast<int64_t>(u << shift) >> shift;
}

bool read_settings_text(text_view path, text_t& out) {
  if (file_size_by_path(path) <= 0 || !file_open_read(kFile, path)) return false;
  file_read_bom(kFile);
  out = file_read_line(kFile, FORMAT_UTF8 | FILE_READ_REST);
  file_close(kFile);
  return true;
}
