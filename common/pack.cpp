/*
 * Keeps archives in a process-wide map from number to slot; a slot either writes a ZIP through
 * libarchive into an atomic_file, or remembers what to read (a path or a copy of the bytes). No
 * reader stays open: every listing and extraction opens a fresh libarchive reader over the slot
 * and walks from the first entry. Writing goes pack_create, then pack_add_file per entry, then
 * pack_close, which writes the directory and commits the temporary file only when every step
 * succeeded. Every public call runs under a UTF-8 locale for the calling thread.
 */
#include "common/pack.h"

#include "common/file.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Size of every read and write buffer, and the most source_read hands libarchive at once.
constexpr size_t CHUNK = 64 * 1024;

// libarchive converts entry names through the locale's character set; in a
// non-UTF-8 locale (such as "C") a non-ASCII name would be lost. Entry
// names are always UTF-8 here, so archive work runs under a UTF-8 locale.
class utf8_locale_scope {
 public:
  utf8_locale_scope() {
    // Static, so the locale is made once and shared by every scope; when it cannot be made
    // previous_ stays null and the thread's locale is left alone.
    static locale_t utf8 = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // uselocale changes only the calling thread's locale and returns the one before, which the
    // destructor puts back.
    if (utf8) previous_ = ::uselocale(utf8);
  }
  ~utf8_locale_scope() {
    if (previous_) ::uselocale(previous_);
  }
  utf8_locale_scope(const utf8_locale_scope&) = delete;
  utf8_locale_scope& operator=(const utf8_locale_scope&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

struct pack_slot {
  bool writing = false;
  std::string path;              // archive being read
  std::string bytes;             // or its bytes, when it was opened over them
  bool in_memory = false;
  struct archive* writer = nullptr;
  atomic_file out;               // archive being written
  // Goes false on any failed add, so pack_close discards the archive instead of committing it.
  bool ok = true;

  pack_slot() = default;
  pack_slot(const pack_slot&) = delete;
  pack_slot& operator=(const pack_slot&) = delete;
  ~pack_slot() {
    if (writer) archive_write_free(writer);  // an unfinished archive: out discards it
  }
};

// A function-local static, so the map exists on first use whatever the order of static
// initialization.
std::unordered_map<int, std::unique_ptr<pack_slot>>& packs() {
  static std::unordered_map<int, std::unique_ptr<pack_slot>> all;
  return all;
}

pack_slot* find_pack(int n) {
  auto it = packs().find(n);
  return it == packs().end() ? nullptr : it->second.get();
}

// Returning -1 on a failed write of the atomic_file makes libarchive fail the write in progress;
// returning size tells it every byte was taken.
la_ssize_t write_callback(struct archive*, void* data, const void* buffer, size_t size) {
  auto* slot = static_cast<pack_slot*>(data);
  if (!slot->out.write(buffer, size)) return -1;
  return static_cast<la_ssize_t>(size);
}

// Nothing to close here: pack_close commits or discards the atomic_file itself.
int close_callback(struct archive*, void*) { return ARCHIVE_OK; }

// An archive read from a file opened as every load opens one (never waiting
// on a FIFO), up to the size it had then.
struct archive_source {
  int fd = -1;
  int64_t size = 0;
  int64_t offset = 0;
  std::vector<char> buffer = std::vector<char>(CHUNK);
  ~archive_source() {
    if (fd >= 0) ::close(fd);
  }
};

la_ssize_t source_read(struct archive*, void* data, const void** block) {
  auto* source = static_cast<archive_source*>(data);
  // Reads stop at the size recorded at open, so growth afterwards is never seen. Example: size
  // 100000 at offset 65536 gives want 34464; at the end want is 0 and 0 signals end of data.
  const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(CHUNK), source->size - source->offset));
  *block = source->buffer.data();
  for (;;) {
    // pread leaves the descriptor's own position alone, so offset is the only read position and
    // seek and skip just move it.
    const ssize_t got = want == 0 ? 0 : ::pread(source->fd, source->buffer.data(), want, source->offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    source->offset += got;
    return got;
  }
}

la_int64_t source_seek(struct archive*, void* data, la_int64_t offset, int whence) {
  auto* source = static_cast<archive_source*>(data);
  // SEEK_SET counts from 0, SEEK_CUR from the current offset, anything else from the recorded
  // size.
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->offset : source->size;
  const int64_t to = base + offset;
  if (to < 0) return ARCHIVE_FATAL;
  // A seek past the end stops at size; the new offset is returned as libarchive expects.
  source->offset = std::min(to, source->size);
  return source->offset;
}

la_int64_t source_skip(struct archive*, void* data, la_int64_t request) {
  auto* source = static_cast<archive_source*>(data);
  // Skips only what is left and reports the bytes actually skipped; a negative request skips 0.
  // Example: size 1000, offset 900, request 500 skips 100.
  const int64_t step = std::clamp<int64_t>(request, 0, source->size - source->offset);
  source->offset += step;
  return step;
}

// The archive first, then its source: the archive may still read while it is freed.
struct reader {
  std::unique_ptr<archive_source> source;
  struct archive* a = nullptr;
  reader() = default;
  reader(const reader&) = delete;
  reader& operator=(const reader&) = delete;
  ~reader() {
    if (a) archive_read_free(a);
  }
  struct archive* get() const { return a; }
};
using reader_ptr = std::unique_ptr<reader>;

// A ZIP reader over the file at path, or over bytes when memory is given.
reader_ptr open_reader(const std::string& path, const std::string* memory = nullptr) {
  auto r = std::make_unique<reader>();
  r->a = archive_read_new();
  if (!r->a) return nullptr;
  archive_read_support_format_zip(r->a);
  // Header names are taken as UTF-8, matching how pack_create writes them.
  archive_read_set_options(r->a, "zip:hdrcharset=UTF-8");
  if (memory) {
    // The reader points into the slot's bytes, so the slot must outlive it.
    if (archive_read_open_memory(r->a, memory->data(), memory->size()) != ARCHIVE_OK) return nullptr;
    return r;
  }
  r->source = std::make_unique<archive_source>();
  const file_for_reading opened = open_file_for_reading(from_utf8(path));
  if (opened.fd < 0) return nullptr;
  r->source->fd = opened.fd;
  r->source->size = opened.size;
  // The callbacks get the source the reader owns; it outlives the archive because the reader frees
  // the archive first.
  archive_read_set_callback_data(r->a, r->source.get());
  archive_read_set_read_callback(r->a, source_read);
  archive_read_set_seek_callback(r->a, source_seek);
  archive_read_set_skip_callback(r->a, source_skip);
  if (archive_read_open1(r->a) != ARCHIVE_OK) return nullptr;
  return r;
}

reader_ptr open_reader(const pack_slot& slot) {
  return open_reader(slot.path, slot.in_memory ? &slot.bytes : nullptr);
}

}  // namespace

int pack_create(int n, text_view path, int plugin, int level) {
  utf8_locale_scope locale;
  // Closing first means reusing a number finishes whatever was open under it, even when this call
  // then fails.
  pack_close(n);
  // Only plugin 1 (ZIP) is known; any other value returns 0 with n already closed.
  if (plugin != 1) return 0;
  auto slot = std::make_unique<pack_slot>();
  slot->writing = true;
  // From here every early return drops the slot, whose destructor frees the writer.
  if (!slot->out.create(path)) return 0;
  struct archive* a = archive_write_new();
  if (!a) return 0;
  slot->writer = a;
  if (archive_write_set_format_zip(a) != ARCHIVE_OK) return 0;
  // Names are written as UTF-8 and marked so, whatever the locale.
  archive_write_set_options(a, "zip:hdrcharset=UTF-8");
  // Level 0 stores, every other level deflates.
  archive_write_set_options(a, level == 0 ? "zip:compression=store" : "zip:compression=deflate");
  // The last block is padded to 1 byte, so the file ends at the archive's last byte.
  archive_write_set_bytes_in_last_block(a, 1);
  // write_callback gets the slot's address; it stays valid because the unique_ptr, not the slot,
  // is moved into the map.
  if (archive_write_open(a, slot.get(), nullptr, write_callback, close_callback) != ARCHIVE_OK) return 0;
  packs()[n] = std::move(slot);
  return 1;
}

int pack_add_file(int n, text_view source_path, text_view entry_name) {
  utf8_locale_scope locale;
  pack_slot* slot = find_pack(n);
  // Only a slot from pack_create with its writer still open takes entries; an empty name is
  // refused.
  if (!slot || !slot->writing || !slot->writer || entry_name.empty()) return 0;
  const int fd = open_file_for_reading(source_path).fd;
  if (fd < 0) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return 0;
  }
  struct archive_entry* entry = archive_entry_new();
  std::string name = to_utf8(entry_name);
  archive_entry_set_pathname_utf8(entry, name.c_str());
  archive_entry_set_filetype(entry, AE_IFREG);
  // Only the permission bits are kept; the type is set by AE_IFREG.
  archive_entry_set_perm(entry, st.st_mode & 0777);
  // The header gets the fstat size before any data; written is checked against it afterwards.
  archive_entry_set_size(entry, st.st_size);
  archive_entry_set_mtime(entry, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  bool ok = archive_write_header(slot->writer, entry) == ARCHIVE_OK;
  archive_entry_free(entry);
  int64_t written = 0;
  std::vector<char> buffer(CHUNK);
  while (ok) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    la_ssize_t put = archive_write_data(slot->writer, buffer.data(), static_cast<size_t>(got));
    // A short write marks failure; the loop then ends at the next ok check.
    if (put != got) ok = false;
    written += got;
  }
  ::close(fd);
  // The entry is finished even after a failure, so the writer moves past it.
  if (archive_write_finish_entry(slot->writer) != ARCHIVE_OK) ok = false;
  // A file that grew or shrank while it was read is not the file as it was.
  if (written != st.st_size) ok = false;
  // One failed entry spoils the whole archive: pack_close will discard it.
  if (!ok) slot->ok = false;
  return ok ? 1 : 0;
}

namespace {

int open_slot(int n, std::unique_ptr<pack_slot> slot) {
  reader_ptr a = open_reader(*slot);
  if (!a) return 0;
  // The first header shows whether it is a ZIP archive at all; an empty
  // archive (no entries) is still one.
  struct archive_entry* entry = nullptr;
  int rc = archive_read_next_header(a->get(), &entry);
  // A warning counts as readable, and EOF at the first header is an empty but valid archive.
  if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN && rc != ARCHIVE_EOF) return 0;
  // The reader is dropped at once; later calls open their own.
  a.reset();
  packs()[n] = std::move(slot);
  return 1;
}

}  // namespace

int pack_open(int n, text_view path, int plugin) {
  utf8_locale_scope locale;
  pack_close(n);
  if (plugin != 1) return 0;
  auto slot = std::make_unique<pack_slot>();
  slot->path = to_utf8(path);
  return open_slot(n, std::move(slot));
}

int pack_open_bytes(int n, std::string_view bytes) {
  utf8_locale_scope locale;
  pack_close(n);
  auto slot = std::make_unique<pack_slot>();
  // A copy, so the caller's buffer may go away while the archive is open.
  slot->bytes = std::string(bytes);
  slot->in_memory = true;
  return open_slot(n, std::move(slot));
}

pack_listing pack_list_entries(int n, std::vector<text_t>& names, const pack_entry_limit& limit) {
  utf8_locale_scope locale;
  names.clear();
  pack_slot* slot = find_pack(n);
  // A missing slot or one being written is reported as damaged.
  if (!slot || slot->writing) return pack_listing::damaged;
  reader_ptr a = open_reader(*slot);
  if (!a) return pack_listing::damaged;
  struct archive_entry* entry = nullptr;
  std::vector<char> buffer(CHUNK);
  for (;;) {
    int rc = archive_read_next_header(a->get(), &entry);
    if (rc == ARCHIVE_EOF) return pack_listing::whole;
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) return pack_listing::damaged;
    const char* name = archive_entry_pathname_utf8(entry);
    // Falls back to the name in the archive's own encoding when no UTF-8 form is given.
    if (!name) name = archive_entry_pathname(entry);
    names.push_back(from_utf8(name ? name : ""));
    const int64_t most = limit ? limit(names.back()) : -1;
    // A link or a folder under a wanted name is no file to extract.
    if (limit && (most < 0 || archive_entry_filetype(entry) != AE_IFREG)) return pack_listing::unwanted;
    const bool size_set = archive_entry_size_is_set(entry);
    // A header that already claims too much is refused before any data is read.
    if (limit && size_set && archive_entry_size(entry) > most) return pack_listing::too_large;
    // Reading the data through checks its checksum and its length.
    int64_t got_total = 0;
    for (;;) {
      la_ssize_t got = archive_read_data(a->get(), buffer.data(), buffer.size());
      if (got < 0) return pack_listing::damaged;
      if (got == 0) break;
      got_total += got;
      // Example: most 1000 and no size in the header; the first 65536-byte chunk makes got_total
      // exceed 1000, so too_large.
      if (limit && got_total > most) return pack_listing::too_large;
    }
    // Data of another length than the header states is damage, with or without a limit.
    if (size_set && archive_entry_size(entry) != got_total) return pack_listing::damaged;
  }
}

int64_t pack_extract_file(int n, text_view destination, text_view entry_name, int64_t max_bytes, int flags) {
  utf8_locale_scope locale;
  pack_slot* slot = find_pack(n);
  if (!slot || slot->writing) return -1;
  // Entries are looked up from the start each time: a stream cannot go back.
  reader_ptr a = open_reader(*slot);
  if (!a) return -1;
  std::string wanted = to_utf8(entry_name);
  struct archive_entry* entry = nullptr;
  for (;;) {
    int rc = archive_read_next_header(a->get(), &entry);
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) return -1;
    const char* name = archive_entry_pathname_utf8(entry);
    if (!name) name = archive_entry_pathname(entry);
    // The first regular file with exactly that name wins; when none matches, reading ends with
    // EOF, which returns -1.
    if (name && wanted == name && archive_entry_filetype(entry) == AE_IFREG) break;
  }
  const bool limited = max_bytes >= 0;
  // Checked before the destination is created, so an oversized entry leaves no file.
  if (limited && archive_entry_size_is_set(entry) && archive_entry_size(entry) > max_bytes) return -1;
  const bool own_file = (flags & PACK_EXTRACT_OWN_FILE) != 0;
  atomic_file out;
  if (!out.create(destination, own_file)) return -1;
  int64_t written = 0;
  std::vector<char> buffer(CHUNK);
  for (;;) {
    la_ssize_t got = archive_read_data(a->get(), buffer.data(), buffer.size());
    if (got < 0) return -1;  // out deletes the partial file
    if (got == 0) break;
    written += got;
    // The header may have understated the size.
    if (limited && written > max_bytes) return -1;
    if (!out.write(buffer.data(), static_cast<size_t>(got))) return -1;
  }
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) != written) return -1;
  // Example: entry permissions 0444 become 0644; an entry with no permission bits keeps the file's
  // default mode.
  if (!own_file && (archive_entry_perm(entry) & 0777) != 0) {
    // The owner keeps read and write so the program can rewrite its file.
    ::fchmod(out.descriptor(), (archive_entry_perm(entry) & 0777) | 0600);
  }
  if (archive_entry_mtime_is_set(entry)) {
    // UTIME_OMIT leaves the access time as it is; only the modification time takes the entry's.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = archive_entry_mtime(entry);
    times[1].tv_nsec = archive_entry_mtime_nsec(entry);
    ::futimens(out.descriptor(), times);
  }
  // Every earlier return leaves out uncommitted; only here does the destination appear.
  if (!out.commit()) return -1;
  return written;
}

int pack_close(int n) {
  // Numbers are gathered first because closing erases from the map being walked; with nothing open
  // the result is 0.
  if (n == -1) {
    std::vector<int> open;
    for (const auto& [k, slot] : packs()) open.push_back(k);
    int ok = open.empty() ? 0 : 1;
    for (int k : open)
      if (!pack_close(k)) ok = 0;
    return ok;
  }
  utf8_locale_scope locale;
  auto it = packs().find(n);
  if (it == packs().end()) return 0;
  // The slot leaves the map before it is finished, so the number is free whatever the result.
  std::unique_ptr<pack_slot> slot = std::move(it->second);
  packs().erase(it);
  // A reading slot has nothing to finish and always gives 1.
  if (!slot->writing) return 1;
  bool ok = slot->ok && slot->writer;
  if (slot->writer) {
    // Closing writes the archive's directory; a failure here also discards the file.
    if (archive_write_close(slot->writer) != ARCHIVE_OK) ok = false;
    archive_write_free(slot->writer);
    slot->writer = nullptr;
  }
  if (!ok) {
    slot->out.discard();
    return 0;
  }
  return slot->out.commit() ? 1 : 0;
}
