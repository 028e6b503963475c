// Running out of memory ends the command that ran out, never the program.
//
// Every command the user starts (a menu item, a shortcut, a button, an event
// of a tool window) runs through run_guarded. When memory runs out inside it
// (std::bad_alloc, or std::length_error for a size no container can hold),
// the command unwinds to here and the user is told "Not enough memory ...".
// A load reads into new state and replaces its document only at its end, so
// a load stopped this way leaves every document as it was.
#pragma once

#include "common/text.h"

#include <functional>

// Runs command; false when memory ran out inside it (then reported).
bool run_guarded(const std::function<void()>& command);

// Where the message goes: the program shows it in an "Error!" box; without a
// reporter (tests, benchmarks) it is written to stderr.
void set_out_of_memory_reporter(std::function<void(text_view message)> reporter);

// The message: the command was stopped, naming the file it was reading when
// it had opened one for reading ("" for none).
text_t out_of_memory_message(text_view file_being_read);
