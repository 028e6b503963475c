/*
 * Registers the grammar tab's hooks on the LanguageTool kind held in commands, then the POS
 * settings items on the window.
 */
#include "tools/languagetool_commands_ui.h"

#include "tools/grammar_rules_ui.h"
#include "tools/pos_settings_window.h"

void register_languagetool_commands(grammar_document_record& grammar, pos_rule_tables& pos_rules,
                                    main_commands& commands, main_window_context& window) {
  register_grammar_rules_commands(grammar, commands.kinds.languagetool);
  register_pos_settings_commands(window, pos_rules);
}
