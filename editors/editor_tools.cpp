/*
 * Runs list tools as long jobs and builds their results: a warning refusal, a write-failure error,
 * and a two-pass fix over a list_document. fix_invalid_spaces first passes every entry through
 * clean and refusal only to count the changes. If there are any, it rewrites the entries in place.
 * Each pass installs its own tick text through tick_text.
 */
#include "editors/editor_tools.h"
#include "common/write_failure_text.h"

namespace {

constexpr int kErrorOk = 8;
constexpr char16_t kEscapeToAbort[] = u" <ESC> To abort.";

void tick_text(long_job& job, text_view prefix, const std::function<text_t(int64_t)>& number) {
  // The callback keeps job by reference, so it must not tick after the job is gone; prefix is
  // copied into an owned text because the view may not outlive this call.
  job.on_tick = [&job, prefix = text_t(prefix), number](int64_t progress) {
    job.set_text(prefix + number(progress) + kEscapeToAbort);
  };
}

}  // namespace

editor_tool_result editor_tool_refusal(text_view message) {
  editor_tool_result r;
  r.aborted = true;
  r.message_title = u"Warning!";
  r.message = message;
  r.message_flags = BOX_WARNING;
  return r;
}

editor_tool_result editor_tool_write_failure(long_job& job, text_view target) {
  job.abort();
  editor_tool_result r;
  r.aborted = true;
  r.message_title = u"Error!";
  r.message = cant_write_file_text(target, u"The old file is kept.");
  r.message_flags = kErrorOk;
  return r;
}

editor_tool_result fix_invalid_spaces(list_document& doc, long_job_host& host,
                                    const std::function<text_t(text_view)>& clean,
                                    const std::function<text_t(int64_t, text_view, text_view)>& refusal,
                                    const std::function<text_t(int64_t)>& number) {
  editor_tool_result r;
  long_job job(host, u"Fix Invalid Spaces... <ESC> to abort.", doc.count(), true);
  tick_text(job, u"Processing Wordlist 1/2...", number);
  int64_t changes = 0;
  for (int64_t i = 0; i < doc.count(); ++i) {
    const text_view entry = doc.entries()[static_cast<size_t>(i)];
    const text_t t = clean(entry);
    // A non-empty refusal stops the first pass before any entry is rewritten, ending the job with
    // its text.
    const text_t stop = refusal(i, entry, t);
    if (!stop.empty()) {
      job.end(stop);
      r.aborted = true;
      return r;
    }
    if (t != entry) ++changes;
    if (!job.step(i)) {
      job.abort();
      r.aborted = true;
      return r;
    }
  }
  // With nothing to change the job ends with "OK." and the result is a warning that is neither
  // aborted nor changed.
  if (changes == 0) {
    job.end(u"OK.");
    r.message_title = u"Warning!";
    r.message = u"No spaces to fix found!";
    r.message_flags = BOX_WARNING;
    return r;
  }
  job.set_text(u"Fixing spaces 2/2...0 <ESC> To abort.");
  tick_text(job, u"Fixing spaces 2/2...", number);
  // The result counts come from this pass alone, not from changes.
  const entry_rewrite_result pass = rewrite_entries_in_place(doc, job, clean);
  r.changed = pass.changed > 0;
  r.count = pass.changed;
  if (pass.aborted) {
    job.abort();
    r.aborted = true;
    return r;
  }
  job.end(u"Fixed words:" + number(r.count));
  return r;
}
