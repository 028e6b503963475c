/*
 * Implements the block-and-span list: entry text goes into one growing unit block, and each entry
 * is a 64-bit span packing its start and its length, with a long entry's length held in two units
 * before its text. Appends go through store and store_space or the header's inline fast paths, and
 * always reserve the span slot before writing text so the two stay in step. Rewrites and removals
 * add the units they abandon to garbage_. compact_if_sparse rebuilds the list through the copy
 * constructor, which copies only live text in entry order, once that garbage is large. The same
 * copy-and-swap pattern backs assignment and clear.
 */
#include "common/entry_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Below this much text left behind, a compaction would cost more than it frees.
constexpr size_t kGarbageFloor = size_t{1} << 16;

}  // namespace

// Sums the units first so the block and the spans are each allocated once.
entry_list::entry_list(const std::vector<text_t>& entries) {
  size_t units = 0;
  for (const text_t& e : entries) units += e.size();
  reserve(entries.size(), units);
  for (const text_t& e : entries) push_back(e);
}

// No reservation here: the block and spans grow by doubling as entries come.
entry_list::entry_list(std::initializer_list<text_view> entries) {
  for (text_view e : entries) push_back(e);
}

entry_list::entry_list(const entry_list& other) {
  // Reserves exactly the live units, block size minus garbage_. This includes the two length units
  // of each live long entry, since those become garbage only when their entry goes.
  reserve(other.size(), other.text_.size() - other.garbage_);
  for (text_view e : other) push_back(e);
}

entry_list& entry_list::operator=(const entry_list& other) {
  if (this != &other) {
    // Copy first, then swap, so a throwing copy leaves this list unchanged; the old contents die
    // with copy.
    entry_list copy(other);
    swap(copy);
  }
  return *this;
}

std::vector<text_t> entry_list::to_vector() const {
  std::vector<text_t> out;
  out.reserve(size());
  for (text_view e : *this) out.emplace_back(e);
  return out;
}

void entry_list::unit_block::reserve(size_t units) {
  if (units <= capacity_) return;
  if (units > static_cast<size_t>(-1) / sizeof(char16_t)) throw std::length_error("entry list too large");
  auto* grown = static_cast<char16_t*>(large_block_allocate(units * sizeof(char16_t)));
  // Only size_ units are copied, since room past the size is never read before it is written.
  if (size_ > 0) std::memcpy(grown, data_, size_ * sizeof(char16_t));
  // Freed with the same byte count it was allocated with.
  large_block_free(data_, capacity_ * sizeof(char16_t));
  data_ = grown;
  capacity_ = units;
}

void entry_list::reserve(size_t entries, size_t units) {
  // Both counts add to what is already held: room for that many more entries and units, not a
  // total.
  spans_.reserve(spans_.size() + entries);
  text_.reserve(text_.size() + units);
}

char* entry_list::reserve_for_bytes_in_place(size_t bytes) {
  // Allowed only on an unused block, since bytes placed at its top would otherwise lie over live
  // text.
  if (!empty() || text_.size() != 0) throw std::logic_error("bytes decoded in place into a list in use");
  // Two units more for open_space's check: at every step the units written,
  // two and the bytes left fit below the top.
  if (bytes > static_cast<size_t>(-1) / 4) throw std::length_error("entry list too large");
  // One unit per byte plus the margin. Example: for 1000 bytes, an empty block of 1034 units (2068
  // bytes) gets the bytes in its last 1000 bytes, starting 1068 bytes in.
  text_.reserve(bytes + 2 + kInPlaceStoreUnits);
  // With size zero, room() is the whole capacity, so this points bytes before the block's end.
  return reinterpret_cast<char*>(text_.data() + text_.room()) - bytes;
}

void entry_list::release_room() { text_.release_room(); }

// These are the units an entry occupies, and the amount added to garbage_ when it goes. Example:
// length field 5 gives 5; a long entry of 20,000,000 units gives 20,000,002, counting its prefix.
size_t entry_list::stored_units(uint64_t span) const {
  const size_t start = static_cast<size_t>(span >> kLengthBits);
  const size_t length = static_cast<size_t>(span & kLongEntry);
  return length != kLongEntry ? length : long_length(start) + 2;
}

// Extends the block by the text and, for a long entry, its two length units, and returns the
// packed span; where points at the first text unit.
uint64_t entry_list::store_space(size_t units, char16_t*& where) {
  size_t prefix = 0;
  // A length of kLongEntry or more cannot sit in the field, since kLongEntry itself marks a long
  // entry, so the length goes into the prefix.
  if (units >= kLongEntry) {
    // The prefix holds 32 bits in two units.
    if (units > 0xFFFFFFFFu) throw std::length_error("entry too long");
    prefix = 2;
  }
  // start points past the prefix, which is why long_length reads start - 2 and start - 1.
  const size_t start = text_.size() + prefix;
  // The start must fit the 40 bits above the length field.
  if (start + units >= (uint64_t{1} << (64 - kLengthBits))) throw std::length_error("entry list too large");
  where = text_.extend(prefix + units) + prefix;
  if (prefix) {
    where[-2] = static_cast<char16_t>(units & 0xFFFF);
    where[-1] = static_cast<char16_t>(units >> 16);
  }
  // For a long entry the span stores the all-ones marker, not the length.
  return static_cast<uint64_t>(start) << kLengthBits | (prefix ? kLongEntry : units);
}

uint64_t entry_list::store(text_view entry) {
  // The text may be another entry of this list: find it again after growing.
  const char16_t* base = text_.data();
  // Only a non-empty view starting inside the used block counts; its offset survives the
  // reallocation store_space may do, while its pointer would not.
  const bool inside = !entry.empty() && entry.data() >= base && entry.data() < base + text_.size();
  const size_t offset = inside ? static_cast<size_t>(entry.data() - base) : 0;
  char16_t* where = nullptr;
  const uint64_t span = store_space(entry.size(), where);
  // The source is read through the block as it is after any growth.
  const char16_t* from = inside ? text_.data() + offset : entry.data();
  if (!entry.empty()) std::memmove(where, from, entry.size() * sizeof(char16_t));
  return span;
}

// Grows from at least 16 by doubling, so the span push_back that follows does not need to
// allocate.
void entry_list::room_for_one_more() {
  // Before the text is stored, so that a failure leaves no text without its span.
  if (spans_.size() == spans_.capacity()) spans_.reserve(std::max<size_t>(16, 2 * spans_.capacity()));
}

// Order matters: the slot is reserved, the text is stored, and then the push_back fits the
// reserved capacity.
void entry_list::push_back(text_view entry) {
  room_for_one_more();
  spans_.push_back(store(entry));
}

// Fallback of append_space for long entries or when span or block room runs out; store_space grows
// the block and writes a long entry's prefix.
char16_t* entry_list::append_space_slowly(size_t units) {
  room_for_one_more();
  char16_t* where = nullptr;
  spans_.push_back(store_space(units, where));
  return where;
}

// Grows to at least double the text so that repeated opens stay amortized; the caller then writes
// at the top of the text.
void entry_list::open_space_slowly(size_t units) {
  room_for_one_more();
  // Two units more: a long entry's length goes before its text.
  if (units + 2 > text_.room()) text_.reserve(std::max(text_.size() + units + 2, 2 * text_.size()));
}

// open_space left two spare units, so text written at the top moves up two units. store_space then
// extends the block over the prefix and the text, which already lie there, and writes the length.
void entry_list::commit_long_space(size_t units) {
  char16_t* const text = text_.data() + text_.size();
  std::memmove(text + 2, text, units * sizeof(char16_t));
  char16_t* where = nullptr;
  spans_.push_back(store_space(units, where));
}

void entry_list::assign(size_t i, text_view entry) {
  const uint64_t old = spans_[i];
  const size_t start = static_cast<size_t>(old >> kLengthBits);
  const size_t length = static_cast<size_t>(old & kLongEntry);
  // Rewritten in place only when the old entry is short and the new one fits; a long entry always
  // moves, since its span carries the long marker.
  if (length != kLongEntry && entry.size() <= length) {
    // In its own place: the units it no longer needs are left behind.
    if (!entry.empty()) std::memmove(text_.data() + start, entry.data(), entry.size() * sizeof(char16_t));
    spans_[i] = static_cast<uint64_t>(start) << kLengthBits | entry.size();
    // Example: 10 units rewritten as 7 leave 3 units of garbage.
    garbage_ += length - entry.size();
  } else {
    // Read from the old span before spans_[i] is replaced.
    const size_t old_units = stored_units(old);
    // store copes with entry pointing into this same block.
    spans_[i] = store(entry);
    garbage_ += old_units;
  }
  // A compaction here moves every entry's text, so earlier views are no longer valid.
  compact_if_sparse();
}

// The text stays in the block as garbage until a compaction; later spans shift down by one.
void entry_list::erase(size_t i) {
  garbage_ += stored_units(spans_[i]);
  spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(i));
  compact_if_sparse();
}

// New spans are written into a separate vector because every read needs the old order; garbage_
// stays the same since no text moves.
void entry_list::permute(const uint32_t* order, size_t n) {
  std::vector<uint64_t, large_block_allocator<uint64_t>> moved(n);
  for (size_t j = 0; j < n; ++j) moved[j] = spans_[order[j]];
  spans_.swap(moved);
}

void entry_list::clear() {
  entry_list().swap(*this);  // gives the memory back, not only the entries
}

void entry_list::swap(entry_list& other) noexcept {
  text_.swap(other.text_);
  spans_.swap(other.spans_);
  std::swap(garbage_, other.garbage_);
}

// An empty list gives back everything, its garbage included. Otherwise compaction needs garbage
// both above 65,536 units and above half the block. Example: a block of 100,000 units compacts
// once garbage passes 65,536; one of 1,000,000 units only past 500,000.
void entry_list::compact_if_sparse() {
  if (spans_.empty()) {
    clear();
    return;
  }
  if (garbage_ > kGarbageFloor && garbage_ > text_.size() / 2) compact();
}

void entry_list::compact() {
  // The copy holds only live text in entry order; swapping it in zeroes garbage_ and frees the old
  // block.
  entry_list copy(*this);
  swap(copy);
}

// Compares entries as text views one by one; garbage and block layout make no difference.
bool operator==(const entry_list& a, const entry_list& b) { return std::ranges::equal(a, b); }

bool operator==(const entry_list& a, const std::vector<text_t>& b) {
  // The lambda compares each text_t through a text_view.
  return std::ranges::equal(a, b, [](text_view x, text_view y) { return x == y; });
}
