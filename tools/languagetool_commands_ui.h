// The LanguageTool kind, and the POS menu items that name the chosen language.
#pragma once

#include "kit/main_commands.h"
#include "kit/main_window_context.h"
#include "tools/grammar_rules.h"
#include "tools/pos_rules.h"

// The grammar is the LanguageTool tab's document; the POS menu items name
// the language of pos_rules. Both must outlive the commands.
void register_languagetool_commands(grammar_document_record& grammar, pos_rule_tables& pos_rules,
                                    main_commands& commands, main_window_context& window);
