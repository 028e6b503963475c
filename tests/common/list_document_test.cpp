/*
 * Exercises list_document and the free list functions around it: undo and redo history, tool
 * edits, compaction, reordering, the dictionary list commands, paged navigation, labels and the
 * note of flags beyond ASCII. Most tests build a document of entries "w0".."w(n-1)" with make_doc
 * and compare its content as one comma-joined string from joined. scripted_asker takes the place
 * of a message box: each call records the text and flags it was shown, and it answers from a
 * script. Table-driven tests run each row on a fresh document, or, in the history table, on one
 * document in order, naming the row in every failure through SCOPED_TRACE or the step index.
 */
#include "common/list_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Loads through replace_all with path "/x.dic", so every test starts from a loaded document: the
// history table's first rows show it unchanged and with nothing to undo or redo.
list_document make_doc(int n) {
  list_document doc;
  std::vector<text_t> entries;
  for (int i = 0; i < n; ++i) entries.push_back(T(("w" + std::to_string(i)).c_str()));
  doc.replace_all(std::move(entries), T("/x.dic"));
  return doc;
}

// Each entry is followed by a comma, so an empty document gives "" and every expected string ends
// in ",".
std::string joined(const list_document& doc) {
  std::string s;
  for (const text_view e : doc.entries()) s += to_utf8(e) + ",";
  return s;
}

// A message box that records each text and gives scripted answers.
struct scripted_asker {
  // Answers are used front first, one per call; once they run out each call returns 6, which the
  // delete tests use as Yes.
  std::vector<int> answers;
  std::vector<std::string> texts;
  std::vector<int> flags;
  // The lambda captures this, so the asker must outlive every function it hands out; flags are
  // stored in step with texts so index k of both belongs to the same box.
  list_ask_fn fn() {
    return [this](text_view, text_view text, int f) {
      texts.push_back(to_utf8(text));
      flags.push_back(f);
      if (answers.empty()) return 6;
      int a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
  }
};

// ---- Undo and redo ------------------------------------------------------------

enum class op { change, undo, redo, load };

// One row of the history table: the action, then what undo or redo returned and the expected state
// of the document after it.
struct history_step {
  op action;
  bool result;  // what undo()/redo() returned (ignored for change and load)
  bool undo_available;
  bool redo_available;
  bool changed;
  const char* entries;
};

TEST(ListDocumentHistory, StateMachineTable) {
  list_document doc = make_doc(3);  // w0,w1,w2
  int changes = 0;
  const history_step steps[] = {
      {op::undo, false, false, false, false, "w0,w1,w2,"},   // fresh: nothing to undo
      {op::redo, false, false, false, false, "w0,w1,w2,"},
      {op::change, true, true, false, true, "w1,w2,"},       // delete the first entry
      {op::undo, true, false, true, true, "w0,w1,w2,"},      // U1: undo marks changed
      {op::undo, false, false, true, true, "w0,w1,w2,"},
      {op::redo, true, true, false, true, "w1,w2,"},
      {op::undo, true, false, true, true, "w0,w1,w2,"},      // they alternate
      {op::redo, true, true, false, true, "w1,w2,"},
      {op::change, true, true, false, true, "w2,"},
      {op::undo, true, false, true, true, "w1,w2,"},         // only the last change
      {op::change, true, true, false, true, "w2,"},          // a change loses Redo
      {op::redo, false, true, false, true, "w2,"},
      {op::load, true, false, false, false, "a,b,"},
      {op::undo, false, false, false, false, "a,b,"},
  };
  // The rows run in order on the same document, so each row's expectations depend on every row
  // before it.
  for (size_t k = 0; k < std::size(steps); ++k) {
    const history_step& s = steps[k];
    // Starts as true so that change and load rows, whose result column is true, pass the check
    // below without calling undo or redo.
    bool result = true;
    switch (s.action) {
      // A change always selects and deletes row 0, so successive changes remove w0, then w1, and
      // so on from the front.
      case op::change:
        doc.select(0);
        ASSERT_TRUE(doc.delete_selected());
        ++changes;
        break;
      case op::undo: result = doc.undo(); break;
      case op::redo: result = doc.redo(); break;
      // Loading new entries under a new path drops both the undo and redo steps and the changed
      // flag, as the last two rows expect.
      case op::load: doc.replace_all({T("a"), T("b")}, T("/y.dic")); break;
    }
    EXPECT_EQ(result, s.result) << "step " << k;
    EXPECT_EQ(doc.can_undo(), s.undo_available) << "step " << k;
    EXPECT_EQ(doc.can_redo(), s.redo_available) << "step " << k;
    EXPECT_EQ(doc.changed(), s.changed) << "step " << k;
    EXPECT_EQ(joined(doc), s.entries) << "step " << k;
  }
}

TEST(ListDocumentHistory, UndoBringsBackMarksSelectionAndPage) {
  list_document doc = make_doc(100);
  doc.set_checked(10, true);
  doc.set_checked(20, true);
  doc.select(20);
  doc.set_first_row(15);
  // delete_checked returns how many entries it removed; the selected entry 20 was one of them, so
  // the selection becomes -1.
  ASSERT_EQ(doc.delete_checked(), 2);
  EXPECT_EQ(doc.count(), 98);
  EXPECT_EQ(doc.selected(), -1);
  doc.set_first_row(80);  // scrolled away
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(doc.count(), 100);
  EXPECT_EQ(doc.checked_count(), 2);
  EXPECT_TRUE(doc.is_checked(10) && doc.is_checked(20));
  EXPECT_EQ(doc.selected(), 20);
  EXPECT_EQ(doc.first_row(), 15);
  // Redo keeps the first row the view had before the Undo (80), not the one saved with the
  // snapshot (15).
  ASSERT_TRUE(doc.redo());
  EXPECT_EQ(doc.count(), 98);
  EXPECT_EQ(doc.checked_count(), 0);
  EXPECT_EQ(doc.selected(), -1);
  EXPECT_EQ(doc.first_row(), 80);  // the page shown before the Undo
}

TEST(ListDocumentHistory, CountChangesAreReported) {
  list_document doc = make_doc(4);
  int calls = 0;
  // The callback fires only when the number of entries changes: check_all changes marks alone and
  // gives no call, while the delete, its undo and its redo give one call each, 3 in all.
  doc.on_count_changed = [&] { ++calls; };
  doc.check_all();
  EXPECT_EQ(calls, 0);
  doc.delete_checked();
  EXPECT_EQ(calls, 1);
  doc.undo();
  doc.redo();
  EXPECT_EQ(calls, 3);
}

// A cancelled tool puts back the document and the history it found (U2).
TEST(ListDocumentHistory, CancelledToolArmsNoRedoAndKeepsTheOldUndo) {
  // The delete leaves an Undo step; mark_saved then clears the changed flag, and the cancelled
  // tool below must leave both exactly as they were.
  list_document doc = make_doc(3);
  doc.select(0);
  doc.delete_selected();  // w1,w2 with Undo available
  doc.mark_saved(doc.path());  // as after a save
  {
    // The tool snapshots the document at its first before_change; cancel puts that snapshot back
    // and also restores the earlier undo step, leaves no redo and brings back the saved state.
    list_tool_edit tool(doc);
    tool.before_change();
    doc.append(T("new1"));
    tool.before_change();  // a second change takes no second snapshot
    doc.append(T("new2"));
    EXPECT_EQ(joined(doc), "w1,w2,new1,new2,");
    tool.cancel();
  }
  EXPECT_EQ(joined(doc), "w1,w2,");
  EXPECT_TRUE(doc.can_undo());
  EXPECT_FALSE(doc.can_redo());
  EXPECT_FALSE(doc.changed());
  ASSERT_TRUE(doc.undo());  // the change before the tool still undoes
  EXPECT_EQ(joined(doc), "w0,w1,w2,");
}

TEST(ListDocumentHistory, KeptToolChangeUndoesInOneStep) {
  list_document doc = make_doc(2);
  list_tool_edit tool(doc);
  // Cancel before any before_change has no snapshot, so it neither changes the entries nor creates
  // an undo step.
  tool.cancel();  // nothing changed: nothing to restore
  EXPECT_FALSE(doc.can_undo());
  tool.before_change();
  doc.append(T("x"));
  doc.mark_changed();
  // keep turns the tool's snapshot into one undo step, so one Undo takes back everything the tool
  // did.
  tool.keep();
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(joined(doc), "w0,w1,");
}

// ---- Edits of the content ------------------------------------------------------------

struct compact_case {
  // Name of the case, shown through SCOPED_TRACE.
  const char* what;
  const char* dropped;  // entries keep_if refuses, each followed by ","
  int64_t selected;     // before the pass
  const char* entries;
  // Expected marks per remaining entry after the pass.
  std::vector<uint8_t> marks;
  int64_t checked_count;
  int64_t selected_after;
  // Trace of "some kept": 3 entries remain, so the page start of 4 drops to 2; with 4 left it
  // drops to 3, and with none left to 0.
  int64_t first_row_after;
  bool changed;
  int notices;
};

TEST(ListDocumentEdits, CompactTable) {
  // w0..w4 with w1 and w3 checked, the page starting at row 4.
  const compact_case cases[] = {
      {"all kept", "", 2, "w0,w1,w2,w3,w4,", {0, 1, 0, 1, 0}, 2, 2, 4, false, 0},
      {"some kept", "w0,w3,", 2, "w1,w2,w4,", {1, 0, 0}, 1, 1, 2, true, 1},
      {"the selected entry dropped", "w0,w3,", 3, "w1,w2,w4,", {1, 0, 0}, 1, -1, 2, true, 1},
      {"the last entry dropped", "w4,", 4, "w0,w1,w2,w3,", {0, 1, 0, 1}, 2, -1, 3, true, 1},
      {"none kept", "w0,w1,w2,w3,w4,", 1, "", {}, 0, -1, 0, true, 1},
  };
  // Each case starts from the same five entries with w1 and w3 checked; in "some kept" w1 moves to
  // index 0 and keeps its mark, while w3 is dropped with its mark, giving {1, 0, 0} and a count of
  // 1.
  for (const compact_case& k : cases) {
    SCOPED_TRACE(k.what);
    list_document doc = make_doc(5);
    doc.set_checked(1, true);
    doc.set_checked(3, true);
    doc.select(k.selected);
    doc.set_first_row(4);
    int notices = 0;
    doc.on_count_changed = [&] { ++notices; };
    std::vector<int64_t> indexes;
    // keep_if receives each entry's index before the pass and returns true to keep it; compact
    // returns the number removed.
    const int64_t removed = doc.compact([&](int64_t i, text_view entry) {
      indexes.push_back(i);
      return std::string(k.dropped).find(to_utf8(entry) + ",") == std::string::npos;
    });
    EXPECT_EQ(indexes, (std::vector<int64_t>{0, 1, 2, 3, 4}));  // the places before the pass
    EXPECT_EQ(removed, 5 - doc.count());
    EXPECT_EQ(joined(doc), k.entries);
    EXPECT_EQ(doc.checked(), k.marks);
    EXPECT_EQ(doc.checked_count(), k.checked_count);
    // A kept selection follows its entry (w2 moves from 2 to 1); a dropped selected entry leaves
    // -1.
    EXPECT_EQ(doc.selected(), k.selected_after);
    EXPECT_EQ(doc.first_row(), k.first_row_after);
    EXPECT_EQ(doc.changed(), k.changed);
    // One notice and the changed flag appear only when something was removed; the "all kept" row
    // expects neither.
    EXPECT_EQ(notices, k.notices);
    EXPECT_FALSE(doc.can_undo());  // the caller takes the snapshot
  }
}

// The entries move in place cycle by cycle: a stop after any entry, in a
// cycle or at its end, puts every entry back; a whole pass gives the order.
TEST(ListDocumentEdits, ReorderStoppedAnywherePutsEverythingBack) {
  // Position j of an order holds the old index of the entry that ends up at j, as the expected
  // string built below shows.
  const std::vector<list_entry_order> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7},  // no entry moves
      {1, 2, 3, 4, 5, 6, 7, 0},  // one long cycle
      {7, 0, 1, 2, 3, 4, 5, 6},
      {1, 0, 2, 4, 3, 7, 5, 6},  // swaps, a fixed place and a three-cycle
      {5, 3, 0, 6, 1, 2, 7, 4},
  };
  const std::string before = "w0,w1,w2,w3,w4,w5,w6,w7,";
  for (const list_entry_order& order : orders) {
    std::string after;
    // For {1, 2, ..., 7, 0} this gives "w1,w2,...,w7,w0,", the first entry moved to the end.
    for (size_t i : order) after += "w" + std::to_string(i) + ",";
    for (int64_t stop_after = 0; stop_after <= 8; ++stop_after) {  // 0: never stopped
      SCOPED_TRACE(after + " stopped after " + std::to_string(stop_after));
      list_document doc = make_doc(8);
      doc.set_checked(3, true);
      int64_t calls = 0;
      // The callback gets a running count 1, 2, ... and returns false to stop; stop_after 1 to 8
      // stops at that call, including the eighth and last one.
      const bool done = doc.reorder(order, [&](int64_t m) {
        EXPECT_EQ(m, ++calls);
        return m != stop_after;
      });
      EXPECT_EQ(done, stop_after == 0);
      // A full pass calls back 8 times even for the identity order, in which no entry changes
      // place.
      EXPECT_EQ(calls, stop_after == 0 ? 8 : stop_after);
      EXPECT_EQ(joined(doc), done ? after : before);
      // A finished reorder clears the mark on entry 3; a stopped one puts the mark back with the
      // entries.
      EXPECT_EQ(doc.checked_count(), done ? 0 : 1);
    }
  }
  // An order that is not a permutation of every index moves nothing.
  for (const list_entry_order& bad : std::vector<list_entry_order>{{1, 1, 2}, {0, 1}, {0, 1, 2, 3}, {0, 1, 5}}) {
    // The four bad orders have a repeated index, too few indexes, too many, and an index past the
    // end; none of them reaches the callback.
    list_document doc = make_doc(3);
    int64_t calls = 0;
    EXPECT_FALSE(doc.reorder(bad, [&](int64_t) { return ++calls > 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(joined(doc), "w0,w1,w2,");
  }
}

TEST(ListDocumentEdits, ReorderMovesEverythingOrNothing) {
  const list_entry_order reversed = {3, 2, 1, 0};
  // 2 stops midway, 4 stops at the last call, 0 never stops; both stops must restore everything.
  for (int64_t stop_after : {2, 4, 0}) {  // 0: never stopped
    SCOPED_TRACE(stop_after);
    list_document doc = make_doc(4);
    doc.set_checked(1, true);
    doc.set_first_row(2);
    std::vector<int64_t> moved;
    const bool done = doc.reorder(reversed, [&](int64_t m) {
      moved.push_back(m);
      return m != stop_after;
    });
    EXPECT_EQ(done, stop_after == 0);
    EXPECT_EQ(moved.back(), stop_after == 0 ? 4 : stop_after);
    if (done) {
      EXPECT_EQ(joined(doc), "w3,w2,w1,w0,");
      EXPECT_EQ(doc.checked_count(), 0);  // the marks belonged to the old places
      // A finished reorder puts the page back at row 0, while a stopped one keeps the page start
      // of 2.
      EXPECT_EQ(doc.first_row(), 0);
    } else {
      EXPECT_EQ(joined(doc), "w0,w1,w2,w3,");
      EXPECT_TRUE(doc.is_checked(1));
      EXPECT_EQ(doc.first_row(), 2);
    }
  }
}

// The undo snapshot of a reorder holds the way back, not the entries: Undo
// and Redo still give back each order, marks, selection and page exactly,
// through reorders in a row and whatever changes the entries afterwards.
TEST(ListDocumentHistory, ReorderUndoesThroughTheOrderAlone) {
  // Trace of twice: second picks once[1], once[0], once[2], once[4], once[3], once[7], once[5],
  // once[6], which is w3, w5, w0, w1, w6, w4, w2, w7.
  const list_entry_order first = {5, 3, 0, 6, 1, 2, 7, 4};
  const list_entry_order second = {1, 0, 2, 4, 3, 7, 5, 6};
  const std::string before = "w0,w1,w2,w3,w4,w5,w6,w7,";
  const std::string once = "w5,w3,w0,w6,w1,w2,w7,w4,";
  const std::string twice = "w3,w5,w0,w1,w6,w4,w2,w7,";
  struct change_case {
    const char* name;
    std::function<void(list_document&)> change;  // after the reorders, with no snapshot of its own
    std::string after_change;
    std::string undone;  // Undo then gives back the order before the reorders
  };
  const change_case cases[] = {
      {"nothing", [](list_document&) {}, twice, before},
      {"set_entry", [](list_document& d) { d.set_entry(0, T("x")); }, "x,w5,w0,w1,w6,w4,w2,w7,", before},
      {"append", [](list_document& d) { d.append(T("x")); }, twice + "x,", before},
      {"compact", [](list_document& d) { d.compact([](int64_t i, text_view) { return i % 2 == 0; }); },
       "w3,w0,w6,w2,", before},
      {"clear", [](list_document& d) { d.clear(); }, "", before},
      {"set_entries", [](list_document& d) { d.set_entries({T("a")}); }, "a,", before},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    list_document doc = make_doc(8);
    doc.set_checked(2, true);
    doc.set_checked(6, true);
    doc.select(5);
    doc.set_first_row(3);
    // One snapshot before both reorders, so one Undo goes back past both of them to the first
    // order.
    doc.save_undo_before_reorder();
    ASSERT_TRUE(doc.reorder(first, [](int64_t) { return true; }));
    ASSERT_EQ(joined(doc), once);
    ASSERT_TRUE(doc.reorder(second, [](int64_t) { return true; }));
    ASSERT_EQ(joined(doc), twice);
    c.change(doc);
    EXPECT_EQ(joined(doc), c.after_change);
    const std::string changed = joined(doc);
    // Two rounds show that an Undo and Redo pair gives back the same states again.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(doc.undo());
      EXPECT_EQ(joined(doc), c.undone);
      // Marks on 2 and 6, selection 5 and first row 3 were set before the snapshot and come back
      // exactly.
      EXPECT_EQ(doc.checked(), (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 1, 0}));
      EXPECT_EQ(doc.checked_count(), 2);
      EXPECT_EQ(doc.selected(), 5);
      EXPECT_EQ(doc.first_row(), 3);
      ASSERT_TRUE(doc.redo());
      EXPECT_EQ(joined(doc), changed);
      // Redo restores the content as it was when Undo was pressed, with no marks.
      EXPECT_EQ(doc.checked_count(), 0);
    }
  }
  // After Undo, a change made without a snapshot leaves Redo its sorted list.
  list_document doc = make_doc(8);
  doc.save_undo_before_reorder();
  ASSERT_TRUE(doc.reorder(first, [](int64_t) { return true; }));
  ASSERT_TRUE(doc.undo());
  // set_entry takes no snapshot, so Redo still holds the reordered list and replaces "x" with it;
  // the Undo after that gives back the edited list.
  doc.set_entry(0, T("x"));
  ASSERT_TRUE(doc.redo());
  EXPECT_EQ(joined(doc), once);
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(joined(doc), "x,w1,w2,w3,w4,w5,w6,w7,");
}

// Long entries put in order: the snapshot costs the order and the marks, a
// few bytes an entry, not the text; a snapshot of another change holds it.
TEST(ListDocumentHistory, ReorderSnapshotHoldsTheOrderNotTheEntries) {
  const size_t n = 1000;
  std::vector<text_t> entries;
  // Each entry is 100 copies of one letter followed by the number n - i, from 1000 down to 1.
  for (size_t i = 0; i < n; ++i) entries.push_back(text_t(100, static_cast<char16_t>(u'a' + i % 26)) + string_from_int(static_cast<int64_t>(n - i)));
  list_document doc;
  doc.replace_all(entries, T("/x.dic"));
  list_entry_order reversed(n);
  // reversed[j] = n - 1 - j, so the last entry lands at position 0, which the check after Redo
  // looks for.
  for (size_t j = 0; j < n; ++j) reversed[j] = static_cast<uint32_t>(n - 1 - j);
  // 1000 entries times 100 characters times 2 bytes: 200,000 bytes of text, not counting the
  // numbers.
  const size_t text_bytes = n * 100 * sizeof(char16_t);
  // 4 bytes of index and 1 byte of mark per entry plus 64 bytes of slack: 5,064 bytes.
  const size_t order_bytes = n * (sizeof(uint32_t) + 1) + 64;

  doc.save_undo_before_reorder();
  ASSERT_TRUE(doc.reorder(reversed, [](int64_t) { return true; }));
  EXPECT_LE(doc.history().undo_snapshot.bytes(), order_bytes);
  ASSERT_TRUE(doc.undo());
  EXPECT_EQ(doc.entries(), entries);
  EXPECT_LE(doc.history().redo_snapshot.bytes(), order_bytes);
  ASSERT_TRUE(doc.redo());
  EXPECT_EQ(doc.entries()[0], entries[n - 1]);

  // A plain save_undo copies the entries, so its snapshot is at least the 200,000 bytes of text.
  doc.save_undo();
  EXPECT_GE(doc.history().undo_snapshot.bytes(), text_bytes);
}

TEST(ListDocumentEdits, SetEntriesClearsMarksAndKeepsThePageInRange) {
  list_document doc = make_doc(10);
  doc.set_checked(4, true);
  doc.select(4);
  doc.set_first_row(8);
  int notices = 0;
  doc.on_count_changed = [&] { ++notices; };
  // Three new entries: the mark and selection on entry 4 are dropped, and first row 8 drops to 2,
  // the last index.
  doc.set_entries({T("a"), T("b"), T("c")});
  EXPECT_EQ(joined(doc), "a,b,c,");
  EXPECT_EQ(doc.checked(), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(doc.checked_count(), 0);
  EXPECT_EQ(doc.selected(), -1);
  EXPECT_EQ(doc.first_row(), 2);
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(notices, 1);
  doc.set_entry(1, T("B"));
  // Index 3 is past the end of three entries, so this call leaves the list as it is.
  doc.set_entry(3, T("out of range"));
  EXPECT_EQ(joined(doc), "a,B,c,");
  // Saving under the current path clears the changed flag and keeps "/x.dic".
  doc.mark_saved(doc.path());
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(doc.path(), T("/x.dic"));
}

// ---- List commands ----------------------------------------------------------------

TEST(ListCommands, MarksAreNotContent) {
  // Check, uncheck and invert alter only marks: no message box, no changed flag and no undo step.
  list_document doc = make_doc(5);
  scripted_asker ask;
  const list_command_texts& t = dictionary_command_texts();
  EXPECT_TRUE(run_check_all(doc, t, ask.fn()));
  EXPECT_EQ(doc.checked_count(), 5);
  doc.set_checked(1, false);
  // After check_all and clearing mark 1, inverting leaves only entry 1 checked; inverting again
  // gives 4 of 5.
  EXPECT_TRUE(run_invert_checks(doc, t, ask.fn()));
  EXPECT_EQ(doc.checked_count(), 1);
  EXPECT_TRUE(doc.is_checked(1));
  EXPECT_TRUE(run_invert_checks(doc, t, ask.fn()));
  EXPECT_EQ(doc.checked_count(), 4);
  EXPECT_TRUE(run_uncheck_all(doc, t, ask.fn()));
  EXPECT_EQ(doc.checked_count(), 0);
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.can_undo());
  EXPECT_TRUE(ask.texts.empty());
}

// Every command refuses an empty document with the same notice and flag 16; the quiet
// delete_current call below refuses without a box, so six calls give five texts.
TEST(ListCommands, EmptyDocumentRefusesEveryCommand) {
  list_document doc;
  scripted_asker ask;
  const list_command_texts& t = dictionary_command_texts();
  EXPECT_FALSE(run_check_all(doc, t, ask.fn()));
  EXPECT_FALSE(run_uncheck_all(doc, t, ask.fn()));
  EXPECT_FALSE(run_invert_checks(doc, t, ask.fn()));
  EXPECT_FALSE(run_delete_checked(doc, t, ask.fn()));
  EXPECT_FALSE(run_delete_current(doc, t, ask.fn(), false));
  EXPECT_FALSE(run_delete_current(doc, t, ask.fn(), true));  // quiet: no box
  ASSERT_EQ(ask.texts.size(), 5u);
  for (const std::string& s : ask.texts) EXPECT_EQ(s, "No dictionary words found.");
  for (int f : ask.flags) EXPECT_EQ(f, 16);
}

// One row: the entries checked, the scripted answer, and the box text and content expected.
struct delete_checked_case {
  std::vector<int> checked;
  int answer;
  const char* question;  // "" when no question is asked
  const char* notice;    // "" when no notice
  const char* after;
};

// Answers follow the tests' use: 6 deletes, 7 stops, and 0 deletes as 6 does; the question uses
// "word" for 1 and "words" for more.
TEST(ListCommands, DeleteCheckedTable) {
  const delete_checked_case cases[] = {
      {{}, 6, "", "No selected dictionary words found.", "w0,w1,w2,"},
      {{1}, 6, "Really delete 1 dictionary word?", "", "w0,w2,"},
      {{0, 2}, 6, "Really delete 2 dictionary words?", "", "w1,"},
      {{0, 2}, 7, "Really delete 2 dictionary words?", "", "w0,w1,w2,"},  // No stops
      {{0, 2}, 0, "Really delete 2 dictionary words?", "", "w1,"},        // closed goes on
      {{0, 1, 2}, 6, "Really delete 3 dictionary words?", "", ""},
  };
  for (const delete_checked_case& c : cases) {
    list_document doc = make_doc(3);
    for (int i : c.checked) doc.set_checked(i, true);
    doc.select(1);
    scripted_asker ask;
    ask.answers = {c.answer};
    bool done = run_delete_checked(doc, dictionary_command_texts(), ask.fn());
    EXPECT_EQ(joined(doc), c.after) << c.question;
    // Each case shows exactly one box: the question when one is asked, else the notice; questions
    // carry flag 17 and notices 16.
    std::string expected_text = *c.question ? c.question : c.notice;
    ASSERT_EQ(ask.texts.size(), 1u);
    EXPECT_EQ(ask.texts[0], expected_text);
    EXPECT_EQ(ask.flags[0], *c.question ? 17 : 16);
    // The command's result matches the changed flag, so a refused or stopped delete leaves the
    // document unchanged.
    EXPECT_EQ(done, doc.changed());
    if (done) {
      EXPECT_EQ(doc.selected(), -1);
      EXPECT_EQ(doc.checked_count(), 0);
      EXPECT_TRUE(doc.can_undo());
      ASSERT_TRUE(doc.undo());
      EXPECT_EQ(joined(doc), "w0,w1,w2,");
      // Undo puts back the deleted entries together with their marks.
      EXPECT_EQ(doc.checked_count(), static_cast<int64_t>(c.checked.size()));
    } else {
      EXPECT_FALSE(doc.can_undo());
    }
  }
}

TEST(ListCommands, DeleteCurrentAsksWithTheEntryOnOneLineAndNeedsYes) {
  list_document doc;
  // The first entry holds a newline between the word part and its description.
  doc.replace_all({T("cat/S\npo:noun"), T("dog"), T("eel")}, T(""));
  doc.set_checked(2, true);
  doc.select(0);
  scripted_asker ask;
  // Here a closed box and No both refuse, unlike delete_checked, where 0 goes on; only the third
  // call, answered 6, deletes.
  ask.answers = {0, 7, 6};  // closed, No, Yes
  EXPECT_FALSE(run_delete_current(doc, dictionary_command_texts(), ask.fn(), false));
  EXPECT_FALSE(run_delete_current(doc, dictionary_command_texts(), ask.fn(), false));
  EXPECT_EQ(doc.count(), 3);
  EXPECT_TRUE(run_delete_current(doc, dictionary_command_texts(), ask.fn(), false));
  // The quoted entry has its newline replaced by a space so the question shows it on one line.
  EXPECT_EQ(ask.texts[0], "Really delete dictionary word?\n\"cat/S po:noun\"");
  EXPECT_EQ(ask.flags[0], 17);
  EXPECT_EQ(doc.count(), 2);
  EXPECT_EQ(doc.entries()[0], T("dog"));
  EXPECT_TRUE(doc.is_checked(1));  // the marks moved with their entries
  EXPECT_EQ(doc.checked_count(), 1);
  EXPECT_EQ(doc.selected(), -1);
  EXPECT_TRUE(doc.changed());

  scripted_asker quiet;
  // With the selection gone, the quiet call refuses without a box; the plain call shows a notice.
  EXPECT_FALSE(run_delete_current(doc, dictionary_command_texts(), quiet.fn(), true));
  EXPECT_TRUE(quiet.texts.empty());
  EXPECT_FALSE(run_delete_current(doc, dictionary_command_texts(), quiet.fn(), false));
  ASSERT_EQ(quiet.texts.size(), 1u);
  EXPECT_EQ(quiet.texts[0], "No dictionary word selected.");
}

// ---- Paged view ---------------------------------------------------------------------

struct nav_case {
  const char* name;
  list_key key;
  // Entry count, selection (-1 for none), first row shown and rows per page.
  int64_t n, sel, first, rows;
  int64_t want_sel, want_first;
};

TEST(ListNavigation, KeysTable) {
  // With 13 rows the last page of 100 entries starts at 87; for example "up off page near end"
  // moves 95 to 94, and its page start of 94 is held at 87.
  const int64_t R = 13;
  const nav_case cases[] = {
      // Up: the selection off the page is brought onto it first.
      {"up off page", list_key::up, 100, 50, 0, R, 49, 49},
      {"up mid page", list_key::up, 100, 5, 0, R, 4, 0},
      {"up first row scrolls", list_key::up, 100, 20, 20, R, 19, 19},
      {"up at the top", list_key::up, 100, 0, 0, R, 0, 0},
      {"up nothing selected", list_key::up, 100, -1, 30, R, -1, 30},
      {"up off page near end", list_key::up, 100, 95, 0, R, 94, 87},
      // Down.
      {"down mid page", list_key::down, 100, 3, 0, R, 4, 0},
      {"down last row scrolls", list_key::down, 100, 12, 0, R, 13, 1},
      {"down last entry stays", list_key::down, 100, 99, 87, R, 99, 87},
      {"down off page", list_key::down, 100, 50, 0, R, 51, 51},
      {"down off page near end", list_key::down, 100, 95, 0, R, 96, 87},
      {"down off page at last entry", list_key::down, 100, 99, 0, R, 99, 87},
      {"down short list end", list_key::down, 5, 4, 0, R, 4, 0},
      {"down short list", list_key::down, 5, 2, 0, R, 3, 0},
      {"down nothing selected", list_key::down, 100, -1, 0, R, -1, 0},
      // Home and End.
      {"home", list_key::home, 100, 50, 40, R, 0, 0},
      {"home empty", list_key::home, 0, -1, 0, R, -1, 0},
      {"end", list_key::end, 100, 3, 0, R, 99, 87},
      {"end short list", list_key::end, 5, -1, 0, R, 4, 0},
      {"end empty", list_key::end, 0, -1, 0, R, -1, 0},
      // Page Up and Page Down.
      {"page down", list_key::page_down, 100, 5, 0, R, 18, 13},
      {"page down nothing selected", list_key::page_down, 100, -1, 0, R, 12, 13},
      {"page down at the end", list_key::page_down, 100, 95, 85, R, 99, 87},
      {"page down off-page selection", list_key::page_down, 100, 60, 0, R, 73, 13},
      {"page up", list_key::page_up, 100, 30, 30, R, 17, 17},
      {"page up near top", list_key::page_up, 100, 5, 3, R, 0, 0},
      {"page up nothing selected", list_key::page_up, 100, -1, 20, R, 0, 7},
      {"page keys need more than a page", list_key::page_down, 13, 2, 0, R, 2, 0},
      {"page up short", list_key::page_up, 13, 12, 0, R, 12, 0},
  };
  for (const nav_case& c : cases) {
    // Row of the selection on the page, or -1 when off the page or nothing is selected;
    // list_navigate takes it alongside the selection.
    int64_t row = list_row_of(c.sel, c.first, c.n, c.rows);
    list_position got = list_navigate(c.key, c.n, c.sel, c.first, row, c.rows);
    EXPECT_EQ(got.selected, c.want_sel) << c.name;
    EXPECT_EQ(got.first_row, c.want_first) << c.name;
  }
}

TEST(ListView, PageArithmeticAndSelectionSync) {
  // A range 0..99 with a page of 13 stops at 87.
  EXPECT_EQ(list_last_first_row(100, 13), 87);
  EXPECT_EQ(list_clamp_first_row(95, 100, 13), 87);
  EXPECT_EQ(list_clamp_first_row(-3, 100, 13), 0);
  EXPECT_EQ(list_last_first_row(5, 13), 0);
  EXPECT_EQ(list_last_first_row(0, 13), 0);
  // Page length is the rows left from the first row, at most a page: 100 - 87 = 13, and 5 for a
  // 5-entry list.
  EXPECT_EQ(list_page_length(87, 100, 13), 13);
  EXPECT_EQ(list_page_length(0, 5, 13), 5);
  EXPECT_EQ(list_page_length(0, 0, 13), 0);
  // Entry 50 on a page starting at 45 is row 5; a page starting at 0 does not reach it.
  EXPECT_EQ(list_row_of(50, 45, 100, 13), 5);
  EXPECT_EQ(list_row_of(50, 0, 100, 13), -1);
  EXPECT_EQ(list_row_of(-1, 0, 100, 13), -1);
  // Entry index 41 is shown as the number 42 on its own line above the entry, whose own newline is
  // kept.
  EXPECT_EQ(list_row_text(41, T("cat/S\npo:noun")), T("42\ncat/S\npo:noun"));
  // A row on the page maps back to first row plus row: 20 + 3 = 23.
  EXPECT_EQ(list_sync_selection(50, 3, 20), 23);
  EXPECT_EQ(list_sync_selection(50, -1, 0), 50);  // off the page: kept
  EXPECT_EQ(list_sync_selection(-1, -1, 0), -1);
}

TEST(ListView, ChecksTakenFromThePage) {
  // Only entry 11 is checked before the page is read.
  list_document doc = make_doc(20);
  doc.set_checked(11, true);
  // Page 10..19: rows 0 and 2 checked (one also selected), row 1 cleared.
  std::vector<int> states(10, 0);
  states[0] = 2;
  states[2] = 3;
  states[5] = 1;
  // States 2 and 3 set a mark and 0 and 1 clear one; the call returns true when a mark changed,
  // false on the same states again, and it never touches the changed flag or history.
  EXPECT_TRUE(list_take_page_checks(doc, 10, 13, states));
  EXPECT_TRUE(doc.is_checked(10));
  EXPECT_FALSE(doc.is_checked(11));
  EXPECT_TRUE(doc.is_checked(12));
  EXPECT_FALSE(doc.is_checked(15));
  EXPECT_EQ(doc.checked_count(), 2);
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.can_undo());
  EXPECT_FALSE(list_take_page_checks(doc, 10, 13, states));
  // More states than rows on the page touch nothing outside it.
  doc.set_checked(19, true);
  // A page at 19 in 20 entries has one row, so only the first of the 13 states is applied.
  EXPECT_TRUE(list_take_page_checks(doc, 19, 13, std::vector<int>(13, 0)));
  EXPECT_FALSE(doc.is_checked(19));
  EXPECT_EQ(doc.checked_count(), 2);
  EXPECT_EQ(doc.count(), 20);
}

TEST(ListView, Labels) {
  // With no selection the status shows the label and the grouped count; with selection 2 it shows
  // "3/12,345", counting from 1.
  EXPECT_EQ(list_status_label_text(T("# Words:"), T("Word: ["), 12345, -1, T(",")), T("# Words:12,345"));
  EXPECT_EQ(list_status_label_text(T("# Words:"), T("Word: ["), 12345, 2, T(",")), T("Word: [3/12,345]"));
  EXPECT_EQ(list_status_label_text(T("# Words:"), T("Word: ["), 0, -1, T(",")), T("# Words:0"));
  // None for no marks, All when every entry is marked, the number otherwise.
  EXPECT_EQ(list_selected_label_text(0, 0), T("Selected:None"));
  EXPECT_EQ(list_selected_label_text(0, 5), T("Selected:None"));
  EXPECT_EQ(list_selected_label_text(5, 5), T("Selected:All"));
  EXPECT_EQ(list_selected_label_text(1234, 5000), T("Selected:1234"));
  EXPECT_EQ(list_changed_mark_text(true), T("\xe2\x97\x8f"));
  EXPECT_EQ(list_changed_mark_text(false), T(""));
}

}  // namespace

// ---- The note of flags beyond ASCII -------------------------------------------------

// A loader's "no flag beyond ASCII" survives what cannot bring one in; every
// edit that may bring one in sets the note, and undo, redo and a cancelled
// tool put back the note of the content they put back.
TEST(ListDocumentNonAsciiFlags, NoEditLeavesTheNoteFalseWithCause) {
  // replace_all leaves the note unknown, read as true, until a loader sets it.
  list_document doc = make_doc(3);
  EXPECT_TRUE(doc.may_have_non_ascii_flags());  // unknown after replace_all
  doc.note_non_ascii_flags(false);
  // Entries beyond ASCII only in the word or description, an ASCII-only append and a delete all
  // keep the note false.
  doc.set_entry(0, u"\u017Caba/A\npo:\u017C");  // a word and a description beyond ASCII
  doc.append(u"kot/AB");
  doc.select(1);
  doc.delete_selected();
  EXPECT_FALSE(doc.may_have_non_ascii_flags());

  doc.save_undo();
  // The character after the slash is beyond ASCII, so the note turns true, and Undo and Redo carry
  // it with the content they restore.
  doc.set_entry(0, u"kot/\u0105");
  EXPECT_TRUE(doc.may_have_non_ascii_flags());
  ASSERT_TRUE(doc.undo());
  EXPECT_FALSE(doc.may_have_non_ascii_flags());
  ASSERT_TRUE(doc.redo());
  EXPECT_TRUE(doc.may_have_non_ascii_flags());
  ASSERT_TRUE(doc.undo());

  {
    // The cancelled tool restores the content without the appended entry, and the note with it.
    list_tool_edit tool(doc);
    tool.before_change();
    doc.append(u"pies/\u0107");
    EXPECT_TRUE(doc.may_have_non_ascii_flags());
    tool.cancel();
  }
  EXPECT_FALSE(doc.may_have_non_ascii_flags());

  doc.set_entries(entry_list(std::vector<text_t>{u"kot/A"}));  // a tool's new list: not looked at
  EXPECT_TRUE(doc.may_have_non_ascii_flags());
  // An empty list cannot hold such a flag, so clear sets the note to false.
  doc.clear();
  EXPECT_FALSE(doc.may_have_non_ascii_flags());
  doc.append(u"a/\u00E9");
  EXPECT_TRUE(doc.may_have_non_ascii_flags());
}
