/*
 * Converts a file name's bytes to a text path, or to a refusal that names the use, when the bytes
 * do not survive a UTF-8 round trip.
 */
#include "common/file_name.h"

file_name_path path_from_file_name(std::string_view name, file_name_use use) {
  file_name_path r;
  text_t text = from_utf8(name);
  // Invalid bytes decode to other text, so re-encoding would differ from the name.
  if (to_utf8(text) == name) {
    r.path = std::move(text);
    return r;
  }
  r.refusal = use == file_name_use::open ? u"The name of this file is not valid UTF-8, so it cannot be opened:\n"
                                         : u"The name of this file is not valid UTF-8, so it cannot be written:\n";
  r.refusal += text;
  return r;
}
