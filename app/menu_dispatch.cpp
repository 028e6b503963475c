/*
 * Decides, without running anything, what a main-menu item or a window shortcut means for the
 * current tab. menu_action_for and shortcut_action_for return a description built from that tab's
 * document kind and the registered tools, and the caller carries it out. Commands come back as
 * functions bound to the kind's load, save or entry hooks. A missing hook gives an empty function
 * or the nothing kind.
 */
#include "app/menu_dispatch.h"

#include "app/command_table.h"

#include "kit/ids.h"

namespace {

// disables marks a command that turns the main controls off while it runs.
menu_action command_action(std::function<void()> command, bool disables = false) {
  menu_action a;
  a.kind = menu_action_kind::command;
  a.disables_controls = disables;
  a.command = std::move(command);
  return a;
}

menu_action kind_only(menu_action_kind kind) {
  menu_action a;
  a.kind = kind;
  return a;
}

}  // namespace

std::function<void()> open_command(const document_kind* kind) {
  // No kind, or one without a loader, gives an empty function; run_with_controls then runs
  // nothing.
  if (!kind || !kind->load) return {};
  return [load = kind->load] { load(u""); };
}

std::function<void()> save_command(const document_kind* kind, save_choice choice) {
  if (!kind || !kind->save) return {};
  return [save = kind->save, choice] { save(choice); };
}

menu_action menu_action_for(int item, int tab, const main_commands& commands) {
  const document_kind* kind = commands.kinds.of_tab(tab);
  // Recent-file slots are checked first; a slot of 0 or less means the item is no recent-file
  // entry, and a positive slot becomes recent_index, with the load of the tab's kind if there is
  // one.
  if (const int slot = menu_slot_of(main_menu_lines, item, menu_role::recent_file); slot > 0) {
    menu_action a = kind_only(menu_action_kind::recent_file);
    a.disables_controls = true;
    if (kind) a.load = kind->load;
    a.recent_index = slot;
    return a;
  }
  switch (item) {
    case MENU_OPEN: return command_action(open_command(kind), true);
    case MENU_SAVE: return command_action(save_command(kind, save_choice::save), true);
    case MENU_SAVE_AS: return command_action(save_command(kind, save_choice::save_as), true);
    case MENU_OPEN_EXTENSION: return kind_only(menu_action_kind::open_extension);
    case MENU_EXIT: return kind_only(menu_action_kind::exit);
    default: break;
  }
  // The clear item is looked up after the fixed file items; everything else goes to the registered
  // tools.
  if (menu_slot_of(main_menu_lines, item, menu_role::recent_clear) > 0) {
    return kind_only(menu_action_kind::clear_recent_files);
  }
  const tool_registration* tool = commands.tools.find(item);
  if (tool == nullptr) return menu_action{};
  // A not_coded tool gives the notice; a tool that answers otherwise than command, or has no
  // function, gives nothing. long_command decides whether the controls are disabled.
  if (tool->answer == tool_answer::not_coded) return kind_only(menu_action_kind::not_coded);
  if (tool->answer != tool_answer::command || !tool->command) return menu_action{};
  menu_action a = command_action(tool->command, tool->long_command);
  a.preparation = tool->preparation;
  return a;
}

shortcut_action shortcut_action_for(int shortcut, int tab, const main_commands& commands) {
  shortcut_action a;
  const document_kind* kind = commands.kinds.of_tab(tab);
  const list_entry_commands* entries = kind ? &kind->entries : nullptr;
  auto run = [&a](std::function<void()> command) {
    if (!command) return;
    a.kind = shortcut_action_kind::command;
    a.command = std::move(command);
  };
  // kind is dereferenced only when applies is true, and each caller includes kind in applies.
  auto on_list = [&a, kind](shortcut_action_kind k, bool applies) {
    if (!applies) return;
    a.kind = k;
    a.object = kind->tab;
  };
  switch (shortcut) {
    case SHORTCUT_DELETE:
      if (entries && entries->delete_current) {
        run([f = entries->delete_current] { f(missing_selection::warn); });
      }
      break;
    case SHORTCUT_FIND: on_list(shortcut_action_kind::find, kind && kind->searchable); break;
    case SHORTCUT_GOTO: on_list(shortcut_action_kind::go_to, kind && kind->searchable); break;
    case SHORTCUT_OPEN:
    case SHORTCUT_SAVE:
    case SHORTCUT_SAVE_AS:
      a.kind = shortcut_action_kind::post_gadget;
      // The open and save shortcuts post the matching toolbar button's gadget event, so they take
      // the button's path on the next pass.
      a.object = shortcut == SHORTCUT_OPEN ? TOOLBAR_OPEN : shortcut == SHORTCUT_SAVE ? TOOLBAR_SAVE : TOOLBAR_SAVE_AS;
      break;
    case SHORTCUT_SELECT_ADD:
      if (entries && entries->edit) run([f = entries->edit] { f(entry_edit::add); });
      break;
    case SHORTCUT_NEXT_TAB:
    case SHORTCUT_PREVIOUS_TAB: {
      const int to =
          commands.kinds.tab_after(tab, shortcut == SHORTCUT_NEXT_TAB ? tab_step::next : tab_step::previous);
      // A negative result means there is no tab to move to; the shortcut then does nothing.
      if (to >= 0) {
        a.kind = shortcut_action_kind::show_tab;
        a.object = to;
      }
      break;
    }
    case SHORTCUT_UNDO:
    case SHORTCUT_REDO:
      on_list(shortcut == SHORTCUT_UNDO ? shortcut_action_kind::undo : shortcut_action_kind::redo,
              kind && kind->keeps_history);
      break;
    default:
      // A tool's own shortcut runs its command; one without (Ctrl+Q)
      // chooses the tool's item on the next pass, with its question.
      if (const tool_registration* tool = commands.tools.find_by_shortcut(shortcut)) {
        if (tool->command) {
          run(tool->command);
        } else {
          a.kind = shortcut_action_kind::post_menu;
          a.object = tool->menu_item;
        }
      }
      break;
  }
  return a;
}
