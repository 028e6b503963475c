/*
 * Builds one workspace and runs the main program over its preferences and window, registering the
 * program's commands through the callback.
 */
#include "app/main_loop_ui.h"
#include "app/program_commands_ui.h"
#include "app/workspace.h"

int main(int argc, char** argv) {
  workspace ws;
  return run_main_program(argc, argv, ws.prefs, ws.aff_aid, ws.window,
                          [&ws] { register_program_commands(ws); });
}
