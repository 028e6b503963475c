// The tool registry's lines are the items of the menu table that the tool
// registry answers (app/command_table.h), in menu order, without their
// commands: this file is GUI-free and reads the table without its calls
// (main_menu_lines); set_menu_commands (app/program_commands_ui.h) binds the
// calls to the workspace.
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
