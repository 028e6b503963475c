/*
 * Runs the File menu's profile commands. Each one asks for a path in a file dialog and hands it to
 * the GUI-free export or import in profiles.h. It then turns the profile_outcome into a message
 * box and a line in the main status bar. An empty path means the user backed out, and the command
 * ends with "Aborted.".
 */
#include "app/profiles_ui.h"

#include "app/profiles.h"
#include "common/file.h"
#include "gui/gui.h"
#include "kit/ids.h"
#include "kit/window_helpers_ui.h"

namespace {

const text_t pattern = u"Profile (*.kwx_profile)|*.kwx_profile";
const text_t extension = u".kwx_profile";

void status(const text_t& text) { status_bar_set_text(MAIN_STATUS_BAR, 0, text); }

// Shows the text in a warning box and then repeats it in the status bar, so the reason stays
// visible after the box is closed.
void warn(const text_t& text) {
  message_box(u"Warning!", text, MB_ICON_WARNING);
  status(text);
}

}  // namespace

void export_profile() {
  const text_t path = request_save_path(u"Export Profile", pattern, extension);
  if (path.empty()) {
    status(u"Aborted.");
    return;
  }
  // Every outcome other than done is reported as one write error; a failed export leaves any
  // earlier file at that path in place.
  if (export_profile_to(path) != profile_outcome::done) {
    message_box(u"Error!", u"The profile could not be written.\n\nFile:" + path, MB_ICON_ERROR);
    status(u"Aborted.");
    return;
  }
  status(u"Profile exported.");
}

void import_profile() {
  const text_t path = request_existing_file(u"Import Profile", pattern, extension);
  if (path.empty()) {
    status(u"Aborted.");
    return;
  }
  // A missing file is caught before the archive is opened, so it gets its own message instead of
  // one of the import's outcomes.
  if (!check_file_exists(path, u"Profile file not found.")) {
    warn(u"Profile not found.");
    return;
  }
  text_t unwritten;
  switch (import_profile_from(path, &unwritten)) {
    case profile_outcome::incompatible:
      warn(u"Profile incompatible with current KWX.");
      return;
    case profile_outcome::too_large:
      warn(u"Profile refused: it holds a file larger than a settings file can be.");
      return;
    case profile_outcome::not_read:
      message_box(u"Error!", file_read_failure_text(path), MB_ICON_ERROR);
      status(u"Aborted.");
      return;
    case profile_outcome::failed:
      // A non-empty path means the import stopped before any settings file changed. An empty one
      // means the renaming went wrong part-way, so the settings may not match the profile.
      if (!unwritten.empty()) {
        show_cant_write_file(unwritten, u"The profile was not imported; the settings are unchanged.");
      } else {
        message_box(u"Error!", u"The profile could not be imported completely.\n\nFile:" + path, MB_ICON_ERROR);
      }
      status(u"Aborted.");
      return;
    // The settings files are read at start-up, so the running program keeps its current settings
    // until it is restarted.
    case profile_outcome::done:
      message_box(u"Warning!", u"Profile imported sucessfully.\n\nPlease restart KWX to take effect.", MB_ICON_WARNING);
      status(u"Profile imported.");
      return;
  }
}
