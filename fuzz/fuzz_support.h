// What the fuzz targets share: the input decoded as a file's text, cut
// into the files it stands for (each parsed from its bytes, never written
// to a file first), a folder of the process's own for what a tool writes,
// and a headless long-job host whose answers to questions (and whose
// Escape) come from the input.
//
// A target is one LLVMFuzzerTestOneInput per file; the same source links
// either with libFuzzer (make fuzz) or with replay_main.cpp, which runs it
// over the corpus folders as a test.
#pragma once

#include "common/entry_list.h"
#include "common/file.h"
#include "common/long_job.h"
#include "common/message_box_flags.h"
#include "common/text.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The user's side of one input: the bytes after its last ANSWER_SEPARATOR
// (an ASCII unit separator). The first of them places an Escape: 0 none,
// else at poll n * n of the input (counted over all its jobs); each next
// byte answers one question in turn: Yes, No, Cancel, or the box closed
// (byte % 4; Cancel is "closed" where the box has no Cancel, and No too
// where it has only OK). Past the last byte every question is answered Yes,
// so an input without answers runs as far as it can.
inline constexpr char ANSWER_SEPARATOR = '\x1f';

struct answer_script {
  std::string_view bytes;
  size_t next = 1;
  int64_t escape_at_poll = -1;
  int64_t polls = 0;
};

inline answer_script& answers() {
  static answer_script script;
  return script;
}

// Takes the answers off the end of the input for what follows and returns
// the rest: the files the input stands for. Call it first in each target.
inline std::string_view take_answers(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  answer_script& script = answers();
  script = {};
  const size_t at = input.rfind(ANSWER_SEPARATOR);
  if (at == std::string_view::npos) return input;
  script.bytes = input.substr(at + 1);
  if (!script.bytes.empty() && script.bytes[0] != 0) {
    const int64_t n = static_cast<unsigned char>(script.bytes[0]);
    script.escape_at_poll = n * n;
  }
  return input.substr(0, at);
}

// The next answer of the script to a box with these flags.
inline int next_answer(int flags) {
  answer_script& script = answers();
  if (script.next >= script.bytes.size()) return BOX_ANSWER_YES;
  const int pick = static_cast<unsigned char>(script.bytes[script.next++]) % 4;
  const int buttons = flags & 3;
  if (pick == 0) return BOX_ANSWER_YES;
  if (pick == 1 && buttons != 0) return BOX_ANSWER_NO;
  if (pick == 2 && buttons == BOX_YES_NO_CANCEL) return BOX_ANSWER_CANCEL;
  return 0;  // closed
}

// The same as an ask function of the core ((title, text, flags) -> answer).
inline int ask(text_view, text_view, int flags) { return next_answer(flags); }

// Headless, no timer; Escape and the answers as the input's script says.
class answer_host : public headless_long_job_host {
 public:
  long_job_event poll_event() override {
    headless_long_job_host::poll_event();
    answer_script& script = answers();
    return ++script.polls == script.escape_at_poll ? long_job_event::escape : long_job_event::none;
  }
  int message_box(text_view title, text_view text, int flags) override {
    headless_long_job_host::message_box(title, text, flags);
    return next_answer(flags);
  }
};

// The input's bytes as a file that declares no charset reads them without
// a byte-order mark: UTF-8 when they are valid UTF-8, else one byte per
// character; format receives which.
inline text_t decoded_input(std::string_view bytes, int* format = nullptr) {
  const bool utf8 = survey_utf8(bytes).invalid == 0;
  if (format) *format = utf8 ? FORMAT_UTF8 : FORMAT_ASCII;
  if (utf8) return from_utf8(bytes);
  text_t text(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

// <memory file system or /tmp>/vx_fuzz_<pid>. In memory the saves' fsync
// costs nothing, so an input that saves settings runs as fast as one that
// only reads.
inline std::string work_folder_path() {
  std::error_code ec;
  const std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  return base + "/vx_fuzz_" + std::to_string(static_cast<long long>(getpid()));
}

// The work folder, made on first use and removed when the process ends.
inline const std::string& work_folder() {
  static const std::string folder = [] {
    std::string f = work_folder_path();
    std::error_code ec;
    std::filesystem::remove_all(f, ec);
    std::filesystem::create_directories(f, ec);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(work_folder_path(), ignored);
    });
    return f;
  }();
  return folder;
}

// A path in the work folder for a file a tool writes.
inline text_t output_path(const std::string& name) {
  const std::string path = work_folder() + "/" + name;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return from_utf8(path);
}

// The separator of the files one input stands for (an ASCII record
// separator: rare in the real files, easy for the mutator to add or drop).
inline constexpr char PART_SEPARATOR = '\x1e';

// The input cut at its first n - 1 separators into n parts; missing parts
// are empty. The last part keeps any further separators.
inline std::vector<std::string_view> split_parts(std::string_view rest, size_t n) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    const size_t at = rest.find(PART_SEPARATOR);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  parts.push_back(rest);
  parts.resize(n);
  return parts;
}

// The same entries in the same order: what an aborted run must leave.
inline bool same_entries(const entry_list& a, const entry_list& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace fuzz
