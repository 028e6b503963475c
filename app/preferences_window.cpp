/*
 * Runs the modal preferences window, in which every gadget event is written straight into
 * prefs.record, and applies or rolls back the result when the window closes.
 * show_preferences_window first measures the client area of a maximized main window with a
 * temporary window, and on a first run proposes a resolution and line count from it. It copies the
 * record into prefs.backup, builds the gadgets, and loops on events through handle_gadget. The
 * preferences_window struct carries the measured screen and the font now loaded between those
 * handlers. Cancel restores the backup, while OK applies the values, may rebuild the main window
 * keeping its one-time lists and texts, and then repages the paged lists. run_preferences_gate
 * opens the window only when no readable, non-empty prefs file exists.
 */
#include "app/preferences_window.h"

#include "app/last_update_check.h"
#include "app/main_loop_ui.h"
#include "app/main_window.h"
#include "common/date_time.h"
#include "common/file.h"
#include "gui/gui.h"
#include "gui/modal_window.h"
#include "kit/command_registry.h"
#include "kit/ids.h"
#include "kit/layout.h"
#include "kit/list_view_ui.h"
#include "kit/preferences.h"
#include "kit/recent_files_ui.h"
#include "kit/window_helpers_ui.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace preferences_ids;

// Image numbers passed to the image helpers: the first sits beside the maximum-resolution option,
// the second beside each fixed resolution larger than the measured screen and beside the words
// warning.
constexpr int IMAGE_MAXIMISE_WINDOW = 30063;
constexpr int IMAGE_SIZE_WARNING = 30066;

// Also the width the three bottom buttons are centred in.
constexpr int WINDOW_WIDTH = 894;
constexpr int MEASURE_WINDOW_FLAGS = 566;  // maximized, sizeable, system menu, both boxes
// Upper bound on waiting for the measuring window's EVENT_SIZED; once it passes, the side is read
// from whatever size the window has then.
constexpr int MEASURE_TIMEOUT_MS = 5000;
// Mask passed to date_format for the "Last checked:" label.
constexpr char16_t kDateMask[] = u"%yyyy-%mm-%dd %hh:%ii:%ss";

// One fixed resolution choice. Its text is the radio label, the value stored in window_resolution
// and the input parse_resolution reads for the fit check against the screen.
struct resolution_option {
  int gadget;
  const char16_t* text;
  int warning;  // gadget of the image shown when the screen is smaller
};
// In the order they are shown.
constexpr resolution_option kResolutions[4] = {
    {RES_1280_600, u"1280×600", RES_1280_600_WARNING},
    {RES_1280_768, u"1280×768", RES_1280_768_WARNING},
    {RES_1440_600, u"1440×600", RES_1440_600_WARNING},
    {RES_1440_768, u"1440×768", RES_1440_768_WARNING},
};

// One update frequency: text is the radio label, value is what check_for_updates stores and is
// compared against to preselect the radio.
struct update_option {
  int gadget;
  const char16_t* text;
  const char16_t* value;
};
// Placed left to right 74 pixels apart in this order.
constexpr update_option kUpdateOptions[4] = {
    {UPDATE_MANUAL, u"Manual", u"manual"},
    {UPDATE_DAILY, u"Daily", u"daily"},
    {UPDATE_WEEKLY, u"Weekly", u"weekly"},
    {UPDATE_MONTHLY, u"Monthly", u"monthly"},
};

// The window follows the resolution and the pixels of the record as they
// change.
int sy(const preferences_kwx4& p, int64_t percent) {
  // Both list_height and window_height_for_layout pass 100, so they add the full extra height of
  // the chosen resolution.
  return static_cast<int>(scale_extra_height_for(p.window_resolution, percent));
}
// pixels_plus only changes the list, and through place_bottom_gadgets the spins under it. For
// example, with an extra height of 0 and pixels_plus of -3 the list is 312 pixels high.
int list_height(const preferences_kwx4& p) { return sy(p, 100) + static_cast<int>(p.pixels_plus) + 315; }
// The window height does not include pixels_plus, so the buttons stay put while the list grows or
// shrinks.
int window_height_for_layout(const preferences_kwx4& p) { return sy(p, 100) + 570; }

// The font 1001 holds now (the window reloads it only when the choice differs).
struct font_choice {
  text_t family;
  text_t size;
  int64_t style = 0;
  // All three fields are compared, so a change of style alone also counts as a different font and
  // causes a reload.
  bool operator==(const font_choice&) const = default;
};
// What the open window keeps: the screen it measured at opening, the
// largest resolution that fits it, and the font 1001 holds now.
struct preferences_window {
  // Filled by measure_screen, or taken from the default resolution when the measurement is
  // unusable. Each fixed option wider or taller than these gets a warning image.
  int64_t screen_width = 0, screen_height = 0;
  // The "W×H" text shown on RES_MAXIMUM and stored in window_resolution when that option is
  // chosen.
  text_t maximum_resolution;
  // Starts as the backup's font. on_font_button compares against it to skip reloading, and Cancel
  // compares against it to decide whether to reload the saved font.
  font_choice loaded_font;
};

font_choice font_of(const preferences_kwx4& p) {
  return {p.font_for_language, p.font_for_language_size, p.font_for_language_style};
}

// The size is kept as text and converted here. A failed load only shows an error, and
// on_font_button still records the choice as loaded.
void load_language_font(const font_choice& f) {
  if (!font_load(FONT_LANGUAGE, f.family, static_cast<int>(string_to_int(f.size)), static_cast<int>(f.style)))
    show_error(u"Can't load " + f.family + u" font.");
}

// One side of the client area a maximized main window gets; 0 when it
// cannot be measured.
int measure_screen_side(bool height) {
  // The window number is fixed, so an existing window with that number is reported and yields 0,
  // which measure_screen turns into the default resolution.
  if (window_exists(SCREEN_MEASURE_WINDOW)) {
    message_box(u"Error!", u"Window number " + string_from_int(SCREEN_MEASURE_WINDOW) + u" already exists.",
                MB_ICON_ERROR);
    return 0;
  }
  // Opened maximized through MEASURE_WINDOW_FLAGS, so its size after EVENT_SIZED is the maximized
  // size.
  if (!window_open_no_parent(SCREEN_MEASURE_WINDOW, GUI_KEEP, GUI_KEEP, 600, 500, u"Getting Maximum Window Size",
                             MEASURE_WINDOW_FLAGS)) {
    message_box(u"Error!", u"Can't open a window.", MB_ICON_ERROR);
    return 0;
  }
  // A menu bar and a status bar, so the client area is what a main window gets.
  menu_create_bar(SCREEN_MEASURE_WINDOW, window_widget(SCREEN_MEASURE_WINDOW));
  menu_add_title(u"File");
  status_bar_create(SCREEN_MEASURE_WINDOW, window_widget(SCREEN_MEASURE_WINDOW));
  status_bar_add_field(GUI_KEEP);
  // Polls in 100 ms steps until this window reports EVENT_SIZED or the timeout passes. Events of
  // other windows do not stop the wait.
  const int64_t start = time_elapsed_ms();
  while (time_elapsed_ms() - start < MEASURE_TIMEOUT_MS) {
    const int type = event_wait_timeout(100);
    if (type == EVENT_SIZED && event_get_window() == SCREEN_MEASURE_WINDOW) break;
  }
  const int side = height ? window_height(SCREEN_MEASURE_WINDOW) : window_width(SCREEN_MEASURE_WINDOW);
  // The menu bar is freed before its window is closed.
  menu_free(SCREEN_MEASURE_WINDOW);
  window_close(SCREEN_MEASURE_WINDOW);
  return side;
}

// Each side opens and closes its own measuring window, so the screen is measured with two windows
// in turn.
void measure_screen(preferences_window& w) {
  w.screen_width = measure_screen_side(false);
  w.screen_height = measure_screen_side(true);
  // A failed measurement proposes the default instead of a window of no size.
  if (!resolution_is_usable(string_from_int(w.screen_width) + u"×" + string_from_int(w.screen_height))) {
    parse_resolution(default_preferences().window_resolution, w.screen_width, w.screen_height);
  }
  // Built after any fallback, so the maximum option always shows the sizes that were actually
  // used.
  w.maximum_resolution = string_from_int(w.screen_width) + u"×" + string_from_int(w.screen_height);
}

// The 13 default rows scaled to the list height of the proposed resolution.
void propose_first_run_values(preferences& prefs, const text_t& maximum_resolution) {
  // On a first run the proposal is the largest resolution that fits.
  prefs.record.window_resolution = maximum_resolution;
  const int64_t s = string_to_int(prefs.applied.font_for_language_size);
  // The rows are scaled against the dictionary list as it is now, minus twice the font size.
  const int64_t denominator = gadget_height(DICTIONARY_LIST) - 2 * s;
  if (denominator <= 0) return;  // no main window to measure the rows against
  // The 13 default rows are scaled by the ratio of the new list height to the current one, with
  // twice the font size subtracted from both. For example, with a new list of 715, a size of 10
  // and a current list of 335, (715*13-20)/315 = 9275/315 gives 29 rows after integer division.
  const int64_t rows =
      ((scale_extra_height_for(prefs.record.window_resolution, 100) + prefs.applied.pixels_plus + 315) * 13 - 2 * s) /
      denominator;
  // Clamped so that the proposal is a value the LINES_SPIN check accepts.
  prefs.record.number_of_lines = std::clamp<int64_t>(rows, PREFS_LINES_MIN, PREFS_LINES_MAX);
}

text_t last_checked_text(const preferences_kwx4& p) {
  const text_t date = date_format(kDateMask, p.last_check_updates_time);
  // An empty formatted date shows as "n/a".
  return u"Last checked:" + (date.empty() ? text_t(u"n/a") : date);
}

text_t separator_preview(const preferences_kwx4& p) {
  // Formats one million with the chosen separator, so the preview changes as the one-character
  // entry does.
  return u"Preview:" + string_format_number(0, u".", p.number_separator_chr, 1000000.0);
}

// ---- Building ---------------------------------------------------------------------------------

void label_right_of(int g, int reference, const text_t& text) {
  // Placed 8 pixels right of the reference and centred on its height. The width starts at 0 and is
  // then fitted to the text.
  gadget_create_label(g, gadget_x(reference) + gadget_width(reference) + 8,
                      gadget_y(reference) + (gadget_height(reference) - text_gadget_height) / 2, 0,
                      static_cast<int>(text_gadget_height), text);
  fit_gadget_to_content(g);
}

void spin_with_label(int spin, int label, int x, int y, int width, int min, int max, int64_t value,
                     const text_t& text) {
  // Not a numeric spin: that would put a clamped value back when the focus
  // leaves, so an invalid text would pass the checks of Save and OK while
  // the record holds what was typed. The arrows are stepped here instead.
  gadget_create_spin(spin, x, y, width, static_cast<int>(spin_gadget_height), min, max, 0);
  // Sets the initial value through the same helper that the arrow handling uses.
  set_spin_value_if_changed(spin, value);
  label_right_of(label, spin, text);
}

// The gadgets whose place follows the window height.
void place_bottom_gadgets(const preferences_kwx4& p) {
  // Called when the window is built, after a resolution change, and after a pixels change that is
  // in range. Everything below the list depends on the list height or the window height.
  const int height = window_height_for_layout(p);
  gadget_move_resize(LINES_LIST, GUI_KEEP, GUI_KEEP, GUI_KEEP, list_height(p));
  // The two spins stack under the list, 8 pixels below it and 6 pixels apart.
  const int spin_y = gadget_y(LINES_LIST) + gadget_height(LINES_LIST) + 8;
  gadget_move_resize(LINES_SPIN, GUI_KEEP, spin_y, GUI_KEEP, GUI_KEEP);
  gadget_move_resize(PIXELS_SPIN, GUI_KEEP, spin_y + static_cast<int>(spin_gadget_height) + 6, GUI_KEEP, GUI_KEEP);
  // Each label is centred vertically on its spin.
  for (auto [label, spin] : {std::pair{LINES_LABEL, LINES_SPIN}, std::pair{PIXELS_LABEL, PIXELS_SPIN}})
    gadget_move_resize(label, GUI_KEEP, gadget_y(spin) + (gadget_height(spin) - static_cast<int>(text_gadget_height)) / 2,
                       GUI_KEEP, GUI_KEEP);
  // The buttons sit 10 pixels above the bottom edge of the layout height.
  const int button_y = height - 10 - static_cast<int>(image_button_height);
  // Three buttons with two 20-pixel gaps, centred in WINDOW_WIDTH. For example, buttons 40 wide
  // give a total of 160 and a start at (894-160)/2 = 367.
  const int buttons_width = 3 * static_cast<int>(image_button_width) + 2 * 20;
  int x = (WINDOW_WIDTH - buttons_width) / 2;
  for (int button : {SAVE_BUTTON, OK_BUTTON, CANCEL_BUTTON}) {
    gadget_move_resize(button, x, button_y, GUI_KEEP, GUI_KEEP);
    x += static_cast<int>(image_button_width) + 20;
  }
  // The hint sits 26 pixels above the buttons, and its text 2 pixels lower than its icon.
  const int hint_y = button_y - 26;
  gadget_move_resize(HINT_ICON, GUI_KEEP, hint_y, GUI_KEEP, GUI_KEEP);
  gadget_move_resize(HINT_LABEL, GUI_KEEP, hint_y + 2, GUI_KEEP, GUI_KEEP);
}

void fill_aff_aid_combo(const preferences_kwx4& p, const aff_aid_languages& aff_aid) {
  // Item 0 is "n/a", so entry i becomes item i+1, which handle_gadget undoes with entries[item -
  // 1].
  gadget_clear_items(AFF_AID_COMBO);
  gadget_add_item(AFF_AID_COMBO, -1, u"n/a");
  int selected = 0;
  for (size_t i = 0; i < aff_aid.entries.size(); ++i) {
    const text_t& entry = aff_aid.entries[i];
    // Each entry is newline-separated: field 1 is the shown name, field 2 an image number, field 3
    // the value stored in aff_aid_language.
    const int image = static_cast<int>(string_to_int(string_nth_field(entry, 2, u"\n")));
    // A missing image gives an item without a picture instead of failing.
    GdkPixbuf* picture = image_exists(image) ? image_pixbuf(image) : nullptr;
    gadget_add_item_image(AFF_AID_COMBO, -1, string_nth_field(entry, 1, u"\n"), picture);
    // When no entry matches, selected stays 0 and "n/a" is shown.
    if (!entry.empty() && string_nth_field(entry, 3, u"\n") == p.aff_aid_language)
      selected = static_cast<int>(i) + 1;
  }
  gadget_set_state(AFF_AID_COMBO, selected);
}

// The label is right-aligned in 60 pixels with the combo 2 pixels after it. Items are added in
// colour order, so the combo's state is the stored colour index itself.
void colour_combo(int label, int combo, int x, int y, const text_t& text, int64_t value) {
  gadget_create_label_ex(label, x, y + 4, 60, static_cast<int>(text_gadget_height), text, LABEL_RIGHT);
  gadget_create_combo_box_ex(combo, x + 62, y, 78, static_cast<int>(combo_box_height), COMBO_IMAGES);
  for (int i = 0; i < AFFIX_COLOUR_COUNT; ++i)
    gadget_add_item_image(combo, -1, u"", image_pixbuf(IMAGE_AFFIX_COLOUR_FIRST + i));
  gadget_set_state(combo, static_cast<int>(value));
}

// Besides creating gadgets, this replaces a window_resolution that matches no fixed option with
// the measured maximum.
void build_window(const preferences_window& measured, preferences_kwx4& p, const aff_aid_languages& aff_aid) {
  const int label_h = static_cast<int>(text_gadget_height);

  // Column 1: the visible lines.
  gadget_create_column_list_ex(LINES_LIST, 10, 10, 220, list_height(p), u"# Visible lines (OS specific)", 1000,
                               LIST_CHECK_BOXES);
  use_language_font(LINES_LIST);
  // Hidden while the PREFS_LINES_MAX rows are added, then shown again.
  gadget_set_hidden(LINES_LIST, 1);
  std::vector<text_t> rows;
  rows.reserve(PREFS_LINES_MAX);
  for (int i = 1; i <= PREFS_LINES_MAX; ++i) rows.push_back(u"Line " + string_from_int(i));
  gadget_add_items(LINES_LIST, rows);
  gadget_set_hidden(LINES_LIST, 0);
  // Row n-1 stands for n visible lines, which is the same mapping handle_gadget applies on a
  // click.
  gadget_set_state(LINES_LIST, static_cast<int>(p.number_of_lines) - 1);
  // Built with y 0 because place_bottom_gadgets sets the real position under the list at the end
  // of the build.
  spin_with_label(LINES_SPIN, LINES_LABEL, 10, 0, 90, PREFS_LINES_MIN, PREFS_LINES_MAX, p.number_of_lines,
                  u"Visible lines");
  spin_with_label(PIXELS_SPIN, PIXELS_LABEL, 10, 0, 90, PREFS_PIXELS_MIN, PREFS_PIXELS_MAX, p.pixels_plus,
                  u"Plus/Minus Pixels");

  // Column 2: resolution, LanguageTool, AFF aid, separator, colours.
  const int x2 = 245, w2 = 300;
  gadget_create_frame(RESOLUTION_FRAME, x2, 5, w2, 160, u"Resolution");
  // The fixed options are stacked 26 pixels apart, starting 27 pixels down.
  int y = 27;
  for (const resolution_option& r : kResolutions) {
    gadget_create_radio_button(r.gadget, x2 + 15, y, 110, static_cast<int>(option_gadget_height), r.text);
    y += 26;
  }
  // Created last of the group: images in between would start a new group.
  gadget_create_radio_button(RES_MAXIMUM, x2 + 15, y, 110, static_cast<int>(option_gadget_height),
                             measured.maximum_resolution);
  for (const resolution_option& r : kResolutions) {
    int64_t w = 0, h = 0;
    // Each fixed resolution wider or taller than the measured screen gets a warning image.
    parse_resolution(r.text, w, h);
    if (w > measured.screen_width || h > measured.screen_height)
      create_image_right_of(r.warning, r.gadget, IMAGE_SIZE_WARNING, 5, 0, u"");
  }
  create_image_right_of(RES_MAXIMUM_IMAGE, RES_MAXIMUM, IMAGE_MAXIMISE_WINDOW, 5, 0, u"Maximise Window");
  // Below 600 measured pixels of height, the maximum option is disabled, since it would be shorter
  // than every fixed option.
  gadget_set_disabled(RES_MAXIMUM, measured.screen_height < 600 ? 1 : 0);
  // A stored resolution that is not one of the fixed texts, such as a maximum measured on another
  // screen, selects RES_MAXIMUM and takes the current measurement.
  int chosen = RES_MAXIMUM;
  for (const resolution_option& r : kResolutions)
    if (p.window_resolution == r.text) chosen = r.gadget;
  if (chosen == RES_MAXIMUM) p.window_resolution = measured.maximum_resolution;
  gadget_set_state(chosen, 1);

  gadget_create_frame(LT_FRAME, x2, 170, w2, 60, u"LanguageTool");
  spin_with_label(LT_SPIN, LT_LABEL, x2 + 15, 190, 70, PREFS_LT_LINES_MIN, PREFS_LT_LINES_MAX,
                  p.number_of_lines_languagetool, u"Minimum lines between rules");

  gadget_create_frame(AFF_AID_FRAME, x2, 235, w2, 58, u".AFF Aid Language");
  gadget_create_combo_box_ex(AFF_AID_COMBO, x2 + 15, 257, w2 - 30, static_cast<int>(combo_box_height), COMBO_IMAGES);
  use_language_font(AFF_AID_COMBO);
  fill_aff_aid_combo(p, aff_aid);

  gadget_create_frame(SEPARATOR_FRAME, x2, 298, w2, 58, u"Number separator character");
  gadget_create_entry(SEPARATOR_ENTRY, x2 + 15, 321, 40, static_cast<int>(string_gadget_height),
                      p.number_separator_chr);
  // Limits the entry to one character.
  gadget_set_attribute(SEPARATOR_ENTRY, ATTR_MAX_LENGTH, 1);
  gadget_set_tooltip(SEPARATOR_ENTRY, u"One character max only. It can be left blank.");
  label_right_of(SEPARATOR_PREVIEW, SEPARATOR_ENTRY, separator_preview(p));

  gadget_create_frame(COLOUR_FRAME, x2, 361, w2, 90, u"Affix Colours");
  colour_combo(PRIMARY_LABEL, PRIMARY_COMBO, x2 + 5, 383, u"Primary ", p.affix_colour_primary);
  colour_combo(SUFFIX_LABEL, SUFFIX_COMBO, x2 + 150, 383, u"Suffix ", p.affix_colour_suffix);
  colour_combo(BOTH_LABEL, BOTH_COMBO, x2 + 5, 415, u"Both ", p.affix_colour_both);
  colour_combo(PREFIX_LABEL, PREFIX_COMBO, x2 + 150, 415, u"Prefix ", p.affix_colour_prefix);

  // Column 3: decoding warning, autocorrect, updates, font.
  const int x3 = 560, w3 = 324;
  gadget_create_frame(WARN_FRAME, x3, 5, w3, 60, u"Warn over N words decoding (RAM/SSD/HDD)");
  spin_with_label(WARN_SPIN, WARN_LABEL, x3 + 15, 25, 110, PREFS_WARN_WORDS_MIN, PREFS_WARN_WORDS_MAX,
                  p.ask_after_n_words, u"Words (0 disables)");
  // The warning image follows the label so that it sits right after its fitted text.
  create_image_right_of(WARN_IMAGE, WARN_LABEL, IMAGE_SIZE_WARNING, 5, 0, u"");

  gadget_create_frame(AC_FRAME, x3, 70, w3, 60, u"Autocorrect");
  spin_with_label(AC_SPIN, AC_LABEL, x3 + 15, 90, 70, PREFS_AC_SPACES_MIN, PREFS_AC_SPACES_MAX,
                  p.autocorrect_spaces_on_left, u"Spaces on the left of each line");

  gadget_create_frame(UPDATE_FRAME, x3, 135, w3, 100, u"Check for Updates");
  int x = x3 + 15;
  for (const update_option& u : kUpdateOptions) {
    gadget_create_radio_button(u.gadget, x, 157, 72, static_cast<int>(option_gadget_height), u.text);
    // Only the option whose value matches is switched on; with no match, none is.
    if (p.check_for_updates == u.value) gadget_set_state(u.gadget, 1);
    x += 74;
  }
  gadget_create_label(UPDATE_LABEL, x3 + 15, 197, 0, label_h, last_checked_text(p));
  fit_gadget_to_content(UPDATE_LABEL);
  // Right-aligned 15 pixels inside the frame.
  create_image_button_at(UPDATE_BUTTON, x3 + w3 - 15 - static_cast<int>(image_button_width), 183,
                         static_cast<int>(image_button_width), static_cast<int>(image_button_height),
                         IMAGE_CHECK_UPDATES, 0, u"Check for updates", 0);

  gadget_create_frame(FONT_FRAME, x3, 240, w3, 100, u"Font for language");
  // Read-only: the family and size change only through the font dialog.
  gadget_create_entry_ex(FONT_FAMILY, x3 + 15, 262, 170, static_cast<int>(string_gadget_height),
                         p.font_for_language, ENTRY_READ_ONLY);
  gadget_create_entry_ex(FONT_SIZE, x3 + 190, 262, 50, static_cast<int>(string_gadget_height),
                         p.font_for_language_size, ENTRY_READ_ONLY);
  create_image_button_at(FONT_BUTTON, x3 + w3 - 15 - static_cast<int>(image_button_width), 252,
                         static_cast<int>(image_button_width), static_cast<int>(image_button_height), IMAGE_FONT, 0,
                         u"", 0);
  // Uses the language font so that a newly chosen font can be tried here.
  gadget_create_entry(FONT_TEST, x3 + 15, 303, w3 - 30, static_cast<int>(string_gadget_height), u"");
  use_language_font(FONT_TEST);
  gadget_set_tooltip(FONT_TEST, u"Type here to test the font");

  // The hint and the three buttons at the bottom centre.
  create_image_at(HINT_ICON, 250, 0, IMAGE_INFORMATION, 0, u"");
  gadget_create_label(HINT_LABEL, 250 + image_width(IMAGE_INFORMATION) + 6, 0, 0, label_h,
                      u"Select the number of visible lines and save the settings.");
  fit_gadget_to_content(HINT_LABEL);
  for (auto [button, image, tooltip] : {std::tuple{SAVE_BUTTON, IMAGE_SAVE, u"Save Preferences"},
                                        std::tuple{OK_BUTTON, IMAGE_OK, u"OK"},
                                        std::tuple{CANCEL_BUTTON, IMAGE_CANCEL, u"Cancel"}})
    create_image_button_at(button, 0, 0, static_cast<int>(image_button_width), static_cast<int>(image_button_height),
                           image, 0, tooltip, 0);
  // Runs after every gadget it moves has been created.
  place_bottom_gadgets(p);
  gadget_set_focus(LINES_LIST);
}

// ---- Checks ---------------------------------------------------------------------------------

bool fields_rejected(preferences_kwx4& p, bool with_autocorrect) {
  // Fields are checked in order and the first rejection stops the check; on rejection the record
  // is left as the live checks set it.
  if (reject_out_of_range_number(LINES_SPIN, u"The number of lines must be in the range 1:500", 1, 500)) return true;
  if (reject_out_of_range_number(LT_SPIN, u"The number of lines must be in the range 1:50", 1, 50)) return true;
  if (reject_out_of_range_number(PIXELS_SPIN, u"The number of 'Pixels Plus' must be in the range -10:10", -10, 10))
    return true;
  if (reject_out_of_range_number(WARN_SPIN, u"The number of 'Warn Over N Word' must be in the range 0:99999999", 0,
                                 99999999))
    return true;
  // Save passes false, so its check neither looks at AC_SPIN nor copies it into the record.
  if (with_autocorrect &&
      reject_out_of_range_number(AC_SPIN, u"The number of spaces on left for autocorrect must be in the range 1:50", 1,
                                 50))
    return true;
  // The checks accept a decimal such as "12.5" that the live check counted
  // as malformed: the record takes the checked texts' values, rounded.
  auto value_of = [](int g) {
    // Rounds to 2 decimals, then the cast truncates: "12.5" stays 12.5 and becomes 12.
    return static_cast<int64_t>(math_round(string_to_float(gadget_get_text(g)), 2));
  };
  p.number_of_lines = value_of(LINES_SPIN);
  p.number_of_lines_languagetool = value_of(LT_SPIN);
  p.pixels_plus = value_of(PIXELS_SPIN);
  p.ask_after_n_words = value_of(WARN_SPIN);
  if (with_autocorrect) p.autocorrect_spaces_on_left = value_of(AC_SPIN);
  // Clamping runs after the copy, so the record holds only in-range values.
  clamp_preferences(p);
  return false;
}

// ---- Rebuilding the main window -------------------------------------------------------------

// A list filled once when its document was loaded: rows, marks and titles.
struct kept_list {
  // Gadget number the rows are put back into after the main window is rebuilt.
  int gadget = 0;
  std::vector<text_t> titles;
  std::vector<text_t> rows;
  std::vector<int> states;
};

// Copies a list before the main window is closed. Each row is its column texts joined by "\n",
// titles are read from item -1, and only the checked bit of each state is kept.
kept_list keep_list(int g) {
  kept_list k;
  k.gadget = g;
  const int columns = gadget_get_attribute(g, ATTR_COLUMN_COUNT);
  auto row_text = [&](int item) {
    text_t t;
    for (int c = 0; c < columns; ++c) t += (c ? u"\n" : u"") + gadget_get_item_text(g, item, c);
    return t;
  };
  for (int c = 0; c < columns; ++c) k.titles.push_back(gadget_get_item_text(g, -1, c));
  const int count = gadget_count_items(g);
  for (int i = 0; i < count; ++i) {
    k.rows.push_back(row_text(i));
    k.states.push_back(gadget_get_item_state(g, i) & ITEM_CHECKED);
  }
  return k;
}

void restore_list(const kept_list& k) {
  // A list the rebuild did not create again is skipped.
  if (!gadget_exists(k.gadget)) return;
  // Only as many titles are restored as both the new list and the kept copy have.
  const int columns = std::min<int>(gadget_get_attribute(k.gadget, ATTR_COLUMN_COUNT), static_cast<int>(k.titles.size()));
  for (int c = 0; c < columns; ++c) gadget_set_item_text(k.gadget, -1, k.titles[c], c);
  // Cleared first so that the kept rows replace whatever the build added.
  gadget_clear_items(k.gadget);
  gadget_add_items(k.gadget, k.rows);
  // Only checked marks are set, and they match by row index, so the order of rows must match.
  for (size_t i = 0; i < k.states.size(); ++i)
    if (k.states[i]) gadget_set_item_state(k.gadget, static_cast<int>(i), ITEM_CHECKED);
}

// Lists that are filled once when their document loads and never redrawn
// from it: the hyphenation results, the AutoText list and both grammar lists.
constexpr int kKeptLists[] = {HYPHENATION_RESULTS, AUTOTEXT_LIST, GRAMMAR_LIST, GRAMMAR_CATEGORY_LIST};
// Texts that only a load, a tool or a click sets: the editors, the word
// field, the read-only views and the labels of the AutoText and grammar tabs.
constexpr int kKeptTexts[] = {AFF_EDITOR,           HYPHENATION_EDITOR,      HYPHENATION_WORD_FIELD,
                              HYPHENATION_COUNT_LABEL, AUTOTEXT_VIEW,       AUTOTEXT_STATUS_LABEL,
                              AUTOTEXT_SELECTED_LABEL, AUTOTEXT_RULE1_LABEL, AUTOTEXT_RULE2_LABEL,
                              GRAMMAR_VIEW,         GRAMMAR_STATUS_LABEL,    GRAMMAR_SELECTED_LABEL,
                              GRAMMAR_RULE1_LABEL,  GRAMMAR_RULE2_LABEL};

// The kinds whose lists page documents of their own (the Hyphenation tab
// pages the dictionary's).
std::array<const document_kind*, 3> paged_documents(const document_kinds& kinds) {
  // Kept in this order for the redraws and selection resets in repage_main_lists.
  return {&kinds.dictionary, &kinds.thesaurus, &kinds.autocorrect};
}

// Rebuilds the main window with the new preferences. first_apply is set so that later calls in the
// same run follow the rebuild path.
void rebuild_main_window(const main_window_context& window, preferences& prefs) {
  prefs.first_apply = true;
  // Loaded before the build, so the new gadgets are created with the chosen font.
  load_language_font(font_of(prefs.record));

  // The tab, the lists and the texts are read before the close, because closing destroys their
  // gadgets.
  const int tab = gadget_get_state(MAIN_TAB_PANEL);
  std::vector<kept_list> lists;
  for (int g : kKeptLists) lists.push_back(keep_list(g));
  std::vector<std::pair<int, text_t>> texts;
  for (int g : kKeptTexts) texts.emplace_back(g, gadget_get_text(g));
  // The documents' undo histories are not kept: the build starts them afresh.
  window_close(MAIN_WINDOW);
  build_main_window(window);

  for (const auto& [g, text] : texts) {
    // Labels go through set_gadget_text_if_changed; all other kept gadgets have their text set
    // directly.
    if (gadget_kind(g) == GADGET_LABEL) set_gadget_text_if_changed(g, text);
    else gadget_set_text(g, text);
  }
  for (const kept_list& k : lists) restore_list(k);
  gadget_set_state(MAIN_TAB_PANEL, tab);
  // Closing the old window dropped its callbacks: dragging a scroll bar
  // redraws the page at once again.
  bind_list_callbacks(window);
  // Called last, after the restored texts are in place.
  update_all_file_labels(window);
}

// scroll_positions holds the dictionary, thesaurus and autocorrect bar states that
// show_preferences_window read before the window was built.
void repage_main_lists(preferences& prefs, aff_aid_languages& aff_aid, const document_kinds& kinds,
                       const int scroll_positions[3]) {
  const std::pair<int, const document_kind*> scroll_of[4] = {{DICTIONARY_SCROLL, &kinds.dictionary},
                                                             {THESAURUS_SCROLL, &kinds.thesaurus},
                                                             {HYPHENATION_SCROLL, &kinds.hyphenation},
                                                             {AUTOCORRECT_SCROLL, &kinds.autocorrect}};
  for (const auto& [bar, kind] : scroll_of) {
    // One page is the chosen number of visible lines.
    gadget_set_attribute(bar, ATTR_PAGE_LENGTH, static_cast<int>(prefs.applied.number_of_lines));
    // The maximum is the last row index, and 0 for an empty document instead of -1.
    gadget_set_attribute(bar, ATTR_MAXIMUM,
                         static_cast<int>(std::max<int64_t>(0, paged_list_document(*kind).count() - 1)));
  }
  // Each paged document's selection is set to -1, and the hyphenation list's selection is cleared
  // through its own helper.
  for (const document_kind* kind : paged_documents(kinds)) paged_list_document(*kind).select(-1);
  clear_paged_list_selection(kinds.hyphenation);
  // Every list, shown or hidden, drops its highlighted row and follows its bar.
  auto redraw_every_list = [&kinds] {
    for (const document_kind* kind : paged_documents(kinds)) redraw_paged_list(paged_list_document(*kind));
  };
  // Redraws once with the new page length, and again after the bars are put back at their old
  // positions.
  redraw_every_list();
  const int restored_bars[3] = {DICTIONARY_SCROLL, THESAURUS_SCROLL, AUTOCORRECT_SCROLL};
  for (int i = 0; i < 3; ++i) gadget_set_state(restored_bars[i], scroll_positions[i]);
  redraw_every_list();
  // A new aid language resets the aid's selected item to 0.
  if (prefs.record.aff_aid_language != prefs.backup.aff_aid_language) aff_aid.selected_item = 0;
  // Each changed mark is moved to the height of its status label, which may have moved with the
  // new layout.
  for (auto [mark, status] : {std::pair{DICTIONARY_CHANGED_MARK, DICTIONARY_STATUS_LABEL},
                              std::pair{THESAURUS_CHANGED_MARK, THESAURUS_STATUS_LABEL},
                              std::pair{HYPHENATION_CHANGED_MARK, HYPHENATION_STATUS_LABEL}})
    gadget_move_resize(mark, GUI_KEEP, gadget_y(status), GUI_KEEP, GUI_KEEP);
  // The autocorrect mark takes its width from the hyphenation status label.
  gadget_move_resize(AUTOCORRECT_CHANGED_MARK, GUI_KEEP, GUI_KEEP, gadget_width(HYPHENATION_STATUS_LABEL), GUI_KEEP);
  // Every kind's status label is refreshed, not only the paged ones.
  for (const document_kind* kind : kinds.all()) update_paged_list_status_label(*kind);
}

// ---- The window's events ------------------------------------------------------------------------

void on_resolution_chosen(const preferences_window& w, preferences_kwx4& p, int gadget) {
  // Switching radios also reports the option that was switched off; only the one switched on acts.
  if (gadget_get_state(gadget) != 1) return;  // the option that was switched off
  if (gadget == RES_MAXIMUM) {
    p.window_resolution = w.maximum_resolution;
  } else {
    for (const resolution_option& r : kResolutions)
      if (r.gadget == gadget) p.window_resolution = r.text;
  }
  // The window is resized before the bottom gadgets move, because their places follow the new
  // height.
  window_move_resize(PREFERENCES_WINDOW, GUI_KEEP, GUI_KEEP, GUI_KEEP, window_height_for_layout(p));
  place_bottom_gadgets(p);
}

void on_font_button(preferences_window& w, preferences_kwx4& p) {
  // The dialog opens at Arial size 10 with no style. When it is cancelled, nothing changes.
  if (!font_dialog(u"Arial", 10, 0)) return;
  p.font_for_language = font_dialog_chosen_name();
  // The field shows the size that will be stored, not a size the file cannot hold.
  p.font_for_language_size =
      string_from_int(std::clamp<int64_t>(font_dialog_chosen_size(), PREFS_FONT_SIZE_MIN, PREFS_FONT_SIZE_MAX));
  p.font_for_language_style = font_dialog_chosen_style();
  gadget_set_text(FONT_FAMILY, p.font_for_language);
  gadget_set_text(FONT_SIZE, p.font_for_language_size);
  const font_choice chosen = font_of(p);
  // The same family, size and style as the loaded font skip the reload and the reassignment.
  if (chosen == w.loaded_font) return;
  load_language_font(chosen);
  w.loaded_font = chosen;
  // Each gadget that uses the language font is told to use it again after the reload.
  for (int g : {LINES_LIST, FONT_TEST, AFF_AID_COMBO}) use_language_font(g);
}

// Saves without closing. The record and the last-check time are written separately, and each
// failure is reported by its own path.
void on_save(preferences_kwx4& p) {
  if (fields_rejected(p, false)) return;
  if (!save_prefs_record(p)) show_cant_write_file(prefs_file_path());
  if (!save_last_update_check(p.last_check_updates_time))
    show_cant_write_file(last_update_check_path());
  // The label is refitted because the date text can change its width.
  gadget_set_text(UPDATE_LABEL, last_checked_text(p));
  fit_gadget_to_content(UPDATE_LABEL);
}

// The live check of a number field after typing or an arrow; the arrows
// step the value within the range. Returns the field's value (min - 1 when
// its text is malformed).
int64_t number_field_changed(int g, int subtype, int64_t min, int64_t max, int64_t current) {
  // Only arrow subtypes step the value here. Typing goes straight to the check.
  if (subtype == SUBTYPE_SPIN_UP || subtype == SUBTYPE_SPIN_DOWN) {
    // An out-of-range or malformed current value restarts from min. For example, with a range of
    // 1..500 and a current value of 0, Up gives 2, and Down at 1 stays 1.
    const int64_t base = current < min || current > max ? min : current;
    set_spin_value_if_changed(g, std::clamp<int64_t>(base + (subtype == SUBTYPE_SPIN_UP ? 1 : -1), min, max));
  }
  return colour_invalid_number_field(g, 0, min, max);
}

enum class window_end { open, cancelled, confirmed };

// Returns whether the modal loop should end, and how. Every other event changes the record and
// keeps the window open.
window_end handle_gadget(const main_window_context& window, preferences_window& w, preferences_kwx4& p,
                         const aff_aid_languages& aff_aid, int g, int subtype) {
  // A typed change and both arrows count as changes. Other subtypes, such as focus events, leave
  // the number fields alone.
  const bool changed = subtype == SUBTYPE_CHANGE || subtype == SUBTYPE_SPIN_UP || subtype == SUBTYPE_SPIN_DOWN;
  switch (g) {
    case CANCEL_BUTTON:
      return window_end::cancelled;
    case OK_BUTTON:
      // OK checks every field, autocorrect included, and leaves the window open on a rejection.
      return fields_rejected(p, true) ? window_end::open : window_end::confirmed;
    case SAVE_BUTTON:
      on_save(p);
      break;
    case LINES_LIST: {
      const int row = gadget_get_state(LINES_LIST);
      // A row of -1 means no selection and is ignored. Row 4 sets 5 lines.
      if ((subtype == SUBTYPE_CLICK || subtype == SUBTYPE_CHANGE) && row >= 0) {
        p.number_of_lines = row + 1;
        set_spin_value_if_changed(LINES_SPIN, p.number_of_lines);
        colour_invalid_number_field(LINES_SPIN, 0, PREFS_LINES_MIN, PREFS_LINES_MAX);
      }
      break;
    }
    case LINES_SPIN:
      if (changed) {
        p.number_of_lines = number_field_changed(LINES_SPIN, subtype, PREFS_LINES_MIN, PREFS_LINES_MAX, p.number_of_lines);
        // The list follows the spin. A malformed value of min-1 passes a list state of min-2.
        gadget_set_state(LINES_LIST, static_cast<int>(p.number_of_lines) - 1);
      }
      break;
    case PIXELS_SPIN:
      if (changed) {
        p.pixels_plus = number_field_changed(PIXELS_SPIN, subtype, PREFS_PIXELS_MIN, PREFS_PIXELS_MAX, p.pixels_plus);
        // The layout moves only for in-range values, so a malformed text does not shift the
        // gadgets.
        if (p.pixels_plus >= PREFS_PIXELS_MIN && p.pixels_plus <= PREFS_PIXELS_MAX) place_bottom_gadgets(p);
      }
      break;
    case RES_1280_600:
    case RES_1440_600:
    case RES_1280_768:
    case RES_1440_768:
    case RES_MAXIMUM:
      on_resolution_chosen(w, p, g);
      break;
    case LT_SPIN:
      if (changed)
        p.number_of_lines_languagetool = number_field_changed(LT_SPIN, subtype, PREFS_LT_LINES_MIN, PREFS_LT_LINES_MAX,
                                                              p.number_of_lines_languagetool);
      break;
    case AFF_AID_COMBO: {
      const int item = gadget_get_state(AFF_AID_COMBO);
      // Item 0 ("n/a") clears the language. Item k takes field 3 of entries[k-1], and any other
      // item leaves the record as it is.
      if (item == 0) p.aff_aid_language.clear();
      else if (item > 0 && item <= static_cast<int>(aff_aid.entries.size()))
        p.aff_aid_language = string_nth_field(aff_aid.entries[item - 1], 3, u"\n");
      break;
    }
    case SEPARATOR_ENTRY:
      // Only typing counts. The record may take an empty text, as the entry's tooltip allows.
      if (subtype == SUBTYPE_CHANGE) {
        p.number_separator_chr = gadget_get_text(SEPARATOR_ENTRY);
        set_gadget_text_if_changed(SEPARATOR_PREVIEW, separator_preview(p));
      }
      break;
    case WARN_SPIN:
      if (changed)
        p.ask_after_n_words = number_field_changed(WARN_SPIN, subtype, PREFS_WARN_WORDS_MIN, PREFS_WARN_WORDS_MAX,
                                                   p.ask_after_n_words);
      break;
    case FONT_BUTTON:
      on_font_button(w, p);
      break;
    case UPDATE_MANUAL:
    case UPDATE_DAILY:
    case UPDATE_WEEKLY:
    case UPDATE_MONTHLY:
      // Of the pair a switch reports, only the option switched on stores its value.
      if (gadget_get_state(g) == 1)
        for (const update_option& u : kUpdateOptions)
          if (u.gadget == g) p.check_for_updates = u.value;
      break;
    case UPDATE_BUTTON: {
      // The check stores its time itself, and only when the site answered.
      window.registry.run_command(command_kind::menu_item, MENU_CHECK_UPDATES,
                                  {.type = EVENT_MENU, .id = MENU_CHECK_UPDATES});
      // Rereads the record's time, so the label shows any time the check has left there.
      set_gadget_text_if_changed(UPDATE_LABEL, last_checked_text(p));
      break;
    }
    case PRIMARY_COMBO:
      // The combo index is stored as is, matching the order the colour images were added in.
      p.affix_colour_primary = gadget_get_state(g);
      break;
    case SUFFIX_COMBO:
      p.affix_colour_suffix = gadget_get_state(g);
      break;
    case PREFIX_COMBO:
      p.affix_colour_prefix = gadget_get_state(g);
      break;
    case BOTH_COMBO:
      p.affix_colour_both = gadget_get_state(g);
      break;
    case AC_SPIN:
      if (changed)
        p.autocorrect_spaces_on_left = number_field_changed(AC_SPIN, subtype, PREFS_AC_SPACES_MIN, PREFS_AC_SPACES_MAX,
                                                            p.autocorrect_spaces_on_left);
      break;
    default:
      break;
  }
  return window_end::open;
}

}  // namespace

// Requires kinds.dictionary.window to point at the main window context. Nothing else is run when
// the window cannot open.
void show_preferences_window(preferences& prefs, aff_aid_languages& aff_aid, const document_kinds& kinds) {
  // The main window the kinds are shown in: its commands and its rebuild.
  const main_window_context& window = *kinds.dictionary.window;
  preferences_window w;
  measure_screen(w);
  // The proposal is made before the window opens, so the window height already uses the proposed
  // resolution.
  if (!prefs.applied_once) propose_first_run_values(prefs, w.maximum_resolution);

  if (!window_open(PREFERENCES_WINDOW, 0, 0, WINDOW_WIDTH, window_height_for_layout(prefs.record), u"Preferences",
                   TOOL_WINDOW_FLAGS, window_widget(MAIN_WINDOW))) {
    message_box(u"Error!", u"Can't open a window.", MB_ICON_ERROR);
    return;
  }
  // The main window stays disabled while this window is open and is enabled again at the end,
  // whether the window was cancelled or confirmed.
  window_set_disabled(MAIN_WINDOW, 1);
  // Taken after any first-run proposal, so Cancel keeps the proposed values.
  prefs.backup = prefs.record;
  w.loaded_font = font_of(prefs.backup);
  // Read before anything changes so that repage_main_lists can restore the bars after a rebuild.
  const int scroll_positions[3] = {gadget_get_state(DICTIONARY_SCROLL), gadget_get_state(THESAURUS_SCROLL),
                                   gadget_get_state(AUTOCORRECT_SCROLL)};
  build_window(w, prefs.record, aff_aid);
  shortcut_add(PREFERENCES_WINDOW, KEY_ESCAPE, SHORTCUT_ESCAPE);
  shortcut_add(PREFERENCES_WINDOW, KEY_RETURN, SHORTCUT_RETURN);

  window_end end = window_end::open;
  run_modal_loop(
      PREFERENCES_WINDOW,
      [&](const modal_event& e) {
        // The close box and Escape cancel. Gadget events decide through handle_gadget, and any
        // other event keeps the loop going.
        if (e.is_close_box() || e.is_menu(SHORTCUT_ESCAPE)) end = window_end::cancelled;
        else if (e.type == EVENT_GADGET) end = handle_gadget(window, w, prefs.record, aff_aid, e.object, e.subtype);
        return close_when(end != window_end::open);
      },
      // Escape cancels, also when another window has the focus.
      {.menu_item_of_any_window = SHORTCUT_ESCAPE});

  window_close(PREFERENCES_WINDOW);
  if (end == window_end::cancelled) {
    // Cancel drops every change made through the window, the font fields included.
    prefs.record = prefs.backup;
    // A font tried in the window is taken back with the rest.
    if (!(w.loaded_font == font_of(prefs.record))) load_language_font(font_of(prefs.record));
  } else {
    // Marks that a confirmed run has happened, so later openings skip the first-run proposal.
    prefs.applied_once = true;
    apply_prefs_values(prefs);
    // The main window is rebuilt when the record changed, or when first_apply is false, as
    // run_preferences_gate sets it before opening the window.
    if (!(prefs.record == prefs.backup) || !prefs.first_apply) rebuild_main_window(window, prefs);
    // Repaging runs on every confirm, with or without a rebuild, so a new page length takes effect
    // in every case.
    repage_main_lists(prefs, aff_aid, kinds, scroll_positions);
  }
  window_set_disabled(MAIN_WINDOW, 0);
  window_activate(MAIN_WINDOW);
}

// Returns 1 when a non-empty prefs file reads. Otherwise it reports an invalid file if there was
// one, opens the window, and returns 0.
int run_preferences_gate(preferences& prefs, aff_aid_languages& aff_aid, const document_kinds& kinds) {
  prefs.first_apply = true;
  const text_t path = prefs_file_path();
  if (file_size_by_path(path) > 0) {
    // A file that ends early is as invalid as one from another version.
    preferences_kwx4 probe;
    // The probe only tells whether the file reads; the values it gets are not used here.
    if (read_prefs_file(path, probe)) return 1;
    show_error(u"The .prefs file is invalid.\n\nMaybe it is from a different version of\nVocabrix.");
    status_bar_set_text(MAIN_STATUS_BAR, STATUS_FIELD_TEXT, u".prefs file invalid.");
  }
  // Set false so that confirming the window rebuilds the main window even when the record is
  // unchanged.
  prefs.first_apply = false;
  show_preferences_window(prefs, aff_aid, kinds);
  return 0;
}
