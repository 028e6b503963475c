// Sorting of text arrays, of records by one field, and keyed sorts whose key
// (lower-casing, accent folding) is computed once per element. Text order
// compares unsigned UTF-16 units. Elements with equal keys keep their order.
#pragma once

#include "common/entry_list.h"
#include "common/large_block.h"
#include "common/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

// sort_array flags.
constexpr int SORT_ASCENDING = 0;
constexpr int SORT_DESCENDING = 1;
constexpr int SORT_IGNORE_CASE = 2;  // ascending, each unit lower-cased

void sort_array(std::vector<text_t>& a, int flags);
void sort_array(std::vector<int64_t>& a, int flags);
void sort_array(std::vector<int32_t>& a, int flags);

using sort_key_function = std::function<text_t(text_view)>;

// The order of a[first..last] (last -1 = to the end) by key(element):
// result[k] is the index of the element that belongs at first + k. Each key
// is computed once. Use it to move parallel arrays (check states) along.
std::vector<size_t> sorted_order_by_key(const std::vector<text_t>& a, const sort_key_function& key,
                                        bool descending, int64_t first = 0, int64_t last = -1);
// Sorts a[first..last] by key(element), each key computed once.
void sort_by_key(std::vector<text_t>& a, const sort_key_function& key, bool descending, int64_t first = 0,
                 int64_t last = -1);
// The alphabetical sort of the main lists and tools: by fold_accents_lowercase.
void sort_by_folded_key(std::vector<text_t>& a, bool descending, int64_t first = 0, int64_t last = -1);

// An order of a list's entries sorted in 12 bytes an entry: a record per
// entry of its index and a head, eight bytes whose order is that of the
// entries' keys where they differ (equal heads leave it to the keys). The
// records sort by head, and the ties are settled by their sorter.
class head_records {
 public:
  struct record {
    uint32_t head_words[2];  // a uint64_t: unaligned, so the record stays 12 bytes
    uint32_t index;
    uint64_t head() const {
      uint64_t h;
      std::memcpy(&h, head_words, sizeof h);
      return h;
    }
    void set_head(uint64_t h) { std::memcpy(head_words, &h, sizeof h); }
  };
  static_assert(sizeof(record) == 12);

  // Room for `room` entries; more than 2^32 - 1 throws std::length_error
  // (a list that long has no list_entry_order).
  explicit head_records(size_t room);
  head_records(const head_records&) = delete;
  head_records& operator=(const head_records&) = delete;
  ~head_records();
  // Entry index, with its head, takes part in the sort.
  void add(size_t index, uint64_t head);
  // Entry index goes before the sorted ones, in the order of these calls.
  void put_ahead(size_t index);
  record* begin() { return records_; }
  record* end() { return records_ + added_; }
  // The indices put ahead, then those added in their order now; the records
  // are spent and their memory goes back while the order is written.
  list_entry_order take_order();

 private:
  // The added records from the front, those put ahead from the back.
  record* records_ = nullptr;
  size_t room_ = 0;
  size_t added_ = 0;
  size_t ahead_ = 0;
};

// Sorts records by head; equal heads by less(index x, index y), then by index.
template <class Less>
void sort_by_head_then(head_records::record* begin, head_records::record* end, Less less) {
  std::sort(begin, end, [&less](const head_records::record& x, const head_records::record& y) {
    const uint64_t hx = x.head(), hy = y.head();
    if (hx != hy) return hx < hy;
    if (less(x.index, y.index)) return true;
    if (less(y.index, x.index)) return false;
    return x.index < y.index;
  });
}

// Bytes 8 * level to 8 * level + 7 of the folded key of text (as
// folded_sort_order orders it) coded as UTF-8 codes code points, a unit
// below 0x80 in one byte, below 0x800 in two, else three: the first byte in
// the high bits, zeros past the end. UTF-8's bytes compare as the units they
// code, so where two keys' codings first differ, their order is decided.
uint64_t folded_key_bytes(text_view text, bool bar_as_tab, size_t level);

// The alphabetical order of the main lists, by the key
// fold_accents_lowercase(entry), with bar_as_tab its first "|" read as a TAB:
// the order of sorting those keys as texts, equal keys in index order, without
// making them. The head of each entry is the first eight bytes of its coded
// key (eight units of ASCII, four of Greek); each group of records that ties
// on them sorts again by the next eight, and so on a few times, before its
// entries are compared unit by unit from the entry block.
class folded_sort_order {
 public:
  // Room for every entry of `entries`, which must outlive the object and
  // stay unchanged while it sorts (a list too long: std::length_error).
  folded_sort_order(const entry_list& entries, bool bar_as_tab);
  folded_sort_order(entry_list&&, bool) = delete;
  // Entry index takes part in the sort.
  void add(size_t index);
  // Entry index goes before the sorted ones, in the order of these calls.
  void put_ahead(size_t index) { records_.put_ahead(index); }
  // The indices put ahead, then those added, sorted; the keys are spent and
  // their memory goes back while the order is written.
  list_entry_order take_order();
  // The comparison of the keys of two texts: <0, 0 or >0.
  static int compare(text_view a, text_view b, bool bar_as_tab);

 private:
  using record = head_records::record;
  // Sorts by head, then settles the ties on each head at the next level.
  void sort_by_heads(record* begin, record* end, size_t level) const;
  // Orders records whose codings tie up to 8 * level bytes.
  void settle_ties(record* begin, record* end, size_t level) const;

  const entry_list& entries_;
  bool bar_as_tab_;
  const char16_t* fold_;  // fold_accents_lowercase_table()
  head_records records_;
};

// Clamps [first, last] (last -1 = to the end) to the array; false when empty.
bool sort_range(size_t size, int64_t& first, int64_t& last);

// The order of a[first..last] (a range sort_range has clamped) by
// key_of(element), each key computed once; equal keys keep their order.
template <class T, class KeyOf>
std::vector<size_t> keyed_order(const std::vector<T>& a, int64_t first, int64_t last, KeyOf key_of,
                                bool descending) {
  struct Keyed {
    text_t key;
    size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<size_t>(last - first + 1));
  for (size_t i = static_cast<size_t>(first); i <= static_cast<size_t>(last); ++i) keyed.push_back({key_of(a[i]), i});
  if (descending)
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) { return y.key < x.key; });
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
  std::vector<size_t> order;
  order.reserve(keyed.size());
  for (const Keyed& k : keyed) order.push_back(k.index);
  return order;
}

// Rearranges a[first + k] = old a[order[k]] (an order from sorted_order_by_key
// over the same range). Does nothing when the order does not fit the array.
template <class T>
void apply_order(std::vector<T>& a, const std::vector<size_t>& order, int64_t first = 0) {
  if (first < 0 || static_cast<size_t>(first) + order.size() > a.size()) return;
  const size_t base = static_cast<size_t>(first);
  std::vector<bool> seen(order.size(), false);
  for (size_t index : order) {
    if (index < base || index - base >= order.size() || seen[index - base]) return;
    seen[index - base] = true;
  }
  std::vector<T> moved;
  moved.reserve(order.size());
  for (size_t index : order) moved.push_back(std::move(a[index]));
  std::move(moved.begin(), moved.end(), a.begin() + first);
}

// Sorts records a[first..last] by one field: text (flags 0, 1, 2) or an
// integer (flags 0, 1).
template <class R, class F>
void sort_array_by_field_range(std::vector<R>& a, int flags, F R::*field, int64_t first, int64_t last) {
  if (!sort_range(a.size(), first, last)) return;
  auto begin = a.begin() + first, end = a.begin() + last + 1;
  const bool descending = flags == SORT_DESCENDING;
  if constexpr (std::is_same_v<F, text_t>) {
    if (flags == SORT_IGNORE_CASE) {
      // Lower-case each key once, then move the records by the keys' order.
      apply_order(a, keyed_order(a, first, last, [field](const R& r) { return string_to_lower(r.*field); }, false),
                  first);
      return;
    }
  } else {
    static_assert(std::is_integral_v<F>, "records sort by a text or an integer field");
  }
  if (descending)
    std::stable_sort(begin, end, [field](const R& x, const R& y) { return y.*field < x.*field; });
  else
    std::stable_sort(begin, end, [field](const R& x, const R& y) { return x.*field < y.*field; });
}

template <class R, class F>
void sort_array_by_field(std::vector<R>& a, int flags, F R::*field) {
  sort_array_by_field_range(a, flags, field, 0, -1);
}
