// The field's own readers as oracles of the tests: the C library's iconv for
// charsets (apart from the program's tables), Hunspell's and Nuspell's
// command lines.
#pragma once

#include "temp_folder.h"

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// The bytes converted between charsets by iconv, with the names the field's
// files use; false when iconv cannot convert them.
inline bool iconv_convert(const std::string& bytes, std::string from, std::string to, std::string& out) {
  auto iconv_name = [](std::string name) {
    if (name == "microsoft-cp1251") return std::string("CP1251");
    if (name == "TIS620-2533") return std::string("TIS-620");
    return name;
  };
  iconv_t cd = iconv_open(iconv_name(to).c_str(), iconv_name(from).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size(), out_left = out.size();
  char* at = out.data();
  const size_t done = iconv(cd, &in, &in_left, &at, &out_left);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || in_left != 0) return false;
  out.resize(out.size() - out_left);
  return true;
}
inline bool iconv_to_utf8(const std::string& bytes, const std::string& charset, std::string& out) {
  return iconv_convert(bytes, charset, "UTF-8", out);
}

// The regular files of an installed data folder whose names end in suffix,
// sorted; the links Debian adds for other locales name the same files again.
inline std::vector<std::string> installed_files(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> out;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      const std::string path = folder + "/" + name;
      struct stat st {};
      if (name.size() > suffix.size() && name.ends_with(suffix) && lstat(path.c_str(), &st) == 0 &&
          S_ISREG(st.st_mode))
        out.push_back(path);
    }
    closedir(dir);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Runs a reader's command line (argv[0] a full path) on the words (written
// to dir/words.txt), its output and errors going to dir/<name>.out and
// dir/<name>.err; true when it ended with status 0.
inline bool run_reader(const std::vector<std::string>& argv, const std::string& words, const std::string& dir,
                       const std::string& name) {
  const std::string in = dir + "/words.txt", out = dir + "/" + name + ".out", err = dir + "/" + name + ".err";
  write_file(in, words);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(in.c_str(), "r", stdin) || !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
      _exit(9);
    execv(args[0], args.data());
    _exit(9);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool have_hunspell() { return access("/usr/bin/hunspell", X_OK) == 0; }

// Runs hunspell -l on the words (UTF-8, one a line) with the dictionary at
// stem; returns the words it rejects, or "?" when it could not run.
inline std::string hunspell_rejects(const std::string& stem, const std::string& words, const std::string& dir) {
  if (!run_reader({"/usr/bin/hunspell", "-i", "UTF-8", "-d", stem, "-l"}, words, dir, "hunspell")) return "?";
  return read_file(dir + "/hunspell.out");
}

// Nuspell reads the format on its own, apart from Hunspell's code: a pair
// both read alike is read as the format says.
inline bool have_nuspell() { return access("/usr/bin/nuspell", X_OK) == 0; }

// Runs nuspell on the words (UTF-8, one a line) with the dictionary at stem;
// returns the words it rejects, one a line as hunspell_rejects gives them,
// or "?" and its error when it could not run or refused the dictionary.
inline std::string nuspell_rejects(const std::string& stem, const std::string& words, const std::string& dir) {
  if (!run_reader({"/usr/bin/nuspell", "--encoding=UTF-8", "-d", stem + ".aff"}, words, dir, "nuspell")) {
    const std::string errors = read_file(dir + "/nuspell.err");
    size_t at = errors.find("rror");  // "Nuspell error: ..." or "ERROR: ..."
    at = at == std::string::npos ? errors.size() : errors.rfind('\n', at) + 1;
    return "?" + errors.substr(at, errors.find('\n', at) - at);
  }
  // A rejected word's line: "& Wrong: WORD. How about: ..." or
  // "# Wrong: WORD. ..." (no suggestion).
  std::string rejected;
  const std::string text = read_file(dir + "/nuspell.out");
  for (size_t line = 0; line < text.size();) {
    const size_t end = std::min(text.find('\n', line), text.size());
    const std::string row = text.substr(line, end - line);
    line = end + 1;
    const size_t wrong = row.find("Wrong: ");
    if (wrong == std::string::npos) continue;
    const size_t word = wrong + 7;
    size_t stop = row.find(". ", word);
    if (stop == std::string::npos) stop = row.back() == '.' ? row.size() - 1 : row.size();
    rejected += row.substr(word, stop - word) + "\n";
  }
  return rejected;
}

}  // namespace test_support
