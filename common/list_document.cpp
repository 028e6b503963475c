/*
 * Keeps a list of text entries in step with a parallel array of check marks, a selection and a
 * first visible row, with one level of undo and redo around content changes. Any edit that changes
 * entries other than by reorder first calls keep_snapshots_whole, so a snapshot stored only as an
 * order over the current entries becomes a full copy before those entries change. reorder instead
 * rewrites such orders, so no copy is made. Undo and redo swap the live state with a snapshot
 * through take_state, put_state and exchange_state, moving data rather than copying it. Free
 * functions add guarded commands with message boxes, paged-view arithmetic, key navigation and
 * label texts, all worked out from the document's counts and indices.
 */
#include "common/list_document.h"

#include "common/dic_entry.h"
#include "common/long_job.h"
#include "common/message_box_flags.h"

#include <algorithm>

// Out-of-range indices, negative ones included, give an empty view instead of reading outside the
// array.
text_view list_document::entry(int64_t i) const {
  if (i < 0 || i >= count()) return text_view();
  return entries_[static_cast<size_t>(i)];
}

// Only a mark of exactly 1 counts as checked; indices outside the marks array read as unchecked.
bool list_document::is_checked(int64_t i) const {
  return i >= 0 && i < static_cast<int64_t>(checked_.size()) && checked_[static_cast<size_t>(i)] == 1;
}

// The count moves only when the mark really flips, so setting a mark twice to the same value
// leaves checked_count_ unchanged.
void list_document::set_checked(int64_t i, bool on) {
  if (i < 0 || i >= static_cast<int64_t>(checked_.size())) return;
  uint8_t& mark = checked_[static_cast<size_t>(i)];
  if (on && mark != 1) {
    mark = 1;
    ++checked_count_;
  } else if (!on && mark != 0) {
    mark = 0;
    --checked_count_;
  }
}

void list_document::replace_all(entry_list new_entries, text_view new_path) {
  entries_ = std::move(new_entries);
  checked_.assign(entries_.size(), 0);
  checked_count_ = 0;
  selected_ = -1;
  first_row_ = 0;
  changed_ = false;
  path_ = new_path;
  files_on_disk_ = file_identities();
  may_have_non_ascii_flags_ = true;  // unknown until the loader notes it
  // The history goes because any snapshot describes the old content, and an order in it would
  // index entries that are gone.
  reset_history();
  notify_count_changed();
}

void list_document::set_entries(entry_list new_entries) {
  // Must come before entries_ is replaced, since a snapshot holding only an order rebuilds its
  // copy from the entries as they stand now.
  keep_snapshots_whole();
  entries_ = std::move(new_entries);
  may_have_non_ascii_flags_ = true;
  checked_.assign(entries_.size(), 0);
  checked_count_ = 0;
  selected_ = -1;
  // Example: a first row of 50 with 10 new entries becomes min(50, 9) = 9; with no entries it
  // becomes 0.
  first_row_ = std::min<int64_t>(first_row_, std::max<int64_t>(0, count() - 1));
  changed_ = true;
  notify_count_changed();
}

void list_document::clear() {
  keep_snapshots_whole();
  entries_.clear();
  // An empty list holds no flags, so false is exact here.
  may_have_non_ascii_flags_ = false;
  checked_.clear();
  checked_count_ = 0;
  selected_ = -1;
  first_row_ = 0;
  notify_count_changed();
}

void list_document::append(text_view entry) {
  keep_snapshots_whole();
  entries_.push_back(entry);
  checked_.push_back(0);
  // Once true the flag stays true; only a false flag is tested against the new entry.
  if (!may_have_non_ascii_flags_) may_have_non_ascii_flags_ = dic_entry_may_have_non_ascii_flags(entry);
}

void list_document::set_entry(int64_t i, text_view entry) {
  if (i < 0 || i >= count()) return;
  keep_snapshots_whole();
  entries_.assign(static_cast<size_t>(i), entry);
  if (!may_have_non_ascii_flags_) may_have_non_ascii_flags_ = dic_entry_may_have_non_ascii_flags(entry);
}

int64_t list_document::compact(const std::function<bool(int64_t index, text_view entry)>& keep_if) {
  keep_snapshots_whole();
  size_t kept = 0;
  int64_t new_selected = -1;
  // Marks are compacted in the same pass: kept is never above i, so writing checked_[kept] never
  // overwrites a mark not yet read. Example: keeping entries 0 and 2 of three copies mark 2 into
  // slot 1, and a selection of 2 becomes 1.
  const size_t kept_entries = entries_.keep_if([&](size_t i) {
    if (!keep_if(static_cast<int64_t>(i), entries_[i])) return false;
    if (static_cast<int64_t>(i) == selected_) new_selected = static_cast<int64_t>(kept);
    checked_[kept++] = checked_[i];
    return true;
  });
  // checked_ still has its old size here, so the difference is the number of entries refused.
  const int64_t removed = static_cast<int64_t>(checked_.size() - kept_entries);
  // When nothing went, the selection, first row and changed flag are left as they were.
  if (removed == 0) return 0;
  checked_.resize(kept);
  recount_checked();
  selected_ = new_selected;
  first_row_ = std::min<int64_t>(first_row_, std::max<int64_t>(0, count() - 1));
  changed_ = true;
  notify_count_changed();
  return removed;
}

bool list_document::reorder(list_entry_order order, const std::function<bool(int64_t moved)>& moved) {
  const size_t n = order.size();
  // Every index must be below n and appear once, so the order is a permutation; this is checked
  // before any polling or moving.
  if (n != entries_.size()) return false;
  {
    std::vector<bool> taken(n, false);
    for (uint32_t index : order) {
      if (index >= n || taken[index]) return false;
      taken[index] = true;
    }
  }
  // Only the places are polled over: a stop leaves the document as it was.
  for (size_t j = 0; j < n; ++j) {
    if (!moved(static_cast<int64_t>(j + 1))) return false;
  }
  // The marks belonged to the old places, so they are cleared rather than moved with the entries.
  entries_.permute(order);
  uncheck_all();
  first_row_ = 0;
  // A snapshot that holds an order of the entries follows them to their new
  // places, through the way back: back[order[j]] = j. It is made once the
  // entries have moved, so their old and new places, the order and the way
  // back are never all held at once.
  std::vector<list_snapshot_record*> following;
  // Only a snapshot armed by save_undo_before_reorder, or left by exchange_state after a reorder
  // undo, has reordered set.
  for (list_snapshot_record* s : available_snapshots())
    if (s->reordered) following.push_back(s);
  if (following.empty()) return true;
  list_entry_order back(n);
  // Example: order [2,0,1] gives back [1,2,0]; the entry that stood at 0 now stands at 1.
  for (size_t j = 0; j < n; ++j) back[order[j]] = static_cast<uint32_t>(j);
  // Swapping with an empty order frees its memory before the snapshots are updated.
  list_entry_order().swap(order);
  // A stored order names places in the entries as they stood; mapping each through back names the
  // same entries in their new places. An empty order meant the entries as they stood, which is now
  // exactly back: the last snapshot takes it by move, any other gets a copy.
  for (list_snapshot_record* s : following) {
    if (!s->order.empty())
      for (uint32_t& place : s->order) place = back[place];
    else if (s == following.back())
      s->order = std::move(back);
    else
      s->order = back;
  }
  return true;
}

void list_document::mark_saved(text_view path) {
  changed_ = false;
  // Compared before path_ is overwritten, so a save to the same path keeps the known files.
  if (path != path_) files_on_disk_ = file_identities();
  path_ = text_t(path);  // path may be a view of path_ itself
}

void list_document::notify_count_changed() const {
  // No callback set is allowed and does nothing.
  if (on_count_changed) on_count_changed();
}

// ---- Undo and redo -------------------------------------------------------------

namespace {

// The order that takes back `order`: back[order[j]] = j.
list_entry_order inverse_order(const list_entry_order& order) {
  // Example: order [2,0,1] gives [1,2,0]; permuting by one and then by the other leaves the
  // entries where they began.
  list_entry_order back(order.size());
  for (size_t j = 0; j < order.size(); ++j) back[order[j]] = static_cast<uint32_t>(j);
  return back;
}

}  // namespace

// Capacities rather than sizes are counted, so memory reserved but unused is included; the text
// counts two bytes per unit and each entry eight bytes more.
size_t list_snapshot_record::bytes() const {
  return entries.block_units() * sizeof(char16_t) + entries.size() * sizeof(uint64_t) +
         order.capacity() * sizeof(uint32_t) + checked.capacity();
}

// Only armed snapshots are returned, so a spent snapshot is never rebuilt or rewritten.
std::vector<list_snapshot_record*> list_document::available_snapshots() {
  std::vector<list_snapshot_record*> snapshots;
  if (history_.undo_available) snapshots.push_back(&history_.undo_snapshot);
  if (history_.redo_available) snapshots.push_back(&history_.redo_snapshot);
  return snapshots;
}

void list_document::keep_snapshots_whole() {
  // The common case, with no order-only snapshot, returns at once.
  if (!history_.undo_snapshot.reordered && !history_.redo_snapshot.reordered) [[likely]] return;
  for (list_snapshot_record* s : available_snapshots()) {
    if (!s->reordered) continue;
    // The copy is taken from the entries as they stand and then rearranged by the order, which
    // gives the entries the snapshot stood for; an empty order means as they stand.
    s->entries = entries_;
    if (!s->order.empty()) s->entries.permute(s->order.data(), s->order.size());
    s->reordered = false;
    // Swapping with an empty order frees its memory, not only its size.
    list_entry_order().swap(s->order);
  }
}

list_snapshot_record list_document::place_record() const {
  list_snapshot_record s;
  s.selected = selected_;
  s.checked_count = checked_count_;
  s.first_row = first_row_;
  s.may_have_non_ascii_flags = may_have_non_ascii_flags_;
  return s;
}

// The marks, selection and place, moved out of the document.
list_snapshot_record list_document::take_marks_and_place() {
  list_snapshot_record s = place_record();
  s.checked = std::move(checked_);
  // Cleared after the move, so checked_ is known to be empty whatever the move left in it.
  checked_.clear();
  return s;
}

list_snapshot_record list_document::take_state() {
  list_snapshot_record s = take_marks_and_place();
  // The document holds no entries until put_state fills it again.
  s.entries = std::move(entries_);
  entries_.clear();
  return s;
}

void list_document::put_state(list_snapshot_record&& s) {
  if (!s.reordered) {
    entries_ = std::move(s.entries);
  } else if (!s.order.empty() && s.order.size() == entries_.size()) {
    entries_.permute(s.order.data(), s.order.size());
  }
  checked_ = std::move(s.checked);
  // Marks and entries stay parallel whatever the snapshot held.
  checked_.resize(entries_.size(), 0);
  // A selection past the end becomes -1.
  selected_ = s.selected < count() ? s.selected : -1;
  first_row_ = std::max<int64_t>(0, s.first_row);
  may_have_non_ascii_flags_ = s.may_have_non_ascii_flags;
  recount_checked();
  // The snapshot is left empty, releasing what the move left in it.
  s = list_snapshot_record();
}

void list_document::exchange_state(list_snapshot_record& restore, list_snapshot_record& keep) {
  if (!restore.reordered) {
    // keep is filled before put_state, since put_state replaces entries_.
    keep = take_state();
    put_state(std::move(restore));
    return;
  }
  // The entries stay; the way back is the inverse of the way there, made
  // once the entries have moved so that the two orders and the entries'
  // old places are never held at once.
  list_snapshot_record back = take_marks_and_place();
  back.reordered = true;
  list_entry_order there = std::move(restore.order);
  // restore's order was moved out, so put_state brings back the marks, selection and place but
  // leaves the entries where they are.
  put_state(std::move(restore));
  // Example: there [2,0,1] rearranges the entries and keep gets [1,2,0], which puts them back on
  // the next exchange. On a size mismatch keep holds an empty order, meaning the entries as they
  // stand.
  if (!there.empty() && there.size() == entries_.size()) {
    entries_.permute(there);
    back.order = inverse_order(there);
  }
  keep = std::move(back);
}

void list_document::arm_undo(list_snapshot_record snapshot) {
  history_.undo_snapshot = std::move(snapshot);
  history_.undo_available = true;
  // Redo is lost because its snapshot describes a state the new change has left behind.
  history_.redo_available = false;
}

// The snapshots are emptied first, so the old ones and the new are never held at once.
void list_document::save_undo() {
  reset_history();
  list_snapshot_record u = place_record();
  // Copies, since the document keeps its own state for the change that follows.
  u.checked = checked_;
  u.entries = entries_;
  arm_undo(std::move(u));
}

void list_document::save_undo_before_reorder() {
  reset_history();
  list_snapshot_record u = place_record();
  // Marks all clear come back as such from no marks at all.
  if (std::find(checked_.begin(), checked_.end(), uint8_t{1}) != checked_.end()) u.checked = checked_;
  u.reordered = true;
  arm_undo(std::move(u));
}

void list_document::reset_history() { history_ = list_history(); }

// The snapshot taken back is spent, so the states move instead of copying.
bool list_document::undo() {
  if (!history_.undo_available) return false;
  // The snapshot taken back is spent, and the redo snapshot receives what brings the present state
  // back.
  exchange_state(history_.undo_snapshot, history_.redo_snapshot);
  history_.undo_available = false;
  history_.redo_available = true;
  changed_ = true;
  notify_count_changed();
  return true;
}

bool list_document::redo() {
  if (!history_.redo_available) return false;
  exchange_state(history_.redo_snapshot, history_.undo_snapshot);
  history_.undo_available = true;
  history_.redo_available = false;
  changed_ = true;
  notify_count_changed();
  return true;
}

int64_t list_document::recount_checked() {
  checked_count_ = std::count(checked_.begin(), checked_.end(), uint8_t{1});
  return checked_count_;
}

// ---- List commands -------------------------------------------------------------

void list_document::check_all() {
  std::fill(checked_.begin(), checked_.end(), uint8_t{1});
  // Equal to the number of marks, since marks and entries are kept the same size.
  checked_count_ = count();
}

void list_document::uncheck_all() {
  std::fill(checked_.begin(), checked_.end(), uint8_t{0});
  checked_count_ = 0;
}

void list_document::invert_checks() {
  for (uint8_t& mark : checked_) mark = mark == 0 ? 1 : 0;
  recount_checked();
}

int64_t list_document::delete_checked() {
  // Recounted so an unmarked document takes no snapshot and counts as no change.
  if (recount_checked() == 0) return 0;
  save_undo();
  // checked_ is read by index during the pass, so it is reset only afterwards.
  const size_t kept = entries_.keep_if([&](size_t i) { return checked_[i] != 1; });
  const int64_t dropped = static_cast<int64_t>(checked_.size() - kept);
  checked_.assign(kept, 0);
  checked_count_ = 0;
  selected_ = -1;
  changed_ = true;
  notify_count_changed();
  return dropped;
}

bool list_document::delete_selected() {
  if (!has_selection()) return false;
  save_undo();
  // Entry and mark are erased at the same index so the two arrays stay parallel.
  entries_.erase(static_cast<size_t>(selected_));
  checked_.erase(checked_.begin() + selected_);
  recount_checked();
  selected_ = -1;
  changed_ = true;
  notify_count_changed();
  return true;
}

// ---- Tool edits ------------------------------------------------------------------

void list_tool_edit::before_change() {
  if (started_) return;
  started_ = true;
  // The history is moved aside before save_undo replaces it, so cancel can return it and the
  // previous Undo still works.
  old_history_ = std::move(doc_.history_);
  old_changed_ = doc_.changed_;
  doc_.save_undo();
}

void list_tool_edit::cancel() {
  if (!started_) return;
  started_ = false;
  // The undo snapshot is the full copy save_undo took, so entries, marks, selection and first row
  // all come back.
  doc_.put_state(std::move(doc_.history_.undo_snapshot));
  doc_.history_ = std::move(old_history_);
  doc_.changed_ = old_changed_;
  doc_.notify_count_changed();
}

// ---- Confirmation texts ------------------------------------------------------------

const list_command_texts& dictionary_command_texts() {
  static const list_command_texts texts{
      T("No dictionary words found."), T("No selected dictionary words found."),
      T("No dictionary word selected."), T("dictionary word"),
      T("Really delete dictionary word?\n")};
  return texts;
}

text_t delete_checked_question(const list_command_texts& texts, int64_t n) {
  // Example: n = 2 with noun "dictionary word" gives "Really delete 2 dictionary words?"; n = 1
  // gets no "s".
  text_t q = T("Really delete ") + string_from_int(n) + u" " + texts.noun;
  if (n > 1) q += u's';
  q += u'?';
  return q;
}

text_t delete_current_question(const list_command_texts& texts, text_view entry) {
  // find gives npos when there is no LF, and substr then takes the whole entry.
  text_t shown(texts.question_names_first_line ? entry.substr(0, entry.find(u'\n')) : entry);
  // Any LFs left, in the whole-entry form, are shown as spaces so the question stays on one line.
  std::replace(shown.begin(), shown.end(), u'\n', u' ');
  return texts.current_question + u"\"" + text_quoted_in_message(shown) + u"\"";
}

namespace {


// Returns true after warning, which tells the caller to stop.
bool refuse_empty(const list_document& doc, const list_command_texts& texts, const list_ask_fn& ask) {
  if (!doc.empty()) return false;
  ask(T("Warning!"), texts.none_found, BOX_WARNING);
  return true;
}

}  // namespace

bool run_check_all(list_document& doc, const list_command_texts& texts, const list_ask_fn& ask) {
  if (refuse_empty(doc, texts, ask)) return false;
  doc.check_all();
  return true;
}

bool run_uncheck_all(list_document& doc, const list_command_texts& texts, const list_ask_fn& ask) {
  if (refuse_empty(doc, texts, ask)) return false;
  doc.uncheck_all();
  return true;
}

bool run_invert_checks(list_document& doc, const list_command_texts& texts, const list_ask_fn& ask) {
  if (refuse_empty(doc, texts, ask)) return false;
  doc.invert_checks();
  return true;
}

bool run_delete_checked(list_document& doc, const list_command_texts& texts, const list_ask_fn& ask) {
  if (refuse_empty(doc, texts, ask)) return false;
  // Recounted rather than trusted, so the question states the number of marks actually set.
  if (doc.recount_checked() == 0) {
    ask(T("Warning!"), texts.none_checked, BOX_WARNING);
    return false;
  }
  // Any answer but No, a closed box (0) included, goes on to delete.
  if (ask(T("Warning!"), delete_checked_question(texts, doc.checked_count()), BOX_WARNING | BOX_YES_NO) == BOX_ANSWER_NO) {
    return false;
  }
  return doc.delete_checked() > 0;
}

bool run_delete_current(list_document& doc, const list_command_texts& texts, const list_ask_fn& ask,
                        bool quiet) {
  if (doc.empty()) {
    if (!quiet) ask(T("Warning!"), texts.none_found, BOX_WARNING);
    return false;
  }
  if (!doc.has_selection()) {
    if (!quiet) ask(T("Warning!"), texts.none_selected, BOX_WARNING);
    return false;
  }
  // Only Yes goes on; No, Cancel or a closed box stop.
  if (ask(T("Warning!"), delete_current_question(texts, doc.entry(doc.selected())), BOX_WARNING | BOX_YES_NO) !=
      BOX_ANSWER_YES) {
    return false;
  }
  return doc.delete_selected();
}

// ---- Paged view arithmetic ---------------------------------------------------------

int64_t list_last_first_row(int64_t count, int64_t rows) {
  // Example: count 10 and rows 4 give 6. Rows of 0 or less count as 1, so a view with no rows
  // still yields a usable first row.
  return std::max<int64_t>(0, count - std::max<int64_t>(rows, 1));
}

int64_t list_clamp_first_row(int64_t first, int64_t count, int64_t rows) {
  return std::clamp<int64_t>(first, 0, list_last_first_row(count, rows));
}

int64_t list_page_length(int64_t first, int64_t count, int64_t rows) {
  if (first < 0 || first >= count) return 0;
  // Example: first 8, count 10, rows 4 draw 2 entries.
  return std::min(rows, count - first);
}

int64_t list_row_of(int64_t sel, int64_t first, int64_t count, int64_t rows) {
  if (sel < 0 || sel >= count) return -1;
  int64_t row = sel - first;
  // Example: sel 7, first 4, count 10, rows 4 gives row 3; sel 8 is off the page and gives -1.
  return row >= 0 && row < list_page_length(first, count, rows) ? row : -1;
}

text_t list_row_text(int64_t i, text_view entry) {
  text_t row = string_from_int(i + 1);
  row += u'\n';
  row += entry;
  return row;
}

int64_t list_sync_selection(int64_t sel, int64_t row, int64_t first) {
  if (row < 0) return sel;
  return first + row;
}

bool list_take_page_checks(list_document& doc, int64_t first, int64_t rows,
                           const std::vector<int>& states) {
  bool any = false;
  // A states array shorter than the page leaves the remaining rows' marks untouched.
  int64_t n = std::min<int64_t>(list_page_length(first, doc.count(), rows),
                                static_cast<int64_t>(states.size()));
  for (int64_t j = 0; j < n; ++j) {
    int state = states[static_cast<size_t>(j)];
    // States 2 and 3 both carry the check; the selected bit is ignored.
    bool on = state == 2 || state == 3;
    if (doc.is_checked(first + j) != on) {
      doc.set_checked(first + j, on);
      any = true;
    }
  }
  return any;
}

list_position list_navigate(list_key key, int64_t n, int64_t sel, int64_t first, int64_t row,
                            int64_t rows) {
  // At least one row, so a view with no rows still moves one entry at a time.
  const int64_t R = std::max<int64_t>(rows, 1);
  auto clamp = [&](int64_t f) { return list_clamp_first_row(f, n, R); };
  switch (key) {
    case list_key::up: {
      if (sel == -1) break;
      // The selection is off the page, so the page first moves to start at it. Example: n 10, R 4,
      // sel 5 gives first 5 and row 0, then first becomes 4 and sel 4.
      if (row == -1) {
        first = clamp(sel);
        row = list_row_of(sel, first, n, R);
        if (row == -1) break;  // sel lies outside the document
      }
      // On the top row the page scrolls up one instead; at entry 0 nothing moves.
      if (row > 0) {
        --row;
      } else if (first > 0) {
        --first;
      }
      sel = row + first;
      break;
    }
    case list_key::down: {
      if (sel == -1) break;
      if (row == -1) {
        // The page moves to start just after the selection; when the end
        // of the document holds it back, the selection is on the page.
        first = clamp(std::min(sel + 1, n));
        // Example: n 10, R 4, sel 3 gives first 4 and row -1, then row 0 and sel 4. With sel 8,
        // first is held at 6 and row is 2, then row 3 and sel 9.
        row = std::min(sel + 1, n) - first - 1;
      }
      int64_t on_page = list_page_length(first, n, R);
      // On the last row with entries beyond the page the page scrolls; otherwise the row moves
      // while it stays on the page, so the last entry stays put.
      if (row == R - 1 && first + R < n) {
        ++first;
      } else if (row + 1 < on_page) {
        ++row;
      }
      sel = row + first;
      // Keeps the selection within 0 to n - 1, or -1 when the document is empty.
      if (sel < 0 || sel >= n) sel = std::clamp<int64_t>(sel, n > 0 ? 0 : -1, n - 1);
      break;
    }
    case list_key::home:
      if (n > 0) {
        sel = 0;
        first = 0;
      }
      break;
    case list_key::end:
      if (n >= 1) {
        sel = n - 1;
        // The first row is clamped, so the last entry shows on the last full page.
        first = clamp(n - 1);
      }
      break;
    case list_key::page_up:
      // Paging applies only when there are more entries than fit one page.
      if (n > R) {
        sel = std::max<int64_t>(sel - R, 0);
        first = clamp(first - R);
      }
      break;
    case list_key::page_down:
      if (n > R) {
        sel = sel + R < n ? sel + R : n - 1;
        if (sel < 0) sel = R - 1;
        first = clamp(first + R);
      }
      break;
  }
  return {sel, first};
}

// ---- Tab labels ----------------------------------------------------------------------

text_t list_status_label_text(text_view count_word, text_view position_word, int64_t count,
                              int64_t selected, text_view separator) {
  auto number = [&](int64_t v) {
    // No decimals and "." as the point; separator goes between thousands.
    return string_format_number(0, u".", separator, static_cast<double>(v));
  };
  if (selected == -1) return text_t(count_word) + number(count);
  // The closing bracket is added here. Example: count 12345 and selected 2 with "," give
  // position_word then "3/12,345]".
  return text_t(position_word) + number(selected + 1) + u"/" + number(count) + u"]";
}

text_t list_changed_mark_text(bool changed) {
  return changed ? text_t(u"\u25cf") : text_t();
}

text_t list_selected_label_text(int64_t checked_count, int64_t count) {
  if (checked_count == 0) return T("Selected:None");
  if (count != 0 && checked_count == count) return T("Selected:All");
  return T("Selected:") + string_from_int(checked_count);
}

entry_rewrite_result rewrite_entries_in_place(list_document& doc, long_job& job,
                                              const std::function<text_t(text_view)>& rewrite) {
  entry_rewrite_result r;
  // count() is read on each pass, as set_entry keeps the number of entries.
  for (int64_t i = 0; i < doc.count(); ++i) {
    text_t t = rewrite(doc.entry(i));
    // Unchanged entries are neither rewritten nor counted.
    if (t != doc.entry(i)) {
      doc.set_entry(i, std::move(t));
      doc.mark_changed();
      ++r.changed;
    }
    // A step is taken for every entry, changed or not; a stop returns at once and keeps what was
    // already rewritten.
    if (!job.step(i)) {
      r.aborted = true;
      return r;
    }
  }
  return r;
}
