// The result record of a file's load, save or export that ended short: each
// format's record has its own status type, and these three fields in common.
#pragma once

#include "common/text.h"

// A record of type Result with status, the text of its box and the text of
// the status bar set; every other field keeps its default.
template <class Result, class Status>
Result file_result_ended(Status status, text_view message, text_view status_text) {
  Result r;
  r.status = status;
  r.message = message;
  r.status_text = status_text;
  return r;
}
