// The one text of a file that could not be written.
#pragma once

#include "common/text.h"

// "Can't write the file:", the path on the next line and, when given, a
// blank line and what the failure means ("The old file is kept.").
text_t cant_write_file_text(text_view path, text_view consequence = {});
// Why a save did not write through link ("" for none): a link that another
// user put in a shared folder is not followed. Ends with a space, so the
// consequence follows it.
text_t refused_link_reason(text_view link);
