// The main window's context: what the parts of the program register with
// the main window (its commands by number, event hooks and pass refreshes,
// the automatic update check, the builders of its tabs, the steps of every
// build, the tools' settings files) and what its lists, labels and menus
// show (the document kinds, the applied preferences, the recent files).
//
// The workspace owns one (app/workspace.h) and hands it to each register_*
// function and tab builder that needs it; a fresh workspace is a fresh
// context, with nothing registered. A document kind knows the context it
// belongs to, and a document the context of the lists that page it, so that
// code holding only a kind or a document reaches the view that shows it.
#pragma once

#include "common/event_hooks.h"
#include "common/settings_file.h"
#include "kit/command_registry.h"
#include "kit/document_kinds.h"
#include "kit/ids.h"
#include "kit/preferences.h"
#include "kit/recent_files.h"

#include <array>
#include <functional>
#include <vector>

struct main_tab_layout;

struct main_window_context {
  // kinds, prefs and recent_files must outlive the context; the kinds are
  // given this context.
  main_window_context(document_kinds& kinds, const preferences& prefs, recent_file_lists& recent_files);
  // The kinds point at it: one context, never copied.
  main_window_context(const main_window_context&) = delete;
  main_window_context& operator=(const main_window_context&) = delete;

  document_kinds& kinds;
  const preferences& prefs;  // the rows of a page and the separator of the counts
  recent_file_lists& recent_files;

  command_registry registry;
  // What fills each tab (kit/main_window_hooks_ui.h); empty: nothing.
  std::array<std::function<void(const main_tab_layout&)>, TAB_COUNT> tab_builders;
  // Steps run at the end of every build of the window, one per owner.
  owned_hooks build_steps;
  // The tools' settings files, in the order start-up reads them
  // (app/settings_file_registry.h).
  std::vector<settings_file_registration> settings_files;
};
