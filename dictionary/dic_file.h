// The dictionary document and its files: a .dic word list with the .aff of
// the same name beside it.
//
// .dic as written: UTF-8 byte-order mark, the entry count followed by what
// followed the count on the loaded file's first line (a comment such as
// " # Produced By ...", kept as it stood) and LF, then each entry with its
// first LF turned into TAB, each followed by LF. As read: in
// the charset the .aff's SET line declares, as Hunspell reads both files (no
// SET line: ISO8859-1), unless the file has a byte-order mark of its own;
// bytes that contradict the declaration ask first (common/text_file_open.h);
// lines end at LF, CR or CR LF; the count line is never checked (what
// follows its leading digits is kept); at least one line after it is read.
// .aff: read whole by its own SET line
// (a mark wins) with its line ends made LF; written with a UTF-8 byte-order
// mark, as the text stands but for a SET line naming another encoding, which
// says UTF-8, and a "SET UTF-8" line put at the top of a .aff that had none
// when the pair holds any letter beyond ASCII.
//
// Loading and saving never leave a half state: a load fills new state and
// replaces the document only when it succeeded; a save writes both files
// beside their targets and replaces them only when every write succeeded.
// Questions and boxes belong to the window functions over this core.
#pragma once

#include "common/list_document.h"
#include "common/text_file_open.h"
#include "common/long_job.h"
#include "common/text.h"
#include "kit/list_commands.h"

#include <cstdint>
#include <functional>

// The .aff beside a .dic: the extension after the last "." of the file name
// replaced by ".aff" (".aff" appended when there is none). One rule for
// loading and saving, so a save writes the files that were loaded.
text_t dictionary_aff_path(text_view dic_path);

enum class dic_file_status : int {
  ok = 0,
  aborted,        // Escape confirmed: nothing changed
  aff_not_found,  // the .aff is missing, empty or a folder
  dic_not_found,
  read_failed,    // a file could not be opened or read
  no_words,       // nothing to save
  aff_empty,
  write_failed,   // a file could not be written: the message says what is on disk
  same_file,      // the .dic and its .aff are one file
  unknown_charset,  // the .aff declares a charset that cannot be decoded
  flags_not_kept,   // a save in UTF-8 would change how a flag reads (FLAG long beyond ASCII)
};

struct dic_file_result {
  dic_file_status status = dic_file_status::ok;
  int64_t aff_size = 0;   // bytes
  int64_t dic_size = 0;
  int64_t entries = 0;
  int64_t elapsed_ms = 0;
  text_t status_text;     // for field 0 of the status bar
  text_t message;         // for a box ("" when none): see dic_file_message_title
  text_t failed_path;     // the file that could not be read or written
  text_t replaced_encoding;  // a save: the encoding a SET line named before it said UTF-8
  bool set_line_added = false;  // a save: the .aff had no SET line and got "SET UTF-8"
  text_t count_line_tail;  // a load: what followed the count on the .dic's first line
  int aff_format = FORMAT_ASCII;  // a load: what the .aff was read in
};

// What follows the count on a .dic's first line, as it stands (separator
// included): "" when the line does not start with a digit, as then it holds
// no count to keep anything after.
text_t dic_count_line_tail(text_view first_line);

// A result of that status, message and status text.
dic_file_result dic_file_refusal(dic_file_status status, text_view message, text_view status_text);

// Title of the box for a result's message: "Error!" or "Warning!".
text_t dic_file_message_title(dic_file_status status);
// "(aff:2.0 kB)+(dic:1.5 MB)": the sizes of the status texts.
text_t dictionary_sizes_text(int64_t aff_size, int64_t dic_size);

// Before anything is asked: the .aff first, then the .dic must have a size
// above 0, and they must be two files. ok, aff_not_found, dic_not_found or
// same_file (with message and status text).
dic_file_result check_dictionary_pair(text_view dic_path);

// The .aff text as a save writes it: every SET line naming an encoding other
// than UTF-8 names UTF-8; replaced gets the first name replaced ("" none).
text_t aff_text_declaring_utf8(text_view aff_text, text_t* replaced = nullptr);
text_t aff_text_declaring_utf8(text_t&& aff_text, text_t* replaced = nullptr);
// The .aff text exactly as a save of doc writes it: line ends LF, SET lines
// naming UTF-8, and "SET UTF-8" put at the top of a text without a SET line
// when the pair holds a letter beyond ASCII (set_line_added tells); a text
// converted from an 8-bit charset in the default FLAG mode whose flags go
// beyond ASCII gets "FLAG UTF-8" after its SET line (flag_line_added), as
// Hunspell reads one-character flags of a UTF-8 file byte by byte otherwise.
text_t aff_text_as_saved(const list_document& doc, text_view aff_text, text_t* replaced = nullptr,
                         bool* set_line_added = nullptr, bool* flag_line_added = nullptr);
// Whether aff_text_as_saved gives aff_text back unchanged whatever the
// document holds: line ends LF, a SET line, and every SET line naming UTF-8
// (most texts, and every text this program saved).
bool aff_text_saved_as_it_is(text_view aff_text);
// The note of a save that put "SET UTF-8" at the top of a .aff without a SET
// line, naming what the .aff was read in: aff_format FORMAT_ASCII
// (ISO8859-1, as Hunspell reads such a file), or what its byte-order mark
// or the user's answer made it (UTF-8, UTF-16, UTF-32).
text_t aff_set_line_added_text(int aff_format);
// Reads the pair under a long job "Loading Dictionary... <ESC> to abort."
// with the .dic's bytes as its progress. A file that is partly valid UTF-8
// is read only when the host's question is answered Yes; a read error fails
// the load, encoding detection included. On success doc gets the entries
// (marks cleared, nothing selected, not changed, history emptied, path set,
// the identities of both files as they were before the read) and aff_text
// the .aff text, and r.count_line_tail holds the rest of the count line;
// otherwise both are left as they were.
// on_tick gets the number of entries read so far. A save of the pair that
// was killed is put right first; then before_read may ask about the files
// (false stops the load); then both files are read as one save's pair.
dic_file_result load_dictionary_pair(text_view dic_path, long_job_host& host, list_document& doc,
                                     text_t& aff_text,
                                     const std::function<void(int64_t)>& on_tick = {},
                                     const std::function<bool()>& before_read = {});

// The refusals before the save target is asked for: no_words, aff_empty,
// flags_not_kept (a "FLAG long" pair read in an 8-bit charset whose flags go
// beyond ASCII: in UTF-8 they would be other flags; the message names each
// of them, the first ten, and where it stands)
// or ok.
dic_file_result check_dictionary_save(const list_document& doc, text_view aff_text);

// Writes the .aff and then the .dic beside dic_target under a long job, and
// replaces both files only when every write succeeded; Escape or a failure
// keeps the old pair (commit_file_pair: even when two steps fail, no old file
// is lost, and the message says where each one is). The .dic's first line is
// the true count followed by count_line_tail. On success the document is
// marked saved to dic_target with the identities of both written files; a
// SET line changed to UTF-8 is told through the host and named in
// replaced_encoding; a SET line added names aff_format, what the .aff was
// read in.
dic_file_result save_dictionary_pair(text_view dic_target, list_document& doc, text_view aff_text,
                                     long_job_host& host, text_view count_line_tail = {},
                                     int aff_format = FORMAT_ASCII);

// The texts of Erase all, Sort and Clone on the dictionary's list (its sort
// finds the word before the flags).
const list_member_texts& dictionary_member_texts();
