/*
 * Maps the result of open_text_bytes on the .dat's bytes to a thesaurus result. ok copies the
 * format and the offset past any byte-order mark into out. unknown_charset becomes an error box
 * naming the file, and any other status counts as aborted. Both failures carry the aborted status
 * text.
 */
#include "editors/thesaurus/thesaurus_parse.h"

#include "common/text_file_open.h"

thesaurus_file_result parse_thesaurus_format(std::string_view dat_bytes, text_view dat_path, long_job_host& host,
                                             thesaurus_dat_format& out) {
  // Read in the encoding its first line names, as libmythes reads it.
  const text_file_open opened = open_text_bytes(dat_bytes, dat_path, charset_declaration::first_line, host);
  thesaurus_file_result r;
  switch (opened.status) {
    case text_file_open_status::ok:
      out.format = opened.format;
      out.text_start = opened.text_start;
      return r;
    case text_file_open_status::unknown_charset:
      r.status = thesaurus_file_status::unknown_charset;
      r.title = T("Error!");
      r.message = opened.message;
      r.failed_path = dat_path;
      break;
    default: r.status = thesaurus_file_status::aborted; break;
  }
  r.status_text = T(LONG_JOB_ABORTED);
  return r;
}
