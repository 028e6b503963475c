// A file name as the system hands it over (bytes: a file chooser's answer)
// and the text path the program works with (text_t, UTF-16).
//
// A path travels as text and becomes bytes again (to_utf8) at each opening,
// so only a name whose bytes are valid UTF-8 comes back as the same name.
// A name of other bytes (an old archive's "caf\xE9.dat" in Latin-1) would
// come back as another, missing file; it is refused where it enters,
// saying why, rather than met later as "File not found".
#pragma once

#include "common/text.h"

#include <string_view>

// What the name is chosen for: the refusal says what cannot be done.
enum class file_name_use { open, save };

// The path of a name, or why there is none (exactly one of the two is set).
struct file_name_path {
  text_t path;
  text_t refusal;
};

// The name's text when to_utf8 gives its bytes back; otherwise no path and
// the refusal: "The name of this file is not valid UTF-8, so it cannot be
// opened:" (save: "written:") and the name on the next line, each invalid
// part of it shown as U+FFFD. An empty name is an empty path.
file_name_path path_from_file_name(std::string_view name, file_name_use use);
