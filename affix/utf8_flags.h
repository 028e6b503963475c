// Flags under "FLAG UTF-8". Hunspell reads such flags as UTF-8 whatever the
// SET line says or lacks, while the words around them stay in the SET
// charset. A pair read in an 8-bit charset therefore holds each flag beyond
// ASCII as the units of its UTF-8 bytes; these helpers give those flags back
// as the characters Hunspell reads, leaving every word, affix, condition and
// description as it was read.
#pragma once

#include "common/text.h"

#include <vector>

// True when the .aff text sets "FLAG UTF-8" (on a line whose first field is
// FLAG, as Hunspell reads the keyword).
bool aff_declares_utf8_flags(text_view aff_text);
// True when a FLAG line of the .aff text names that mode ("long", "num",
// "UTF-8").
bool aff_declares_flag_mode(text_view aff_text, text_view mode);

// The flag fields of one .aff line (without its LF), into out as views into
// the line: the flag of a PFX/SFX line and a rule's continuation after "/",
// an AF set, the flag of the keywords that name one, a COMPOUNDRULE pattern.
void aff_line_flag_fields(text_view line, std::vector<text_view>& out);

// A flag string read in the 8-bit format (FORMAT_ASCII or a table charset):
// decoded from its bytes as UTF-8 when they are valid UTF-8 holding a
// multi-byte sequence; unchanged otherwise.
text_t flags_read_as_utf8(text_view flags, int format);

// The .aff text with the flags of every flag field read as UTF-8: the flag
// of PFX/SFX lines and a rule's continuation after "/", AF sets, the flag of
// the keywords that name one, the flags of COMPOUNDRULE lines.
text_t aff_text_with_utf8_flags(text_view aff_text, int format);

// A .dic line with its flags (after the word's "/", as an entry splits them)
// read as UTF-8; unchanged when it has none beyond ASCII.
text_t dic_line_with_utf8_flags(text_view line, int format);
