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

// The alphabetical order of the main lists, by the key
// fold_accents_lowercase(entry), with bar_as_tab its first "|" read as a TAB:
// the order of sorting those keys as texts, equal keys in index order, without
// making them. Each entry added gets a record of 12 bytes: its index and its
// first folded units coded in 8 bytes whose order is theirs (UTF-8's coding:
// eight units of ASCII, four of Greek). The records sort by those bytes; each
// group that ties on them sorts again by the next eight, and so on a few
// times, before its entries are compared unit by unit from the entry block.
class folded_sort_order {
 public:
  // Room for every entry of `entries`, which must outlive the object and
  // stay unchanged while it sorts. A list of more than 2^32 - 1 entries
  // throws std::length_error (it has no list_entry_order).
  folded_sort_order(const entry_list& entries, bool bar_as_tab);
  folded_sort_order(entry_list&&, bool) = delete;
  folded_sort_order(const folded_sort_order&) = delete;
  folded_sort_order& operator=(const folded_sort_order&) = delete;
  ~folded_sort_order();
  // Entry index takes part in the sort.
  void add(size_t index);
  // Entry index goes before the sorted ones, in the order of these calls.
  void put_ahead(size_t index);
  // The indices put ahead, then those added, sorted; the keys are spent and
  // their memory goes back while the order is written.
  list_entry_order take_order();
  // The comparison of the keys of two texts: <0, 0 or >0 (for tests).
  static int compare(text_view a, text_view b, bool bar_as_tab);

 private:
  struct record {
    uint32_t head[2];  // a uint64_t, the first byte of the coded units highest; 0 past the end
    uint32_t index;
  };
  static_assert(sizeof(record) == 12);
  // Sets r's head to bytes 8 * level to 8 * level + 7 of its coding; false
  // when the coding ended before them.
  bool set_head(record& r, size_t level) const;
  // Sorts by head, then settles the ties on each head at the next level.
  void sort_by_heads(record* begin, record* end, size_t level) const;
  // Orders records whose codings tie up to 8 * level bytes.
  void settle_ties(record* begin, record* end, size_t level) const;

  const entry_list& entries_;
  bool bar_as_tab_;
  const char16_t* fold_;  // fold_accents_lowercase_table()
  // The added records from the front, those put ahead from the back.
  record* records_ = nullptr;
  size_t room_ = 0;
  size_t added_ = 0;
  size_t ahead_ = 0;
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
