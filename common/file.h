// Numbered files with byte-order marks, line reading and little-endian
// integers; folders, listings and path parts.
//
// Files are addressed by a number the caller chooses (1 for most work, 2 for
// a second file open at the same time, 100 for the line counter). Failures
// are results: 0, -1 or "", never an exception.
#pragma once

#include "common/content_hash.h"
#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Why a file could not be opened for reading.
enum class file_refusal : int {
  none,
  missing,      // no such file (or a link to nothing)
  unreadable,   // no permission, or another error of the system
  not_regular,  // a folder, a FIFO, a device or a socket: never read
  too_large,    // larger than file_size_cap()
};
// A file opened for reading: the descriptor (close-on-exec, blocking reads)
// and the size fstat gave at the opening, which is all a load reads; fd -1
// with the refusal when it was not opened.
struct file_for_reading {
  int fd = -1;
  int64_t size = 0;
  file_refusal refusal = file_refusal::none;
};
// The one way a file is opened for reading. The opening never waits: a FIFO
// without a writer, a device or a folder is refused at once, unread; a link
// to a regular file is followed. A file larger than file_size_cap() is
// refused before anything is read. The caller closes fd.
file_for_reading open_file_for_reading(text_view path);
// A file read whole for a parser over its bytes: opened as
// open_file_for_reading opens it and read up to the size it had then. False
// when it was refused (file_read_failure_text says why) or a read failed.
struct file_bytes {
  std::unique_ptr<char[]> data;  // not zero-filled first: every byte is read
  size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};
bool read_file_bytes(text_view path, file_bytes& bytes);
// The same into memory of the caller's: place(size) returns room for the
// size the file has when opened; size then receives the bytes read.
bool read_file_bytes_into(text_view path, const std::function<char*(size_t)>& place, size_t& size);
// The largest file a load takes: a quarter of the memory this program may
// use (the machine's, or less under a memory limit), since a loaded text
// takes two bytes a character and a load holds a working copy beside it.
int64_t file_size_cap();
// Replaces the machine's cap (tests); 0 puts it back.
void file_set_size_cap(int64_t bytes);
// The refusal of the last opening of path for reading (none when it was
// opened, or when another path was opened since).
file_refusal file_last_refusal(text_view path);
// Openings for reading so far, and the path of the last one (the file a
// command was reading when it ran out of memory).
uint64_t file_openings_for_reading();
text_t file_last_opened_for_reading();
// The message of a load that could not read path: "Can't read the file:" and
// the path, and why when the opening refused it (not a regular file, too
// large) or would refuse it.
text_t file_read_failure_text(text_view path);
// Just the why of it ("" when the opening did not refuse path).
text_t file_read_failure_reason(text_view path);
// Why the opening refused a file, as a sentence ("" for none, missing and
// unreadable, which the loads' own messages say).
text_t file_refusal_reason(file_refusal why, int64_t size = 0);
// What opening path for reading would meet, found without opening it; size
// (when given) receives the size of what is there.
file_refusal file_refusal_by_path(text_view path, int64_t* size = nullptr);
// True when the opening would refuse path without reading it (not a regular
// file, too large): the check of a load before its questions, which then
// fails with file_read_failure_text.
bool file_refused_unread(text_view path);

// Text formats of files.
enum file_format : int {
  FORMAT_UTF8 = 2,
  FORMAT_UTF16BE = 4,
  FORMAT_UTF32LE = 5,
  FORMAT_UTF32BE = 6,
  FORMAT_ASCII = 24,  // one byte per unit
  FORMAT_UTF16LE = 25,
  // The 8-bit charsets a file can declare besides ISO8859-1 (FORMAT_ASCII),
  // each read one byte per unit through its table (common/charset.h).
  FORMAT_ISO8859_2 = 32,
  FORMAT_ISO8859_3,
  FORMAT_ISO8859_4,
  FORMAT_ISO8859_5,
  FORMAT_ISO8859_6,
  FORMAT_ISO8859_7,
  FORMAT_ISO8859_8,
  FORMAT_ISO8859_9,
  FORMAT_ISO8859_10,
  FORMAT_ISO8859_13,
  FORMAT_ISO8859_14,
  FORMAT_ISO8859_15,
  FORMAT_KOI8_R,
  FORMAT_KOI8_U,
  FORMAT_CP1251,
  FORMAT_TIS620,
};
// Flag of file_read_line: the whole rest of the file, as UTF-8, unsplit.
constexpr int FILE_READ_REST = 0x10000;

// Opens a file for a load: see open_file_for_reading. The numbered file
// reads at most the size the file had when it was opened.
int file_open_read(int n, text_view path);
int file_open_read_write(int n, text_view path);
int file_create(int n, text_view path);
void file_close(int n);  // -1: every file

// Reads a byte-order mark and returns its format, leaving the position after
// it; without a mark returns 24 and leaves the position at 0.
int file_read_bom(int n);
// The format a load reads the file in, which becomes the file's default:
// the mark's, with FF FE 00 00 taken as UTF-32LE; without a mark 2 when the
// bytes are valid UTF-8 and 24 when they hold no well-formed multi-byte
// sequence. Bytes that are both (a UTF-8 file with a few bad bytes, or a
// one-byte file with a few accidental sequences) are read as the larger part
// suggests, and file_mixed_utf8_line names where. A read error is kept for
// file_read_ok. Leaves the position after the mark.
int file_detect_format(int n);
// After file_detect_format: the 1-based line of the first byte that is not
// valid UTF-8 in a file that also holds well-formed multi-byte UTF-8; 0 for
// any other file.
int64_t file_mixed_utf8_line(int n);
// After file_detect_format of a file with a byte-order mark: the 1-based line
// of the first bytes that are not valid in the mark's encoding (invalid
// UTF-8 under a UTF-8 mark; a lone surrogate, a value that is no code point
// or a last unit cut short under a UTF-16 or UTF-32 mark); 0 for any other.
int64_t file_mark_mismatch_line(int n);

// Where a file names the charset its reader decodes it by.
enum class charset_declaration : int {
  none,          // nothing: file_detect_format (word lists, block lists)
  aff_set_line,  // a .aff, and its .dic by the same line: the first SET line;
                 // a .aff without one is ISO8859-1, as Hunspell assumes
  first_line,    // a pattern file or a thesaurus .dat: its first line, unless
                 // that is empty, a comment or a keyword line (then: none)
};
// What file_detect_declared_format found.
struct declared_format {
  int format = FORMAT_UTF8;  // the format the file is read in from now on
  bool by_mark = false;      // a byte-order mark decided, whatever is declared
  bool declared = false;     // format is the declaration's (or a .aff's implied ISO8859-1)
  text_t name;               // the declared name as written ("" when none)
  int64_t name_line = 0;     // the line that names it
  bool unknown = false;      // a name the program cannot decode: nothing may be read
  bool looks_utf8 = false;   // valid multi-byte UTF-8 under an 8-bit declaration
  int64_t invalid_utf8_line = 0;  // read as UTF-8, yet this line is not valid UTF-8
  // Read by its mark, yet this line is not valid in the mark's encoding; the
  // file then reads as mark_fallback_format instead when the user agrees:
  // its declaration's charset, or one byte per unit where it declares none.
  // The declaration is looked for in the bytes as they read without the mark.
  int64_t mark_mismatch_line = 0;
  int mark_fallback_format = FORMAT_ASCII;
  bool mark_fallback_declared = false;
  // Where the fallback's declaration stands: the line of this file that
  // names it (0: none); implied when nothing names it and the reader's
  // default decides (a .aff, or the .dic of one, without a SET line). A
  // declared fallback with neither comes from the file that declares this
  // one's charset.
  int64_t mark_fallback_line = 0;
  bool mark_fallback_implied = false;
  // Given to the detection: a text read as declared UTF-8 (no mark) is not
  // surveyed first, since its reader finds its first invalid sequence as it
  // decodes (common/line_reader.h) and its caller asks about that line.
  bool utf8_checked_while_read = false;
};
// Opens the way a load reads a file that may declare its charset: a mark
// wins; else the declaration found where the file's kind keeps it; a kind or
// file that declares nothing is read as file_detect_format finds. Leaves the
// position after the mark (at the start without one) and the format as the
// file's default. A read error is kept for file_read_ok.
declared_format file_detect_declared_format(int n, charset_declaration where);
// What a declared name (found on line; "" none) means for a file of the
// kind where: its format, or unknown; a .aff without a SET line is
// ISO8859-1, a first line that names nothing declares nothing.
declared_format charset_declared_by(text_view name, int64_t line, charset_declaration where);
// The same for a file whose charset another file declares (a .dic by its
// .aff's SET line), with declared as found there; a mark of its own wins,
// and a declared that is not declared (its file was read by its mark and
// named nothing) leaves the file to file_detect_format.
declared_format file_detect_format_as_declared(int n, const declared_format& declared);

// The same for a file's bytes read whole (read_file_bytes): text_start gets
// where its text begins, after any byte-order mark.
declared_format detect_bytes_declared_format(std::string_view bytes, charset_declaration where, size_t& text_start);
declared_format detect_bytes_format_as_declared(std::string_view bytes, const declared_format& declared,
                                                size_t& text_start);
// The text of bytes in format, as file_read_line with FILE_READ_REST reads it.
text_t decode_file_bytes(std::string_view bytes, int format);

// Makes format the file's default (a load told to read against the declaration).
void file_set_format(int n, int format);
void file_write_bom(int n, int format);

// One line in the format flags & 0xFF (0 the file's default, 2 UTF-8, 25
// UTF-16LE, 4 UTF-16BE, 5 UTF-32LE, 6 UTF-32BE, 32 to 47 an 8-bit charset
// by its table, any other one byte per unit), up to LF, CR or CR LF (not returned); "" at the end. Invalid UTF-8
// or UTF-32, and a zero unit (a text value cannot hold one), read as U+FFFD.
text_t file_read_line(int n, int flags);
// Every line that remains, each exactly as file_read_line(n, flags) would
// return it, handed to take with the file position after it (the progress of
// a load); stops when take returns false and then returns false. One pass
// over the read buffer, without a lookup of the file per line. The line is
// valid only during the call: a plain ASCII line is widened into one reused
// buffer.
bool file_read_lines(int n, int flags, const std::function<bool(text_view line, int64_t position)>& take);
void file_write_text(int n, text_view s, int format);
void file_write_text_default(int n, text_view s);
void file_write_line(int n, text_view s, int format);
void file_write_int8(int n, int64_t v);
void file_write_int32(int n, int64_t v);
void file_write_int64(int n, int64_t v);
int64_t file_read_int8(int n);
int64_t file_read_int32(int n);
int64_t file_read_int64(int n);
// Flushes and closes; returns false when any write, the flush or the close
// failed.
bool file_close_checked(int n);
// True when no read failed (an I/O error, not the end of the file) since the
// file was opened: a load that ends early can tell a short file from a bad one.
bool file_read_ok(int n);

// A write past the file-size limit (ulimit -f) must fail like any other
// write instead of killing the program: ignores SIGXFSZ. Every writer calls
// it; start-up does too.
void ignore_file_size_signal();

// Safe saving: writes a temporary file in the target's folder (with the old
// file's mode when there is one); commit checks every write, syncs, closes
// and renames it over the target, and on any failure deletes the temporary
// and returns false with the old file intact. Destroying an uncommitted one
// (or discard) deletes its temporary, target untouched.
//
// The temporary has no name until the commit (O_TMPFILE), so a program
// killed while writing leaves nothing behind; it gets one only for the
// rename. Where the file system has no unnamed files it is named
// ".<name>.tmpXXXXXXXX" from the start, and the next save of that file
// removes such names that no running save holds (each save holds a lock on
// its temporary).
class atomic_file {
 public:
  atomic_file() = default;
  ~atomic_file();
  atomic_file(const atomic_file&) = delete;
  atomic_file& operator=(const atomic_file&) = delete;

  // False when the temporary cannot be made (missing or read-only folder,
  // the target is a folder). Usually a link at the target is followed and
  // the file it names replaced, keeping that file's permissions, as editors
  // do; but a link that another user put in a shared sticky folder is not
  // followed (the kernel's rule for such folders): create fails and
  // refused_link names it. A link to nothing is replaced itself, so no file
  // is ever created where it points. With own_file the name itself is
  // replaced (a link there is not followed) and the new file gets the
  // program's own permissions, for files whose content comes from outside
  // (an imported archive).
  bool create(text_view target, bool own_file = false);
  // After a create that failed on such a link: the link ("" otherwise).
  const text_t& refused_link() const { return refused_link_; }
  bool is_open() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  // Writes everything or remembers the failure; false once any write failed.
  bool write(const void* data, size_t size);
  // Writers that fill a buffer: writes and empties it once it holds at least
  // at_least bytes (every byte with 0). False once any write failed.
  bool write_buffer(std::string& buffer, size_t at_least = 0);
  // Bytes written so far, and their hash.
  int64_t written() const { return written_; }
  const content_hash& written_hash() const { return hash_; }
  void set_failed() { failed_ = true; }
  // Renames over the target; false (temporary deleted) after any failure.
  bool commit();
  // After a commit that returned true: false when the folder could not be
  // synced after the rename, so the new file is in place but may not
  // survive a crash of the system.
  bool folder_synced() const { return folder_synced_; }
  void discard();
  // The file being replaced ("" when none is open).
  const std::string& target() const { return target_; }

 private:
  friend class file_pair_commit;
  bool finish();  // checks and syncs, and names the temporary; the file stays open
  bool rename_over_target();
  int fd_ = -1;
  bool failed_ = false;
  bool folder_synced_ = true;
  bool untracked_ = false;  // a file of the saving itself: no injected faults
  int64_t written_ = 0;
  int64_t writeback_from_ = 0;  // bytes before it are already on their way to the disk
  content_hash hash_;
  std::string temporary_;       // "" while the temporary has no name
  std::string target_;
  text_t refused_link_;
};

// A save's bytes made in place through a pointer, for an atomic_file: room
// gives where at least that many bytes may be written, advance takes the
// end of what was written. The buffer goes to the file each time it holds
// 64 KiB, with no zero-filling resize on the way.
class atomic_file_writer {
 public:
  explicit atomic_file_writer(atomic_file& out) : out_(out) {}
  char* room(size_t bytes) {
    if (static_cast<size_t>(end_ - next_) < bytes) [[unlikely]] make_room(bytes);
    return next_;
  }
  // False once a write to the file failed.
  bool advance(char* end) {
    next_ = end;
    return static_cast<size_t>(next_ - buffer_.get()) < kSend || send();
  }
  bool append(std::string_view bytes);
  // Sends what the buffer holds; false once a write failed.
  bool send();
  // Bytes written through the writer so far (sent or not).
  int64_t position() const { return out_.written() + (next_ - buffer_.get()); }

 private:
  static constexpr size_t kSend = size_t{1} << 16;
  void make_room(size_t bytes);

  atomic_file& out_;
  std::unique_ptr<char[]> buffer_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  bool ok_ = true;
};

// The whole file in one go through atomic_file: false when it could not be
// made, written or renamed (the old file then stays). With folder_synced,
// a true result also tells whether the folder was synced after the rename.
// Whether the regular file at path holds exactly these bytes (false when it
// cannot be read): a save that would write the same bytes leaves it alone.
bool file_holds_bytes(text_view path, std::string_view bytes);
bool write_file_atomically(text_view path, std::string_view bytes);
bool write_file_atomically(text_view path, std::string_view bytes, bool* folder_synced);
// The sentence that ends a message about a file that was written but whose
// folder could not be synced afterwards.
text_t folder_not_synced_text(text_view path);
// Appends s as UTF-8 and a line feed, as file_write_line(n, s, FORMAT_UTF8)
// writes it.
void append_utf8_line(std::string& out, text_view s);
// Appends v as `bytes` little-endian bytes, as file_write_int32 (4) and
// file_write_int64 (8) write it.
void append_little_endian(std::string& out, int64_t v, int bytes);
// The UTF-8 byte-order mark, for writers that fill a byte buffer.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// Test seam: after `after` more successful calls of the operation, the next
// `times` calls fail as if the system refused them (reads: an I/O error;
// unnamed: the file system has no unnamed files; sync: a folder's sync).
// lock: a file system that takes no locks (flock fails with ENOLCK) beside a pair.
enum class file_fault : int { read, rename, link, remove, unnamed, sync, lock, count };
void file_inject_fault(file_fault op, int after = 0, int times = 1);
void file_clear_faults();
// Test seam: called at each point of a commit, so that a test can stop the
// program there (a child process killed at a known point).
enum class commit_point : int {
  temporaries_complete,  // both (or the one) temporaries synced and named
  journal_unnamed,       // a pair: the journal whole, not yet under its name
  backup_unnamed,        // a pair: the backup copied whole, not yet under its name (no hard links)
  journal_written,       // a pair: journal and backup in place, nothing replaced
  first_replaced,        // a pair: between the two renames
  second_replaced,       // a pair: both renamed, journal and backup not yet gone
};
void file_set_commit_hook(std::function<void(commit_point)> hook);

int64_t file_length(int n);
int64_t file_position(int n);
int file_at_end(int n);
int file_is_open(int n);

int64_t file_size_by_path(text_view path);  // -1 missing, -2 a folder
// True when both paths are the same text or name the same existing file
// (through links too).
bool file_same_by_path(text_view a, text_view b);
int file_delete(text_view path);
int dir_create(text_view path);  // mode 0700; 0 when it fails or exists

int dir_open_listing(int n, text_view directory, text_view wildcard);
int dir_next_entry(int n);
text_t dir_entry_name(int n);
int dir_entry_type(int n);      // 1 file, 2 directory
int64_t dir_entry_size(int n);  // -2 for a directory
void dir_close_listing(int n);

text_t program_executable_path();
text_t dir_current();    // with a trailing "/"
text_t dir_temporary();  // "/tmp/"
text_t path_file_name(text_view path);
text_t path_directory(text_view path);
