/*
 * Builds the texts shown when a save fails: the path under a fixed heading with an optional
 * consequence, and the reason a link was not written through.
 */
#include "common/write_failure_text.h"

text_t cant_write_file_text(text_view path, text_view consequence) {
  text_t t = u"Can't write the file:\n";
  t += path;
  if (!consequence.empty()) {
    t += u"\n\n";
    t += consequence;
  }
  return t;
}

text_t refused_link_reason(text_view link) {
  if (link.empty()) return text_t();
  return u"It is a link that another user put in a shared folder: a save does not write through it, and nothing "
         u"was written. ";
}
