/*
 * Builds the paired input and log text views with their button row, and the log-index checkbox and
 * spin, then dispatches the clicks those gadgets share. build_paste_and_log places every gadget by
 * id from a paste_and_log_ids set. handle_paste_and_log_gadget takes any gadget event and returns
 * false for ids it does not own, so a window's handler can try it first and fall back to its own
 * cases. The log-index flag is written through the caller's int64_t, so the caller keeps that
 * state.
 */
#include "tools/paste_and_log_ui.h"

#include "gui/gui.h"
#include "gui/text_cursor.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/window_helpers_ui.h"

namespace {
constexpr int kProcessImage = 30042;
constexpr int kLogIndexMax = 9999999;
}  // namespace

void build_paste_and_log(const paste_and_log_ids& ids, const text_t& input_tooltip, text_view resolution) {
  // Both views grow by the resolution's extra width and height. The log view sits 20 pixels right
  // of the input view and has the same size.
  const int ew = static_cast<int>(scale_extra_width_for(resolution, 50));
  const int eh = static_cast<int>(scale_extra_height_for(resolution, 100));
  const int bw = static_cast<int>(image_button_width), bh = static_cast<int>(image_button_height);
  gadget_create_text_view(ids.input, 10, 10, 485 + ew, 390 + eh);
  gadget_set_tooltip(ids.input, input_tooltip);
  use_language_font(ids.input);
  gadget_create_text_view(ids.log, right_of(ids.input) + 20, 10, 485 + ew, 390 + eh);
  gadget_set_tooltip(ids.log, u"Output to be placed in log file.");
  use_language_font(ids.log);
  // Each button is placed relative to the one before it, so the order process, clear, bottom, top
  // must be kept: every call needs its left neighbour to exist already.
  create_image_button_below(ids.process, ids.input, bw, bh, kProcessImage, 10, u"Process", 0);
  create_image_button_right_of(ids.clear, ids.process, bw, bh, IMAGE_CLEAR, 15, u"Clear", 0);
  create_image_button_right_of(ids.input_bottom, ids.clear, bw, bh, IMAGE_GO_BOTTOM, 25, u"Go to bottom", 0);
  create_image_button_right_of(ids.input_top, ids.input_bottom, bw, bh, IMAGE_GO_TOP, 5, u"Go to top", 0);
}

void build_log_index(int check, int spin, int x, int y, std::initializer_list<int> row_buttons) {
  gadget_create_checkbox(check, x, y, 180, static_cast<int>(check_box_height), u"Log Index Starting at:");
  // The checkbox starts checked and the spin starts at 1; the spin accepts 1 to kLogIndexMax.
  gadget_set_state(check, 1);
  gadget_create_spin(spin, right_of(check) + 5, y, 100, static_cast<int>(spin_gadget_height), 1, kLogIndexMax,
                     SPIN_NUMERIC);
  gadget_set_state(spin, 1);
  gadget_set_tooltip(spin, u"For log file.");
  // The spin reaches into the buttons' column: they move, it keeps its size.
  if (row_buttons.size() == 0) return;
  // The shift is how far the first row button must move to clear the spin by 10 pixels. For
  // example, a spin ending at 300 with the first button at 280 gives a shift of 30, and every
  // listed button moves right by 30. A shift of zero or less means the buttons already clear the
  // spin.
  const int shift = right_of(spin) + 10 - gadget_x(*row_buttons.begin());
  if (shift <= 0) return;
  for (int g : row_buttons) gadget_move_resize(g, gadget_x(g) + shift, GUI_KEEP, GUI_KEEP, GUI_KEEP);
}

bool handle_paste_and_log_gadget(const paste_and_log_ids& ids, int gadget, int64_t& log_index_enabled) {
  // Gadget id 0 is never treated as one of these gadgets.
  if (gadget == 0) return false;
  if (gadget == ids.clear) {
    gadget_set_text(ids.input, u"");
  } else if (gadget == ids.input_bottom || gadget == ids.log_bottom) {
    // INT64_MAX as the position puts the caret at the end of the text.
    gadget_set_cursor_position(gadget == ids.input_bottom ? ids.input : ids.log, INT64_MAX);
  } else if (gadget == ids.input_top || gadget == ids.log_top) {
    // "Go to top" leaves the caret after the first character, as elsewhere.
    gadget_set_cursor_position(gadget == ids.input_top ? ids.input : ids.log, 1);
  } else if (gadget == ids.log_index) {
    // The flag is stored as 1 or 0, and the start spin is enabled only while the box is checked.
    log_index_enabled = gadget_get_state(ids.log_index) ? 1 : 0;
    gadget_set_disabled(ids.log_start, log_index_enabled ? 0 : 1);
  } else {
    // Unknown gadgets return false so the caller handles them.
    return false;
  }
  return true;
}
