/*
 * Binds the context to its kinds, preferences and recent files, and points each kind back at it.
 */
#include "kit/main_window_context.h"

main_window_context::main_window_context(document_kinds& kinds, const preferences& prefs,
                                         recent_file_lists& recent_files)
    : kinds(kinds), prefs(prefs), recent_files(recent_files) {
  for (document_kind* kind : kinds.all()) kind->window = this;
}
