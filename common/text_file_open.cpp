/*
 * Opens a text file for a load, either as a numbered file or as bytes already read whole, and
 * settles the format it is read in. A detector reports what the file declares and what its bytes
 * hold. ask then puts at most one question through the host's message box and returns a
 * text_file_open holding the status and the format as answered. For a numbered file,
 * asked_for_file closes it on any status but ok, and switches its reading format when the answer
 * differs from the detected one. The remaining functions build the texts of those questions and of
 * the unknown-charset message.
 */
#include "common/text_file_open.h"

#include "common/charset.h"

namespace {


// The questions of what was found; the format as answered.
text_file_open ask(text_view path, const declared_format& found, bool read_ok, long_job_host& host) {
  // The checks run in a fixed order: read failure, unknown charset, then exactly one of the mark,
  // UTF-8 or invalid-UTF-8 questions. Only the first case that applies is asked, so a file never
  // meets two questions.
  text_file_open r;
  r.found = found;
  r.format = found.format;
  // Sets the status on r and returns it, so every early exit keeps what was found and the format
  // reached so far.
  auto stop = [&](text_file_open_status status) {
    r.status = status;
    return r;
  };
  if (!read_ok) return stop(text_file_open_status::read_failed);
  if (found.unknown) {
    // An unknown charset asks nothing: the message is kept for the caller's error box and the load
    // stops.
    r.message = unknown_charset_message(path, found.name, found.name_line);
    return stop(text_file_open_status::unknown_charset);
  }
  // A mark contradicted by its bytes: Yes switches to the fallback reading, No keeps the mark's
  // format, and Cancel or a box closed without an answer declines.
  if (found.mark_mismatch_line > 0) {
    const int answer = host.message_box(T("Warning!"), mark_contradicted_question(path, found), BOX_WARNING | BOX_YES_NO_CANCEL);
    if (answer == BOX_ANSWER_YES) {
      r.format = found.mark_fallback_format;
    } else if (answer != BOX_ANSWER_NO) {
      return stop(text_file_open_status::declined);
    }
  } else if (found.looks_utf8) {
    const int answer = host.message_box(T("Warning!"), declaration_contradicted_question(path, found), BOX_WARNING | BOX_YES_NO_CANCEL);
    if (answer == BOX_ANSWER_NO) {
      r.format = FORMAT_UTF8;
    } else if (answer != BOX_ANSWER_YES) {
      return stop(text_file_open_status::declined);
    }
  } else if (found.invalid_utf8_line > 0) {
    if (host.message_box(T("Warning!"), invalid_utf8_question(path, found.invalid_utf8_line, found.format),
                         BOX_WARNING | BOX_YES_NO) != BOX_ANSWER_YES)
      return stop(text_file_open_status::declined);
  }
  return r;
}

// A numbered file closed when it is not to be read, and read as answered.
text_file_open asked_for_file(int n, text_view path, const declared_format& found, long_job_host& host) {
  // file_read_ok(n) becomes read_ok, so a failed read surfaces as read_failed before any question
  // is asked.
  const text_file_open r = ask(path, found, file_read_ok(n), host);
  if (r.status != text_file_open_status::ok) {
    file_close(n);
  } else if (r.format != found.format) {
    // The file is switched only when an answer changed the format, for example to
    // found.mark_fallback_format after Yes to the mark question.
    file_set_format(n, r.format);
  }
  return r;
}

text_file_open failed_open() {
  // Nothing was opened, so there is nothing to close; every other field keeps its default.
  text_file_open r;
  r.status = text_file_open_status::read_failed;
  return r;
}

}  // namespace

text_file_open open_text_file(int n, text_view path, charset_declaration where, long_job_host& host) {
  if (!file_open_read(n, path)) return failed_open();
  return asked_for_file(n, path, file_detect_declared_format(n, where), host);
}

text_file_open open_text_file_declared_by(int n, text_view path, const declared_format& declared,
                                          long_job_host& host) {
  if (!file_open_read(n, path)) return failed_open();
  return asked_for_file(n, path, file_detect_format_as_declared(n, declared), host);
}

namespace {

text_file_open asked_for_bytes(text_view path, const declared_format& found, size_t text_start, long_job_host& host) {
  // read_ok is passed as true because the bytes are already in memory; text_start comes from the
  // detector and marks where the text begins after a mark.
  text_file_open r = ask(path, found, true, host);
  r.text_start = text_start;
  return r;
}

}  // namespace

text_file_open open_text_bytes(std::string_view bytes, text_view path, charset_declaration where,
                               long_job_host& host) {
  size_t text_start = 0;
  const declared_format found = detect_bytes_declared_format(bytes, where, text_start);
  return asked_for_bytes(path, found, text_start, host);
}

text_file_open open_text_bytes_declared_by(std::string_view bytes, text_view path, const declared_format& declared,
                                           long_job_host& host) {
  size_t text_start = 0;
  const declared_format found = detect_bytes_format_as_declared(bytes, declared, text_start);
  return asked_for_bytes(path, found, text_start, host);
}

text_t mark_format_name(int format) {
  switch (format) {
    case FORMAT_UTF8: return u"UTF-8";
    case FORMAT_UTF16LE: return u"UTF-16 (little endian)";
    case FORMAT_UTF16BE: return u"UTF-16 (big endian)";
    case FORMAT_UTF32LE: return u"UTF-32 (little endian)";
    case FORMAT_UTF32BE: return u"UTF-32 (big endian)";
    // Every format without a byte-order mark of its own, ASCII included, gets this one name.
    default: return u"one byte per character";
  }
}

text_t mark_fallback_reading(const declared_format& found) {
  // The reading is named with the fallback's declared flag, so an undeclared ASCII fallback reads
  // "ANSI, one byte per character" and carries no further clause.
  const text_t read_as = read_format_name(found.mark_fallback_format, found.mark_fallback_declared);
  if (!found.mark_fallback_declared) return read_as;
  if (found.mark_fallback_line > 0)
    return read_as + T(", as its line ") + string_from_int(found.mark_fallback_line) + T(" declares");
  if (found.mark_fallback_implied) return read_as + T(", as its reader does where no charset is declared");
  return read_as + T(", the charset declared for it");
}

text_t mark_contradicted_question(text_view path, const declared_format& found) {
  const text_t mark = mark_format_name(found.format);
  return T("Line ") + string_from_int(found.mark_mismatch_line) + T(" of this file is not valid ") + mark +
         T(", although the file starts with the byte-order mark of ") + mark + T(":\n") + text_t(path) +
         T("\n\nYes reads it as ") + mark_fallback_reading(found) + T(".\nNo reads it as ") + mark +
         T(", each invalid part as \uFFFD.\nCancel stops.");
}

text_t read_format_name(int format, bool declared) {
  // Only an undeclared ASCII reading is called ANSI; a format with no charset name falls back to
  // the generic one-byte wording.
  if (format == FORMAT_ASCII && !declared) return T("ANSI, one byte per character");
  const text_t name = charset_name(format);
  return name.empty() ? T("one byte per character") : name;
}

text_t unknown_charset_message(text_view path, text_view name, int64_t line) {
  // The declared name is cut to at most kQuotedTextLimit units with "...", so a long line of junk
  // cannot swell the message.
  return T("Line ") + string_from_int(line) + T(" of this file declares the charset \"") + text_quoted_in_message(name) +
         T("\", which Vocabrix cannot decode:\n") + text_t(path) + T("\n\nThe file was not loaded.");
}

text_t invalid_utf8_question(text_view path, int64_t line, int format) {
  return T("Line ") + string_from_int(line) + T(" of this file is not valid UTF-8:\n") + text_t(path) +
         (format == FORMAT_UTF8 ? T("\n\nIt will be read as UTF-8, each invalid byte as \uFFFD.")
                                : T("\n\nIt will be read as ") + read_format_name(format, false) + T(".")) +
         T("\n\nContinue?");
}

text_t declaration_contradicted_question(text_view path, const declared_format& found) {
  const text_t charset = charset_name(found.format);
  // An empty name means nothing was declared, so the question names the charset the reader assumes
  // rather than a line.
  const text_t declared = found.name.empty()
                              ? T("declares no charset, so its reader takes it as ") + charset
                              : T("declares the charset ") + charset + T(" (line ") + string_from_int(found.name_line) + T(")");
  return T("This file ") + declared + T(", but its bytes are valid UTF-8:\n") + text_t(path) +
         T("\n\nYes reads it as ") + charset + T(", as its reader does.\nNo reads it as UTF-8.\nCancel stops.");
}
