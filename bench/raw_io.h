// The raw cost of the bytes: what a minimal program spends to read a file,
// split it into lines (iconv(3) for a declared 8-bit charset) and write the
// bytes the program's own saves write, through a temporary file in the target
// folder with fsync and rename. The benches print their figures beside it.
#pragma once

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace raw_io {

struct figures {
  double load_ms = 0;
  double save_ms = 0;
  int64_t lines = 0;
  int64_t bytes_read = 0;
  int64_t bytes_written = 0;
  std::string error;  // empty when both steps worked
};

inline double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline bool read_whole(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return true;
}

// Writes the pieces to a temporary file beside path, fsyncs it and renames it
// over path, as every save of the program does.
inline bool write_atomically(const std::string& path, const std::vector<std::string_view>& pieces) {
  std::string temp = path + ".rawtmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::string_view piece : pieces) {
    size_t done = 0;
    while (ok && done < piece.size()) {
      ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
      if (n <= 0) ok = false;
      else done += static_cast<size_t>(n);
    }
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// iconv's name for a charset as the field's files declare it; empty for UTF-8.
inline std::string iconv_name(std::string declared) {
  for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (declared.empty() || declared == "UTF-8" || declared == "UTF8") return {};
  if (declared == "MICROSOFT-CP1251" || declared == "WINDOWS-1251") return "CP1251";
  if (declared.rfind("TIS620", 0) == 0) return "TIS-620";
  if (declared.rfind("ISO8859", 0) == 0) return "ISO-8859" + declared.substr(7);
  return declared;
}

// Converts the whole buffer to UTF-8 in one call; UTF-8 input is kept.
inline bool to_utf8(std::string& text, const std::string& declared) {
  std::string from = iconv_name(declared);
  if (from.empty()) return true;
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string out(text.size() * 3 + 16, '\0');
  char* in_p = text.data();
  size_t in_left = text.size();
  char* out_p = out.data();
  size_t out_left = out.size();
  size_t r = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out.resize(out.size() - out_left);
  text = std::move(out);
  return true;
}

// The lines of text, without their LF; a final LF ends the last line.
inline std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 16 + 1);
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!nl) nl = end;
    lines.emplace_back(p, static_cast<size_t>(nl - p));
    p = nl + 1;
  }
  return lines;
}

inline std::string_view first_field(std::string_view line) {
  size_t end = line.find_first_of(" \t\r");
  return line.substr(0, end);
}

// Where the first line whose first field is keyword starts and ends (before
// its CR or LF); npos when there is none.
inline std::pair<size_t, size_t> keyword_line(const std::string& text, std::string_view keyword) {
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    size_t end = nl > pos && text[nl - 1] == '\r' ? nl - 1 : nl;
    if (first_field(std::string_view(text).substr(pos, end - pos)) == keyword) return {pos, end};
    pos = nl + 1;
  }
  return {std::string::npos, std::string::npos};
}

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// A .dic with its .aff beside it, saved as the program saves the pair: each
// file in UTF-8 with a byte-order mark, the SET line made "SET UTF-8", the
// count line the true count followed by the rest of the loaded first line.
inline figures dictionary_pair(const std::string& dic_in, const std::string& dic_out) {
  figures f;
  auto stem = [](const std::string& p) { return p.substr(0, p.size() - 4); };
  auto start = std::chrono::steady_clock::now();
  std::string aff, dic;
  if (!read_whole(stem(dic_in) + ".aff", aff) || !read_whole(dic_in, dic)) {
    f.error = "cannot read " + dic_in + " or its .aff";
    return f;
  }
  f.bytes_read = static_cast<int64_t>(aff.size() + dic.size());
  std::string charset = "ISO8859-1";
  auto [set_at, set_end] = keyword_line(aff, "SET");
  if (set_at != std::string::npos) {
    std::string_view rest = std::string_view(aff).substr(set_at + 3, set_end - set_at - 3);
    size_t b = rest.find_first_not_of(" \t");
    if (b != std::string_view::npos) charset = std::string(first_field(rest.substr(b)));
  }
  if (!to_utf8(aff, charset) || !to_utf8(dic, charset)) {
    f.error = "iconv cannot convert from " + charset;
    return f;
  }
  std::tie(set_at, set_end) = keyword_line(aff, "SET");
  if (set_at != std::string::npos) aff.replace(set_at, set_end - set_at, "SET UTF-8");
  std::vector<std::string_view> lines = split_lines(dic);
  f.load_ms = ms_since(start);
  f.lines = static_cast<int64_t>(lines.size());

  start = std::chrono::steady_clock::now();
  std::string_view head = lines.empty() ? std::string_view() : lines.front();
  size_t digits = 0;
  while (digits < head.size() && head[digits] >= '0' && head[digits] <= '9') ++digits;
  std::string count = std::to_string(lines.empty() ? 0 : lines.size() - 1);
  std::string body;
  body.reserve(dic.size() + 64);
  body.append(count).append(head.substr(digits)).push_back('\n');
  for (size_t i = 1; i < lines.size(); ++i) body.append(lines[i]).push_back('\n');
  bool ok = write_atomically(stem(dic_out) + ".aff", {utf8_mark, aff}) &&
            write_atomically(dic_out, {utf8_mark, body});
  f.save_ms = ms_since(start);
  f.bytes_written = static_cast<int64_t>(body.size() + aff.size() + 2 * utf8_mark.size());
  if (!ok) f.error = "cannot write " + dic_out;
  return f;
}

// Reads a file whose first line names its charset (a thesaurus .dat, a
// pattern file): body gets the rest in UTF-8, lines its lines, f the read's
// figures. False with f.error set when it cannot.
inline bool read_declared_lines(const std::string& path, figures& f, std::string& body,
                                std::vector<std::string_view>& lines) {
  auto start = std::chrono::steady_clock::now();
  std::string text;
  if (!read_whole(path, text)) {
    f.error = "cannot read " + path;
    return false;
  }
  f.bytes_read = static_cast<int64_t>(text.size());
  size_t first_nl = text.find('\n');
  std::string charset = text.substr(0, first_nl == std::string::npos ? text.size() : first_nl);
  while (!charset.empty() && (charset.back() == '\r' || charset.back() == ' ')) charset.pop_back();
  body = first_nl == std::string::npos ? std::string() : text.substr(first_nl + 1);
  if (!to_utf8(body, charset)) {
    f.error = "iconv cannot convert from " + charset;
    return false;
  }
  lines = split_lines(body);
  f.load_ms = ms_since(start);
  f.lines = static_cast<int64_t>(lines.size());
  return true;
}

// A thesaurus .dat (its first line names the charset) parsed as a plain
// thesaurus reader does and written as the program saves it: the .dat in UTF-8
// with a byte-order mark and "UTF-8" as its first line, the .idx of head words
// in byte order with the offsets of the written .dat.
inline figures thesaurus_pair(const std::string& dat_in, const std::string& dat_out) {
  figures f;
  std::string body;
  std::vector<std::string_view> lines;
  if (!read_declared_lines(dat_in, f, body, lines)) return f;

  auto start = std::chrono::steady_clock::now();
  constexpr std::string_view first_line = "UTF-8\n";
  std::vector<std::pair<std::string_view, int64_t>> index;
  int64_t offset = static_cast<int64_t>(utf8_mark.size() + first_line.size());
  for (size_t i = 0; i < lines.size();) {
    std::string_view entry = lines[i];
    size_t bar = entry.find('|');
    int64_t meanings = bar == std::string_view::npos ? 0 : std::atoll(std::string(entry.substr(bar + 1)).c_str());
    index.emplace_back(entry.substr(0, bar), offset);
    size_t end = std::min(lines.size(), i + 1 + static_cast<size_t>(std::max<int64_t>(meanings, 0)));
    for (; i < end; ++i) offset += static_cast<int64_t>(lines[i].size() + 1);
  }
  std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string idx;
  idx.reserve(index.size() * 24 + 32);
  idx.append("UTF-8\n").append(std::to_string(index.size())).push_back('\n');
  for (const auto& [word, at] : index) idx.append(word).append("|").append(std::to_string(at)).push_back('\n');
  std::string out;
  out.reserve(body.size() + 1);
  for (std::string_view line : lines) out.append(line).push_back('\n');
  std::string idx_out = dat_out.substr(0, dat_out.size() - 4) + ".idx";
  bool ok = write_atomically(dat_out, {utf8_mark, first_line, out}) && write_atomically(idx_out, {idx});
  f.save_ms = ms_since(start);
  f.bytes_written = static_cast<int64_t>(utf8_mark.size() + first_line.size() + out.size() + idx.size());
  if (!ok) f.error = "cannot write " + dat_out;
  return f;
}

// A pattern file (its first line names the charset) written as the program
// saves it: UTF-8 without a mark, "UTF-8" as its first line.
inline figures pattern_file(const std::string& in, const std::string& out_path) {
  figures f;
  std::string body;
  std::vector<std::string_view> lines;
  if (!read_declared_lines(in, f, body, lines)) return f;

  auto start = std::chrono::steady_clock::now();
  std::string out;
  out.reserve(body.size() + 8);
  out.append("UTF-8\n");
  for (std::string_view line : lines) out.append(line).push_back('\n');
  bool ok = write_atomically(out_path, {out});
  f.save_ms = ms_since(start);
  f.bytes_written = static_cast<int64_t>(out.size());
  if (!ok) f.error = "cannot write " + out_path;
  return f;
}

// Takes "--vs-raw" out of the arguments; true when it was there.
inline bool take_vs_raw_option(int& argc, char** argv) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--vs-raw") == 0) found = true;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  return found;
}

inline bool same_bytes(const std::string& a, const std::string& b) {
  std::string x, y;
  return read_whole(a, x) && read_whole(b, y) && x == y;
}

// One line beside a bench's own figures: the raw times, the ratios, and
// whether the raw output holds the same bytes as the program's.
// Ours against the raw baseline over several rounds, each round both in
// turn (the order alternating), so that a warm cache or a busy moment
// favours neither: the medians of the rounds' ratios.
struct paired_rounds {
  std::vector<double> load, save, both;
  void add(double ours_load, double ours_save, const figures& raw) {
    if (raw.load_ms <= 0 || raw.save_ms <= 0) return;
    load.push_back(ours_load / raw.load_ms);
    save.push_back(ours_save / raw.save_ms);
    both.push_back((ours_load + ours_save) / (raw.load_ms + raw.save_ms));
  }
  static double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  }
  void print() const {
    std::printf("paired       %zu rounds, medians of ours/raw: load x%.2f save x%.2f load+save x%.2f\n", both.size(),
                median(load), median(save), median(both));
  }
};

inline void print_beside(const figures& raw, double load_ms, double save_ms, bool same) {
  if (!raw.error.empty()) {
    std::printf("raw          failed: %s\n", raw.error.c_str());
    return;
  }
  auto ratio = [](double ours, double base) { return base > 0 ? ours / base : 0.0; };
  std::printf("raw          load %8.1f ms | save %8.1f ms | ours/raw: load x%.2f save x%.2f load+save x%.2f | %s\n",
              raw.load_ms, raw.save_ms, ratio(load_ms, raw.load_ms), ratio(save_ms, raw.save_ms),
              ratio(load_ms + save_ms, raw.load_ms + raw.save_ms), same ? "same bytes" : "OUTPUT DIFFERS");
}

}  // namespace raw_io
