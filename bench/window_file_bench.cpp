// The window's own cost of opening and saving a dictionary, with real X
// input: the program runs in this process on the display (an Xvfb), a script
// thread answers the "Open Dictionary" requester with xdotool and presses the
// timed key (Return on the requester, Ctrl+S on the main window) through
// XTest, and the program's main loop, run by the bench, notes when the status says
// "OK." and when the loop is quiet again (the repaint after it done). Beside
// each figure it prints the engine's own load or save of the same file
// (load_dictionary_pair / save_dictionary_pair, as dictionary_load_bench),
// taken on the program's thread just before the window's; each figure is
// the median of the runs.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" window_file_bench [--runs N] [--key-times] [folder] [sizes...]
//
// folder (default /tmp/window_file_bench) receives a program folder and the
// dictionaries, removed at the end. The sizes name the dictionaries: "en_US"
// (Debian's en_US with a UTF-8 byte-order mark on its .aff, so that no
// charset question comes) and entry counts such as 1000000 (en_US repeated);
// default: en_US 1000000 4000000. --key-times prints when each timed key was
// pressed, on the clock of a profile recorded with perf record -k CLOCK_MONOTONIC.
#include "app/main_loop_ui.h"
#include "app/program_commands_ui.h"
#include "app/workspace.h"
#include "bench/bench_support.h"
#include "common/file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/identity.h"
#include "kit/preferences.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int64_t now_us() { return bench::now_us(); }

bool print_key_times = false;

// ---- The probe in the program's loop -------------------------------------------------------

// What the script asks the probe to watch, and what it saw (times in µs).
// "OK." is looked for after each pass of the main loop (the command that
// set it has returned); only then does an idle call watch for the quiet, so
// that no source of the bench keeps the job's own drains of pending events
// busy.
struct probe_state {
  std::atomic<bool> armed{false};
  std::atomic<int64_t> ok_at{0};
  std::atomic<int64_t> quiet_at{0};
  std::mutex m;
  std::string status;  // the status text when "OK." came
};
probe_state probe;

// The loop is quiet when an idle call of the lowest priority runs with
// nothing else pending: the relayout and repaint after "OK." are done.
gboolean quiet_check(gpointer) {
  if (g_main_context_pending(nullptr)) return G_SOURCE_CONTINUE;
  probe.quiet_at = now_us();
  probe.armed = false;
  return G_SOURCE_REMOVE;
}

void after_main_loop_pass() {
  if (!probe.armed || probe.ok_at != 0) return;
  const text_t status = status_bar_get_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT);
  if (!status.starts_with(u"OK.")) return;
  {
    std::lock_guard lock(probe.m);
    probe.status = to_utf8(status);
  }
  probe.ok_at = now_us();
  g_idle_add_full(G_PRIORITY_LOW, quiet_check, nullptr, nullptr);
}

gboolean clear_status(gpointer done) {
  status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, u"");
  static_cast<std::atomic<bool>*>(done)->store(true);
  return G_SOURCE_REMOVE;
}

gboolean quit(gpointer) {
  std::fflush(stdout);
  std::_Exit(0);
}

// ---- X input -------------------------------------------------------------------------------

// Runs xdotool with these arguments; its standard output.
std::string xdotool(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("xdotool")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (started == 0) waitpid(pid, nullptr, 0);
  return text;
}

// The id of the shown window whose whole title is title (waits for it).
std::string window_named(const std::string& title) {
  std::string id = xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"});
  id = id.substr(0, id.find('\n'));
  return id;
}

void focus(const std::string& window) { xdotool({"windowfocus", "--sync", window}); }

// Presses key (with ctrl held when asked) through XTest; the time of the
// press, taken just before it reaches the server.
int64_t press(Display* x, KeySym key, bool ctrl) {
  const KeyCode control = XKeysymToKeycode(x, XK_Control_L), code = XKeysymToKeycode(x, key);
  if (ctrl) {
    XTestFakeKeyEvent(x, control, True, CurrentTime);
    XSync(x, False);
  }
  const int64_t at = now_us();
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  if (ctrl) XTestFakeKeyEvent(x, control, False, CurrentTime);
  XSync(x, False);
  return at;
}

struct window_times {
  double ok_ms = 0, quiet_ms = 0;
  std::string status;
};

// Arms the probe, presses the key, waits until the loop is quiet after "OK.".
window_times timed_key(Display* x, KeySym key, bool ctrl) {
  probe.ok_at = 0;
  probe.quiet_at = 0;
  probe.armed = true;
  const int64_t at = press(x, key, ctrl);
  // For profiles recorded with the monotonic clock (perf record -k CLOCK_MONOTONIC).
  if (print_key_times) std::printf("  key at %.6f s (monotonic)\n", at / 1e6);
  while (probe.armed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::lock_guard lock(probe.m);
  return {(probe.ok_at - at) / 1000.0, (probe.quiet_at - at) / 1000.0, probe.status};
}

void reset_status() {
  std::atomic<bool> done{false};
  g_idle_add(clear_status, &done);
  while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// ---- The files -------------------------------------------------------------------------------

bool copy_with_bom(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  out << "\xEF\xBB\xBF" << in.rdbuf();
  return static_cast<bool>(out);
}

// The dictionary a size names, made in folder: its .dic path ("" failed).
std::string make_dictionary(const std::string& folder, const std::string& size) {
  const std::string dic = "/usr/share/hunspell/en_US.dic", aff = "/usr/share/hunspell/en_US.aff";
  const std::string stem = folder + (size == "en_US" ? "en_US_bom" : "en_US_" + size);
  if (size == "en_US") {
    std::error_code e;
    fs::copy_file(dic, stem + ".dic", fs::copy_options::overwrite_existing, e);
    if (e) return {};
  } else if (!bench::make_repeated_dic(dic, aff, stem, std::atoll(size.c_str()))) {
    return {};
  }
  return copy_with_bom(aff, stem + ".aff") ? stem + ".dic" : std::string();
}

struct engine_times {
  double load_ms = 0, save_ms = 0;
  int64_t entries = 0;
};

double ms_between(int64_t from_us, int64_t to_us) { return (to_us - from_us) / 1000.0; }

// The engine alone, as dictionary_load_bench measures it.
engine_times engine(const std::string& dic, const std::string& scratch) {
  bench::clock_polling_host host;
  list_document doc;
  text_t aff;
  engine_times t;
  const int64_t start = now_us();
  const dic_file_result loaded = load_dictionary_pair(from_utf8(dic), host, doc, aff);
  t.load_ms = ms_between(start, now_us());
  t.entries = loaded.entries;
  const int64_t save_start = now_us();
  save_dictionary_pair(from_utf8(scratch), doc, aff, host, loaded.count_line_tail);
  t.save_ms = ms_between(save_start, now_us());
  return t;
}

// The engine's figures taken on the program's own thread, between two
// passes of its loop, so that they pair with the window's.
engine_times engine_on_main_thread(const std::string& dic, const std::string& scratch) {
  struct call {
    std::string dic, scratch;
    engine_times times;
    std::atomic<bool> done{false};
  } c{dic, scratch, {}, {}};
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto& c = *static_cast<call*>(data);
        c.times = engine(c.dic, c.scratch);
        c.done = true;
        return G_SOURCE_REMOVE;
      },
      &c);
  while (!c.done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return c.times;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// ---- The script ------------------------------------------------------------------------------

struct options {
  int runs = 3;
  std::string folder = "/tmp/window_file_bench/";
  std::vector<std::string> sizes;
};

void script(const options& o, std::vector<std::string> dics) {
  Display* x = XOpenDisplay(nullptr);
  const std::string main_window = window_named(to_utf8(main_window_title()));
  std::printf("%-16s %9s | %-26s | %-26s | %s\n", "dictionary", "entries", "open: engine, OK., quiet",
              "save: engine, OK., quiet", "OK./engine open, save");
  for (size_t i = 0; i < dics.size(); ++i) {
    const std::string& dic = dics[i];
    std::vector<double> e_load, e_save, open_ok, open_quiet, save_ok, save_quiet;
    int64_t entries = 0;
    std::string status;
    for (int run = 0; run < o.runs; ++run) {
      const engine_times e = engine_on_main_thread(dic, o.folder + "engine_saved.dic");
      e_load.push_back(e.load_ms);
      e_save.push_back(e.save_ms);
      entries = e.entries;

      reset_status();
      focus(main_window);
      xdotool({"key", "ctrl+o"});
      const std::string requester = window_named("Open Dictionary");
      focus(requester);
      xdotool({"type", "--delay", "0", dic});
      // The location field settles (its completion) as it would while a user looks.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      const window_times open = timed_key(x, XK_Return, false);
      open_ok.push_back(open.ok_ms);
      open_quiet.push_back(open.quiet_ms);
      status = open.status;

      reset_status();
      focus(main_window);
      const window_times save = timed_key(x, XK_s, true);
      save_ok.push_back(save.ok_ms);
      save_quiet.push_back(save.quiet_ms);
    }
    const double el = median(e_load), es = median(e_save), ol = median(open_ok), sl = median(save_ok);
    std::printf("%-16s %9lld | %7.1f %8.1f %8.1f ms | %7.1f %8.1f %8.1f ms | x%.2f x%.2f\n",
                fs::path(dic).stem().c_str(), static_cast<long long>(entries), el, ol, median(open_quiet), es, sl,
                median(save_quiet), ol / el, sl / es);
    std::printf("  last open's status: %s\n", status.c_str());
    std::fflush(stdout);
  }
  XCloseDisplay(x);
  std::error_code e;
  fs::remove_all(o.folder, e);
  g_idle_add(quit, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--key-times") {
      print_key_times = true;
    } else if (a == "--runs" && i + 1 < argc) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a.find('/') != std::string::npos) {
      o.folder = a.back() == '/' ? a : a + "/";
    } else {
      o.sizes.push_back(a);
    }
  }
  if (o.sizes.empty()) o.sizes = {"en_US", "1000000", "4000000"};
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "usage: xvfb-run -a -s \"-screen 0 1280x1024x24\" %s [--runs N] [folder] [sizes...]\n",
                 argv[0]);
    return 2;
  }
  fs::create_directories(o.folder + "settings");
  if (!write_prefs_file(from_utf8(o.folder + "settings/kwx4.prefs"), default_preferences())) {
    std::fprintf(stderr, "cannot write the preferences in %s\n", o.folder.c_str());
    return 1;
  }
  std::vector<std::string> dics;
  for (const std::string& size : o.sizes) {
    const std::string dic = make_dictionary(o.folder, size);
    if (dic.empty()) {
      std::fprintf(stderr, "cannot make the dictionary %s in %s\n", size.c_str(), o.folder.c_str());
      return 1;
    }
    dics.push_back(dic);
  }

  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  ignore_file_size_signal();
  setenv("GDK_BACKEND", "x11", 1);
  if (!gui_init(&argc, &argv)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  workspace ws;
  if (!start_program(from_utf8(o.folder + "vocabrix"), ws.prefs, ws.aff_aid, ws.window,
                     [&ws] { register_program_commands(ws); })) {
    return 1;
  }
  std::thread(script, o, dics).detach();
  while (true) {
    run_main_loop_pass(ws.window);
    after_main_loop_pass();
  }
}
