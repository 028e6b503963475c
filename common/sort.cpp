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
  // Passes over units 0 .. n-1 (so at(n) can follow).
  void skip(size_t n) {
    for (size_t i = 0; i < n && i < text_.size() && bar_open_; ++i) at(i);
  }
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

size_t code_length(uint32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

// Where a coding may be taken up again past its first bytes: the units
// wholly coded within them, and the bytes those take. Keys whose codings
// agree on those bytes agree on those units (a bar read as a TAB codes in one
// byte too).
struct coding_point {
  size_t unit = 0;
  size_t byte = 0;
};

coding_point point_within(text_view text, const char16_t* fold, size_t bytes) {
  coding_point at;
  while (at.unit < text.size()) {
    const size_t n = code_length(fold[text[at.unit]]);
    if (at.byte + n > bytes) break;
    at.byte += n;
    ++at.unit;
  }
  return at;
}

// Bytes 8 * level to 8 * level + 7 of the coding of a text's folded units
// (see folded_key_bytes), coded from `from` on (a point within the first
// 8 * level bytes); `reached` is false when the coding ended before them.
// fold is fold_accents_lowercase_table().
uint64_t coded_bytes(text_view text, bool bar_as_tab, const char16_t* fold, size_t level, coding_point from,
                     bool& reached) {
  __extension__ using uint128 = unsigned __int128;
  const size_t window_end = 8 * level + 8;
  uint128 latest = 0;  // the coding's last bytes so far, the last one lowest
  size_t coded = from.byte;
  const auto code = [&](uint32_t u) {
    if (u < 0x80) {
      latest = latest << 8 | u;
      coded += 1;
    } else if (u < 0x800) {
      latest = latest << 16 | (0xC080 | (u << 2 & 0x1F00) | (u & 0x3F));
      coded += 2;
    } else {
      latest = latest << 24 | (0xE08080 | (u << 4 & 0x0F0000) | (u << 2 & 0x3F00) | (u & 0x3F));
      coded += 3;
    }
  };
  if (bar_as_tab) {
    folded_units units(text, true);
    units.skip(from.unit);
    for (size_t i = from.unit; i < text.size() && coded < window_end; ++i) code(units.at(i));
  } else {
    for (size_t i = from.unit; i < text.size() && coded < window_end; ++i) code(fold[text[i]]);
  }
  reached = coded > window_end - 8;
  if (!reached) return 0;
  // The window is the eight bytes before window_end; past the coding, zeros.
  if (coded >= window_end) return static_cast<uint64_t>(latest >> (8 * (coded - window_end)));
  return static_cast<uint64_t>(latest << (8 * (window_end - coded)));
}

// Ties on eight bytes are settled eight bytes further on, up to this level
// (32 bytes: 32 units of ASCII, 16 of Greek); past it, entry by entry.
constexpr size_t kLastHeadLevel = 3;

// Records between two gives of spent records back while the order is written.
constexpr size_t kRecordsPerDiscard = size_t{1} << 16;

}  // namespace

uint64_t folded_key_bytes(text_view text, bool bar_as_tab, size_t level) {
  const char16_t* fold = fold_accents_lowercase_table().data();
  bool reached = false;
  return coded_bytes(text, bar_as_tab, fold, level, point_within(text, fold, 8 * level), reached);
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
    : entries_(entries),
      bar_as_tab_(bar_as_tab),
      fold_(fold_accents_lowercase_table().data()),
      records_(entries.size()) {}

void folded_sort_order::add(size_t index) {
  bool reached = false;
  records_.add(index, coded_bytes(entries_[index], bar_as_tab_, fold_, 0, coding_point(), reached));
}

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
  // The codings agree on their first 8 * level bytes: each goes on from there.
  const coding_point from = point_within(entries_[begin->index], fold_, 8 * level);
  bool reached = false;
  for (record* r = begin; r != end; ++r) {
    bool coded = false;
    r->set_head(coded_bytes(entries_[r->index], bar_as_tab_, fold_, level, from, coded));
    reached |= coded;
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
