// The tool registry's lines are the items of the menu table that the tool
// registry answers (app/command_table.h), in menu order. A tool sets its
// command from its own files, by the item (tool_registry::set_command).
#include "app/tool_table.h"

#include "app/command_table.h"

std::vector<tool_registration> program_tools() {
  std::vector<tool_registration> tools;
  for (const menu_command& c : main_menu_lines) {
    if (!c.has_id() || c.role != menu_role::tool) continue;
    tools.push_back({.menu_item = c.id,
                     .enabled = c.enabled,
                     .tab = c.tab,
                     .long_command = c.long_command,
                     .answer = c.answer,
                     .shortcut = c.shortcut});
  }
  return tools;
}
