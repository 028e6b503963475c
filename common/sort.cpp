#include "common/sort.h"

#include "common/format.h"

#include <cstring>
#include <stdexcept>

namespace {

template <class T>
void sort_numbers(std::vector<T>& a, int flags) {
  if (flags == SORT_DESCENDING) std::sort(a.begin(), a.end(), [](T x, T y) { return y < x; });
  else std::sort(a.begin(), a.end());
}

}  // namespace

namespace {

// The folded units of one text in order, its first "|" read as a TAB when bar_as_tab.
class folded_units {
 public:
  folded_units(text_view text, bool bar_as_tab)
      : text_(text), table_(fold_accents_lowercase_table()), bar_open_(bar_as_tab) {}
  // Unit i; call with i = 0, 1, 2... in turn (at() checks the bar in order).
  char16_t at(size_t i) {
    char16_t u = table_[text_[i]];
    if (bar_open_ && u == u'|') {
      bar_open_ = false;
      u = u'\t';
    }
    return u;
  }

 private:
  text_view text_;
  const std::array<char16_t, 65536>& table_;
  bool bar_open_;
};

int compare_folded(text_view a, text_view b, bool bar_as_tab) {
  folded_units fa(a, bar_as_tab), fb(b, bar_as_tab);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = fa.at(i), y = fb.at(i);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Bytes 8 * level to 8 * level + 7 of the coding of a run of units.
class head_writer {
 public:
  explicit head_writer(size_t level) : skip_(8 * level) {}
  bool full() const { return shift_ < 0; }
  void unit(uint32_t u) {
    if (u < 0x80) {
      put(u);
    } else if (u < 0x800) {
      put(0xC0 | u >> 6);
      put(0x80 | (u & 0x3F));
    } else {
      put(0xE0 | u >> 12);
      put(0x80 | (u >> 6 & 0x3F));
      put(0x80 | (u & 0x3F));
    }
  }
  uint64_t head() const { return head_; }
  // False when the coding ended before these eight bytes.
  bool reached() const { return shift_ < 56; }

 private:
  void put(uint32_t byte) {
    if (skip_ > 0) {
      --skip_;
    } else if (shift_ >= 0) {
      head_ |= static_cast<uint64_t>(byte) << shift_;
      shift_ -= 8;
    }
  }
  size_t skip_;
  uint64_t head_ = 0;
  int shift_ = 56;
};

head_writer write_folded(text_view text, bool bar_as_tab, size_t level) {
  head_writer w(level);
  if (bar_as_tab) {
    folded_units units(text, true);
    for (size_t i = 0; i < text.size() && !w.full(); ++i) w.unit(units.at(i));
  } else {
    const char16_t* fold = fold_accents_lowercase_table().data();
    for (size_t i = 0; i < text.size() && !w.full(); ++i) w.unit(fold[text[i]]);
  }
  return w;
}

// Ties on eight bytes are settled eight bytes further on, up to this level
// (32 bytes: 32 units of ASCII, 16 of Greek); past it, entry by entry.
constexpr size_t kLastHeadLevel = 3;

// Records between two gives of spent records back while the order is written.
constexpr size_t kRecordsPerDiscard = size_t{1} << 16;

}  // namespace

uint64_t folded_key_bytes(text_view text, bool bar_as_tab, size_t level) {
  return write_folded(text, bar_as_tab, level).head();
}

head_records::head_records(size_t room) {
  if (room > UINT32_MAX) throw std::length_error("too many entries to sort");
  room_ = room;
  records_ = static_cast<record*>(large_block_allocate(room_ * sizeof(record)));
}

head_records::~head_records() { large_block_free(records_, room_ * sizeof(record)); }

void head_records::add(size_t index, uint64_t head) {
  if (added_ + ahead_ >= room_) throw std::length_error("more entries to sort than there is room for");
  record& r = records_[added_++];
  r.index = static_cast<uint32_t>(index);
  r.set_head(head);
}

void head_records::put_ahead(size_t index) {
  if (added_ + ahead_ >= room_) throw std::length_error("more entries to sort than there is room for");
  records_[room_ - ++ahead_] = record{{0, 0}, static_cast<uint32_t>(index)};
}

list_entry_order head_records::take_order() {
  // The order is written as the records are read, and the records read go
  // back, so the two together never take more than the records did.
  const size_t bytes = room_ * sizeof(record);
  list_entry_order order;
  order.reserve(added_ + ahead_);
  for (size_t k = 1; k <= ahead_; ++k) order.push_back(records_[room_ - k].index);
  large_block_discard(records_, bytes, (room_ - ahead_) * sizeof(record), bytes);
  for (size_t start = 0; start < added_; start += kRecordsPerDiscard) {
    const size_t end = std::min(added_, start + kRecordsPerDiscard);
    for (size_t j = start; j < end; ++j) order.push_back(records_[j].index);
    large_block_discard(records_, bytes, 0, end * sizeof(record));
  }
  large_block_free(records_, bytes);
  records_ = nullptr;
  room_ = added_ = ahead_ = 0;
  return order;
}

folded_sort_order::folded_sort_order(const entry_list& entries, bool bar_as_tab)
    : entries_(entries), bar_as_tab_(bar_as_tab), records_(entries.size()) {}

int folded_sort_order::compare(text_view a, text_view b, bool bar_as_tab) {
  return compare_folded(a, b, bar_as_tab);
}

void folded_sort_order::sort_by_heads(record* begin, record* end, size_t level) const {
  sort_by_head_then(begin, end, [](uint32_t, uint32_t) { return false; });
  for (record* run = begin; run != end;) {
    record* next = run + 1;
    while (next != end && next->head() == run->head()) ++next;
    if (next - run > 1) settle_ties(run, next, level + 1);
    run = next;
  }
}

void folded_sort_order::settle_ties(record* begin, record* end, size_t level) const {
  if (level > kLastHeadLevel) {
    // Long ties: the whole keys decide, then the places.
    std::sort(begin, end, [this](const record& x, const record& y) {
      const int c = compare_folded(entries_[x.index], entries_[y.index], bar_as_tab_);
      return c != 0 ? c < 0 : x.index < y.index;
    });
    return;
  }
  bool reached = false;
  for (record* r = begin; r != end; ++r) {
    const head_writer w = write_folded(entries_[r->index], bar_as_tab_, level);
    r->set_head(w.head());
    reached |= w.reached();
  }
  if (reached) {
    sort_by_heads(begin, end, level);
    return;
  }
  // Every coding ended, equal but for the zero units at their ends (a zero
  // unit codes as the zeros past the end): the shorter key comes first.
  std::sort(begin, end, [this](const record& x, const record& y) {
    const size_t sx = entries_[x.index].size(), sy = entries_[y.index].size();
    return sx != sy ? sx < sy : x.index < y.index;
  });
}

list_entry_order folded_sort_order::take_order() {
  sort_by_heads(records_.begin(), records_.end(), 0);
  return records_.take_order();
}

bool sort_range(size_t size, int64_t& first, int64_t& last) {
  if (size == 0) return false;
  const int64_t end = static_cast<int64_t>(size) - 1;
  if (first < 0) first = 0;
  if (last < 0 || last > end) last = end;
  return first <= last;
}

void sort_array(std::vector<text_t>& a, int flags) {
  if (flags == SORT_IGNORE_CASE) {
    sort_by_key(a, string_to_lower, false);
  } else if (flags == SORT_DESCENDING) {
    std::sort(a.begin(), a.end(), [](const text_t& x, const text_t& y) { return y < x; });
  } else {
    std::sort(a.begin(), a.end());
  }
}

void sort_array(std::vector<int64_t>& a, int flags) { sort_numbers(a, flags); }
void sort_array(std::vector<int32_t>& a, int flags) { sort_numbers(a, flags); }

std::vector<size_t> sorted_order_by_key(const std::vector<text_t>& a, const sort_key_function& key,
                                        bool descending, int64_t first, int64_t last) {
  if (!sort_range(a.size(), first, last)) return {};
  return keyed_order(a, first, last, key, descending);
}

void sort_by_key(std::vector<text_t>& a, const sort_key_function& key, bool descending, int64_t first,
                 int64_t last) {
  if (!sort_range(a.size(), first, last)) return;
  apply_order(a, sorted_order_by_key(a, key, descending, first, last), first);
}

void sort_by_folded_key(std::vector<text_t>& a, bool descending, int64_t first, int64_t last) {
  sort_by_key(a, fold_accents_lowercase, descending, first, last);
}
