// The Autocorrect Tools menu's three tools that run on the main window (fix
// spaces, hex symbols, extraction).
#pragma once

#include "editors/autocorrect/block_list_file.h"

// Each works on the Autocorrect tab's document; separator: the thousands
// separator of the counts they report.
void fix_autocorrect_spaces(autocorrect_document_record& autocorrect, text_view separator);
void clean_autocorrect_hex_symbols(autocorrect_document_record& autocorrect, text_view separator);
void extract_autocorrect_list_to_file(const autocorrect_document_record& autocorrect, text_view separator);
