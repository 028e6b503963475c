// The program's folders, found at start-up: its own folder, the folder of its
// settings and the folder of its manual.
#pragma once

#include "common/text.h"

// The program's folder with a trailing "/" (the executable's folder, else
// the current folder).
const text_t& base_folder();
// The settings folder with a trailing "/": base_folder() + "settings/" while
// the program's folder can be written (a program run from its build or
// unpacked folder) and that folder is the user's own (settings_folder_is_own),
// else the user's "$XDG_CONFIG_HOME/vocabrix/" (default "~/.config/vocabrix/").
const text_t& settings_folder();
// The folder whose custom_aff_aid/ holds the extra AFF-aid languages: the
// program's folder beside settings/, else the settings folder.
const text_t& custom_files_folder();
// The folder of the manual: the program's folder when the manual lies there,
// else an installed program's data folder when it lies there, else the
// program's folder.
const text_t& manual_folder();
// Points all of them at one folder, settings in folder + "settings/" (tests
// and benches use one of their own).
void set_base_folder(text_view folder);

// Where an installed program's data lies, below the prefix whose bin/ holds
// the executable (the install rules of app/CMakeLists.txt put the manual there).
inline constexpr char16_t installed_data_folder[] = u"share/vocabrix/";

struct program_folders {
  text_t base, settings, custom_files, manual;
};
// The folders of a program in base (with a trailing "/"). settings_writable
// tells whether base + "settings" can be written, or created when missing;
// config_home and home are $XDG_CONFIG_HOME and $HOME ("" when unset). The
// manual is looked for on disk.
program_folders choose_program_folders(text_view base, bool settings_writable, text_view config_home,
                                       text_view home);

// Whether folder can hold the settings without another user steering what
// is written there: a folder (or the user's own link to one) that the user
// owns and that not everyone can write. A folder another user made, or a
// link another user planted, at the settings' name is never taken.
bool settings_folder_is_own(text_view folder);

// Finds the folders from the executable's path (or the current folder when
// that has none) and the environment, and creates the settings folder when
// it is missing (the config folder with its parents). A file of that name or
// an existing folder is left alone; a file, a link to nothing or a folder
// that is not the user's own at the name sends the settings to the config
// folder.
void find_base_folder_and_settings(text_view executable_path, text_view current_folder);
