// Start-up: every part of the program registers its commands, view
// handlers and document tests with the main window before it is built.
#pragma once

class tool_registry;
struct main_window_context;
struct workspace;

// Each subsystem gives the main window its tab's builder and fills its kind's
// gadgets and texts; the first part of register_program_commands.
void register_main_tabs(main_window_context& window);

// Gives each line of tools the command of its menu table line (with its
// preparation), bound to ws; the first step of register_program_commands.
void set_menu_commands(tool_registry& tools, workspace& ws);

// Registers into the workspace's own main-window context; the commands work
// on the workspace's documents and settings. Safe to call again (each
// registration replaces the previous one).
void register_program_commands(workspace& ws);
