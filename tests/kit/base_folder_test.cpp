#include "kit/base_folder.h"

#include "common/file.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A fresh folder, its path ending in a slash; "" when none can be made.
std::string make_temp_folder() {
  const std::string made = test_support::make_temp_folder("vx_base_folder");
  return made.empty() ? made : made + "/";
}

}  // namespace

TEST(BaseFolder, IsTheExecutablesFolderWithItsSettingsFolderCreated) {
  const std::string folder = make_temp_folder();
  ASSERT_FALSE(folder.empty());
  find_base_folder_and_settings(from_utf8(folder + "vocabrix"), u"/elsewhere/");
  EXPECT_EQ(base_folder(), from_utf8(folder));
  EXPECT_EQ(settings_folder(), from_utf8(folder + "settings/"));
  EXPECT_EQ(file_size_by_path(from_utf8(folder + "settings")), -2);
  test_support::remove_folder(folder);
}

TEST(BaseFolder, FallsBackToTheCurrentFolder) {
  const std::string folder = make_temp_folder();
  find_base_folder_and_settings(u"vocabrix", from_utf8(folder));
  EXPECT_EQ(base_folder(), from_utf8(folder));
  EXPECT_EQ(file_size_by_path(from_utf8(folder + "settings")), -2);
  test_support::remove_folder(folder);
}

namespace {

// Runs the start-up's folder search with $XDG_CONFIG_HOME at config.
void find_folders_with_config(const std::string& executable, const std::string& config) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  find_base_folder_and_settings(from_utf8(executable), u"/");
  old ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// Another user's id for a file a test hands over (root only).
constexpr uid_t kOtherUser = 65534;

}  // namespace

TEST(BaseFolder, AFileNamedSettingsIsLeftAlone) {
  const std::string folder = make_temp_folder();
  { std::ofstream(folder + "settings") << "not a folder"; }
  find_folders_with_config(folder + "vocabrix", folder + "config");
  EXPECT_EQ(file_size_by_path(from_utf8(folder + "settings")), 12);
  EXPECT_EQ(settings_folder(), from_utf8(folder + "config/vocabrix/"));
  test_support::remove_folder(folder);
}

namespace {

enum class planted { nothing, own_folder, own_link, world_writable, others_folder, others_link, link_to_others,
                     dangling_link };
struct planted_case {
  const char* name;
  planted what;
  bool beside;  // the settings stay beside the program
};

}  // namespace

// Everything the program writes in its settings folder follows what stands
// there: a folder someone else made or can write, or a link someone else
// planted, at the settings' name is never taken; the config folder is used
// instead and the planted one is left as it was.
TEST(BaseFolder, SettingsBesideTheProgramOnlyInAFolderOfTheUsersOwn) {
  const planted_case cases[] = {
      {"nothing there: made and used", planted::nothing, true},
      {"the user's folder", planted::own_folder, true},
      {"the user's own link to a folder of theirs", planted::own_link, true},
      {"a folder everyone can write", planted::world_writable, false},
      {"another user's folder", planted::others_folder, false},
      {"another user's link to a folder of the user's", planted::others_link, false},
      {"the user's link to another user's folder", planted::link_to_others, false},
      {"a link to nothing", planted::dangling_link, false},
  };
  int skipped = 0;
  for (const planted_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = make_temp_folder();
    ASSERT_FALSE(root.empty());
    const std::string program = root + "program/", settings = program + "settings", elsewhere = root + "elsewhere";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(elsewhere);
    bool handed_over = true;
    switch (c.what) {
      case planted::nothing: break;
      case planted::own_folder: std::filesystem::create_directory(settings); break;
      case planted::own_link: ASSERT_EQ(symlink(elsewhere.c_str(), settings.c_str()), 0); break;
      case planted::world_writable:
        std::filesystem::create_directory(settings);
        chmod(settings.c_str(), 0777);
        break;
      case planted::others_folder:
        std::filesystem::create_directory(settings);
        chmod(settings.c_str(), 0777);
        handed_over = chown(settings.c_str(), kOtherUser, kOtherUser) == 0;
        break;
      case planted::others_link:
        ASSERT_EQ(symlink(elsewhere.c_str(), settings.c_str()), 0);
        handed_over = lchown(settings.c_str(), kOtherUser, kOtherUser) == 0;
        break;
      case planted::link_to_others:
        ASSERT_EQ(symlink(elsewhere.c_str(), settings.c_str()), 0);
        handed_over = chown(elsewhere.c_str(), kOtherUser, kOtherUser) == 0;
        break;
      case planted::dangling_link: ASSERT_EQ(symlink((root + "nowhere").c_str(), settings.c_str()), 0); break;
    }
    if (!handed_over) {
      ++skipped;
      test_support::remove_folder(root);
      continue;
    }
    find_folders_with_config(program + "vocabrix", root + "config");
    EXPECT_EQ(settings_folder(), from_utf8(c.beside ? settings + "/" : root + "config/vocabrix/"));
    EXPECT_EQ(file_size_by_path(from_utf8(root + "config/vocabrix")), c.beside ? -1 : -2);
    EXPECT_TRUE(test_support::folder_names(elsewhere).empty());
    EXPECT_FALSE(std::filesystem::exists(root + "nowhere"));
    test_support::remove_folder(root);
  }
  if (skipped > 0) GTEST_SKIP() << skipped << " cases hand a file to another user, which needs root";
}

namespace {

struct settings_case {
  const char* name;
  bool writable;
  const char* config_home;
  const char* home;
  const char* settings;  // "" for base + "settings/"
};

}  // namespace

// Beside the program while its folder can be written, else the config folder
// of the XDG rules; nowhere better without a home.
TEST(BaseFolder, SettingsFolderFollowsWhetherTheProgramsFolderCanBeWritten) {
  const settings_case cases[] = {
      {"writable folder keeps its settings", true, "/cfg", "/home/ann", ""},
      {"read-only folder uses XDG_CONFIG_HOME", false, "/cfg", "/home/ann", "/cfg/vocabrix/"},
      {"a trailing slash is not doubled", false, "/cfg/", "/home/ann", "/cfg/vocabrix/"},
      {"unset XDG_CONFIG_HOME means ~/.config", false, "", "/home/ann", "/home/ann/.config/vocabrix/"},
      {"a relative XDG_CONFIG_HOME is ignored", false, "cfg", "/home/ann/", "/home/ann/.config/vocabrix/"},
      {"no home and no config home", false, "", "", ""},
      {"a relative home is no home", false, "", "ann", ""},
  };
  for (const settings_case& c : cases) {
    SCOPED_TRACE(c.name);
    const program_folders f = choose_program_folders(u"/opt/vx/bin/", c.writable, from_utf8(c.config_home),
                                                     from_utf8(c.home));
    const text_t expected = *c.settings ? from_utf8(c.settings) : text_t(u"/opt/vx/bin/settings/");
    EXPECT_EQ(f.settings, expected);
    EXPECT_EQ(f.base, u"/opt/vx/bin/");
    // The extra AFF-aid languages sit beside the settings the user can write.
    EXPECT_EQ(f.custom_files, *c.settings ? expected : text_t(u"/opt/vx/bin/"));
  }
}

// The manual beside the program wins; an installed program finds it in
// <prefix>/share/vocabrix/; without either, the program's folder is named in
// the missing-manual message as before.
TEST(BaseFolder, ManualIsFoundBesideTheProgramElseInTheInstalledDataFolder) {
  const std::string prefix = make_temp_folder();
  ASSERT_FALSE(prefix.empty());
  const std::string bin = prefix + "bin/", data = prefix + "share/vocabrix/";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(data);
  const text_t base = from_utf8(bin);

  EXPECT_EQ(choose_program_folders(base, true, u"", u"").manual, base);
  test_support::write_file(data + "Vocabrix_manual_V40.html", "");
  EXPECT_EQ(choose_program_folders(base, true, u"", u"").manual, base) << "an empty manual is no manual";
  test_support::write_file(data + "Vocabrix_manual_V40.html", "<html></html>");
  EXPECT_EQ(choose_program_folders(base, false, u"", u"/h").manual, from_utf8(data));
  test_support::write_file(bin + "Vocabrix_manual_V40.html", "<html></html>");
  EXPECT_EQ(choose_program_folders(base, false, u"", u"/h").manual, base);
  test_support::remove_folder(prefix);
}

// A program whose folder the user cannot write creates its config folder with
// the missing parents and leaves its own folder untouched.
TEST(BaseFolder, ReadOnlyProgramFolderCreatesTheConfigFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write any folder; the installed-program test runs this as nobody";
  const std::string root = make_temp_folder();
  ASSERT_FALSE(root.empty());
  const std::string program = root + "program/", config = root + "home/config";
  std::filesystem::create_directories(program);
  chmod(program.c_str(), 0555);
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  find_base_folder_and_settings(from_utf8(program + "vocabrix"), u"/");
  old ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");

  EXPECT_EQ(settings_folder(), from_utf8(config + "/vocabrix/"));
  EXPECT_EQ(file_size_by_path(from_utf8(config + "/vocabrix")), -2);
  EXPECT_EQ(file_size_by_path(from_utf8(program + "settings")), -1);
  chmod(program.c_str(), 0755);
  test_support::remove_folder(root);
}
