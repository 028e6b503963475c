#include "dictionary/dic_parse.h"

#include "common/charset.h"
#include "common/file.h"
#include "common/format.h"
#include "common/text_file_open.h"

namespace {

// A file of the pair opened in the format its declaration gives: ok,
// unknown_charset (with its message) or aborted.
dic_file_result opened_result(const text_file_open& opened, text_view path) {
  switch (opened.status) {
    case text_file_open_status::ok: return dic_file_result();
    case text_file_open_status::unknown_charset: {
      dic_file_result r = dic_file_refusal(dic_file_status::unknown_charset, opened.message, T(LONG_JOB_ABORTED));
      r.failed_path = path;
      return r;
    }
    default: return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
  }
}

}  // namespace

dic_file_result parse_dictionary_formats(std::string_view aff_bytes, text_view aff_path, std::string_view dic_bytes,
                                         text_view dic_path, long_job_host& host, dictionary_formats& out) {
  // Both formats first: a question comes before the entries are read. The
  // .aff is read by its SET line, and so is the .dic (as Hunspell reads
  // them); a byte-order mark of either file wins for that file.
  const text_file_open aff_open = open_text_bytes(aff_bytes, aff_path, charset_declaration::aff_set_line, host);
  if (aff_open.status != text_file_open_status::ok) return opened_result(aff_open, aff_path);
  text_t aff_text = normalise_line_endings(decode_file_bytes(aff_bytes.substr(aff_open.text_start), aff_open.format));
  // Under "FLAG UTF-8" Hunspell reads flags as UTF-8 whatever SET says: a
  // file read in an 8-bit charset gets its flags back as characters.
  const bool utf8_flags = aff_declares_utf8_flags(aff_text);
  auto one_byte_format = [](int format) { return format == FORMAT_ASCII || is_table_charset(format); };
  if (utf8_flags && one_byte_format(aff_open.format)) aff_text = aff_text_with_utf8_flags(aff_text, aff_open.format);

  declared_format dic_declared = aff_open.found;
  dic_declared.looks_utf8 = false;
  dic_declared.invalid_utf8_line = 0;
  if (aff_open.found.by_mark) {
    // The mark decided the .aff; its SET line still declares the .dic.
    const aff_set_line set = find_aff_set_line(aff_text);
    dic_declared = charset_declared_by(set.value, set.line, charset_declaration::aff_set_line);
  } else if (aff_open.format != aff_open.found.format) {
    dic_declared.format = aff_open.format;  // read as UTF-8 against the SET line: the .dic too
  }
  // Its entries are checked for invalid UTF-8 as they are read.
  dic_declared.utf8_checked_while_read = true;
  const text_file_open dic_open = open_text_bytes_declared_by(dic_bytes, dic_path, dic_declared, host);
  if (dic_open.status != text_file_open_status::ok) return opened_result(dic_open, dic_path);

  out.aff_text = std::move(aff_text);
  out.aff_format = aff_open.format;
  out.dic_format = dic_open.format;
  out.dic_text_start = dic_open.text_start;
  out.dic_flags_as_utf8 = utf8_flags && one_byte_format(dic_open.format);
  out.dic_utf8_checked_while_read = dic_open.found.utf8_checked_while_read && dic_open.format == FORMAT_UTF8;
  return dic_file_result();
}

dic_file_result ask_about_invalid_utf8(const dictionary_formats& formats, const dic_entries_record& read,
                                       text_view dic_path, long_job_host& host) {
  if (!formats.dic_utf8_checked_while_read || read.first_invalid_utf8_line == 0) return dic_file_result();
  const text_t question = invalid_utf8_question(dic_path, read.first_invalid_utf8_line, FORMAT_UTF8);
  if (host.message_box(T("Warning!"), question, BOX_WARNING | BOX_YES_NO) == BOX_ANSWER_YES) return dic_file_result();
  return dic_file_refusal(dic_file_status::aborted, text_t(), T(LONG_JOB_ABORTED));
}
