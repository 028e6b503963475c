#include "common/command_guard.h"

#include "common/file.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

std::function<void(text_view)>& reporter() {
  static std::function<void(text_view)> r;
  return r;
}

void report(text_view message) {
  if (reporter()) {
    reporter()(message);
  } else {
    std::fprintf(stderr, "%s\n", to_utf8(message).c_str());
  }
}

}  // namespace

void set_out_of_memory_reporter(std::function<void(text_view message)> r) { reporter() = std::move(r); }

text_t out_of_memory_message(text_view file_being_read) {
  text_t message = T("Not enough memory to finish this command, so it was stopped.");
  if (!file_being_read.empty()) {
    message += T("\n\nIt was reading:\n") + text_t(file_being_read) +
               T("\n\nThe file was not loaded; the document is as it was.");
  }
  return message;
}

// A guarded command inside another one (a tool window's button inside the
// menu command that opened the window) is stopped and reported by itself;
// the outer one goes on.
bool run_guarded(const std::function<void()>& command) {
  const uint64_t openings = file_openings_for_reading();
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // The stack is unwound: what the command held is freed, so the message
  // can be made and shown.
  const text_t file = file_openings_for_reading() != openings ? file_last_opened_for_reading() : text_t();
  report(out_of_memory_message(file));
  return false;
}
