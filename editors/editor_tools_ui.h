// The main window's side of a thesaurus or autocorrect list tool that runs
// on window 0: the list it works on and what follows the run.
#pragma once

#include "common/list_document.h"
#include "editors/editor_tools.h"

// The tool's status text, the progress field back to 0.
void start_editor_tool(const text_t& status);

// The list the tool rewrites, its first visible row taken first so that the
// undo snapshot keeps the page that is shown.
list_document& list_for_editor_tool(list_document& list);

// What follows a run: "Aborted." after an abort that leaves a warning, the
// run's box, then the page (from the top, selection cleared, when
// count_may_change), its labels and the Undo button the run may have armed.
enum class editor_tool_count { unchanged, may_change };
void finish_editor_tool(const list_document& list, const editor_tool_result& r, editor_tool_count count);
