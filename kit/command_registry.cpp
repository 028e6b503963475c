/*
 * Keeps the main window's commands in a map keyed by kind and number, one handler for each
 * event-hook slot, an owned_hooks set for each pass stage and one update check. Every run looks
 * the handler up, copies it and calls it; commands and event hooks run under run_guarded.
 */
#include "kit/command_registry.h"

#include "common/command_guard.h"

void command_registry::register_command(command_kind kind, int id, command_handler handler) {
  // The kind is cast to int so that kind and number form one ordered key: (gadget, 5) and
  // (menu_item, 5) stay two separate commands.
  const auto key = std::make_pair(static_cast<int>(kind), id);
  if (handler) {
    commands_[key] = std::move(handler);
  } else {
    commands_.erase(key);
  }
}

bool command_registry::has_command(command_kind kind, int id) const {
  return commands_.count({static_cast<int>(kind), id}) != 0;
}

bool command_registry::run_command(command_kind kind, int id, const command_event& event) const {
  const auto it = commands_.find({static_cast<int>(kind), id});
  if (it == commands_.end()) return false;
  // A copy: the command may replace itself while it runs.
  const command_handler handler = it->second;
  run_guarded([&] { handler(event); });
  return true;
}

void command_registry::register_event_hook(event_hook slot, command_handler handler) {
  hooks_[static_cast<size_t>(slot)] = std::move(handler);
}

void command_registry::run_event_hook(event_hook slot, const command_event& event) const {
  // Copied like a command, so a hook that registers its own slot again keeps running. An empty
  // slot does nothing.
  const command_handler handler = hooks_[static_cast<size_t>(slot)];
  if (handler) run_guarded([&] { handler(event); });
}

void command_registry::register_pass_refresh(pass_stage stage, std::string_view owner,
                                             std::function<void()> refresh) {
  refreshes_[static_cast<size_t>(stage)].set(owner, std::move(refresh));
}

void command_registry::run_pass_refresh(pass_stage stage) const { refreshes_[static_cast<size_t>(stage)].run(); }

void command_registry::register_automatic_update_check(std::function<void(update_check_start)> check) {
  update_check_ = std::move(check);
}

void command_registry::run_automatic_update_check(update_check_start start) const {
  const auto check = update_check_;
  if (check) check(start);
}
