/*
 * Checks the profile export and import against a temporary settings folder. export_profile_to zips
 * the settings files together with a version file, and import_profile_from or import_profile_bytes
 * replaces the folder's files from such an archive. Local helpers write stored ZIP archives with
 * libarchive and read archives back into maps from name to bytes. The fixture's settings_now
 * snapshot lets each test compare the folder before and after. Most import tests feed a refused or
 * failing archive and require both the expected profile_outcome and an unchanged snapshot; the
 * rest check links, modes and leftovers.
 */
#include "app/profiles.h"

#include "kit/settings_files.h"
#include "tests/test_support/settings_folder.h"
#include "tests/test_support/size_limit.h"
#include "tests/test_support/zip_builder.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using entries = std::vector<std::pair<std::string, std::string>>;

// A ZIP archive written by libarchive itself, entries stored.
std::string make_zip(const entries& files) {
  // archive_write_open_memory writes into this fixed 1 MiB buffer and stores the count of bytes
  // written in used, which sets the length of the returned string.
  std::vector<char> buffer(1 << 20);
  size_t used = 0;
  struct archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  // Stored entries keep each file's bytes literally inside the archive, which lets a test find and
  // alter them in place.
  archive_write_set_options(a, "zip:compression=store");
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (const auto& [name, bytes] : files) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    archive_write_header(a, e);
    archive_write_data(a, bytes.data(), bytes.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buffer.data(), used);
}

// Every entry of an archive as libarchive reads it, with its compression.
std::map<std::string, std::string> read_zip(const std::string& path, bool* all_stored = nullptr) {
  std::map<std::string, std::string> out;
  struct archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  // 10240 is the read block size. A file that does not open as ZIP yields an empty map rather than
  // a failure.
  if (archive_read_open_filename(a, path.c_str(), 10240) == ARCHIVE_OK) {
    struct archive_entry* e;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
      // The buffer is sized from the entry size in the header and filled by a single read.
      std::string data(static_cast<size_t>(archive_entry_size(e)), '\0');
      archive_read_data(a, data.data(), data.size());
      // A later entry with the same name overwrites the earlier one in the map.
      out[archive_entry_pathname(e)] = data;
      // The flag is only ever cleared: it turns false when the format name libarchive reports
      // during an entry contains deflate, so callers must start it at true.
      if (all_stored && std::string(archive_format_name(a)).find("deflate") != std::string::npos) *all_stored = false;
    }
  }
  archive_read_free(a);
  return out;
}

class Profiles : public settings_folder_test {
 protected:
  // The profile lives in the root, beside the settings folder rather than inside it, so
  // settings_now never lists it.
  std::string profile() const { return root() + "/my.kwx_profile"; }
  text_t profile_path() const { return from_utf8(profile()); }
  // The settings folder's files with their bytes.
  std::map<std::string, std::string> settings_now() const {
    std::map<std::string, std::string> out;
    // Directories are recorded as <folder> instead of being read. A folder standing in the
    // settings folder, as in the staging test, still compares equal before and after.
    for (const auto& e : std::filesystem::directory_iterator(root() + "/settings"))
      out[e.path().filename().string()] = e.is_directory() ? "<folder>" : read_bytes(e.path().string());
    return out;
  }
};

TEST_F(Profiles, ExportThenImportRestoresTheSettingsFiles) {
  write_bytes(settings("kwx4.prefs"), "41\nprefs bytes\x01\x02");
  write_bytes(settings("kwx4_recent_files.log"), "41\n/a.dic\n");
  write_bytes(settings("multiwords.prefs"), "");  // empty: not carried
  write_bytes(settings("gb_specific.txt"), "not part of a profile");
  // The export must succeed before its archive can be read back below.
  ASSERT_EQ(export_profile_to(profile_path()), profile_outcome::done);

  bool stored = true;
  // read_zip clears stored if any entry reads as deflated, so the expectation requires every entry
  // to be stored.
  const auto zip = read_zip(profile(), &stored);
  EXPECT_TRUE(stored);
  // The empty multiwords.prefs and gb_specific.txt are left out of the archive, and the version
  // file holds the format id 41.
  EXPECT_EQ(zip, (std::map<std::string, std::string>{{"kwx_version_id.txt", "41"},
                                                     {"kwx4.prefs", "41\nprefs bytes\x01\x02"},
                                                     {"kwx4_recent_files.log", "41\n/a.dic\n"}}));
  // The version file exists only while the export runs.
  EXPECT_EQ(settings_now().count("kwx_version_id.txt"), 0u);

  // Changed since: the import brings back the exported files and removes
  // the ones the profile does not hold.
  write_bytes(settings("kwx4.prefs"), "41\nother");
  // After the import, derivates_sort.prefs and the empty multiwords.prefs are gone because the
  // profile does not hold them. gb_specific.txt, which a profile never carries, is kept.
  write_bytes(settings("derivates_sort.prefs"), "41\n1\n");
  std::filesystem::remove(settings("kwx4_recent_files.log"));
  ASSERT_EQ(import_profile_from(profile_path()), profile_outcome::done);
  EXPECT_EQ(settings_now(), (std::map<std::string, std::string>{{"kwx4.prefs", "41\nprefs bytes\x01\x02"},
                                                                {"kwx4_recent_files.log", "41\n/a.dic\n"},
                                                                {"gb_specific.txt", "not part of a profile"}}));
}

TEST_F(Profiles, ExportWithoutSettingsHoldsOnlyTheVersionFile) {
  // With no settings folder at all, the export still succeeds.
  std::filesystem::remove(root() + "/settings");
  ASSERT_EQ(export_profile_to(profile_path()), profile_outcome::done);
  EXPECT_EQ(read_zip(profile()), (std::map<std::string, std::string>{{"kwx_version_id.txt", "41"}}));
}

// A link standing at the version file's name is removed, not written
// through.
TEST_F(Profiles, ExportDoesNotWriteThroughALinkAtTheVersionFile) {
  write_bytes(root() + "/outside", "mine");
  // The link points at a file outside the settings folder, so writing through it would change
  // outside.
  ASSERT_EQ(symlink((root() + "/outside").c_str(), settings("kwx_version_id.txt").c_str()), 0);
  ASSERT_EQ(export_profile_to(profile_path()), profile_outcome::done);
  // The outside file keeps its bytes while the archive still gets a proper version file, and the
  // link is gone afterwards.
  EXPECT_EQ(read_bytes(root() + "/outside"), "mine");
  EXPECT_EQ(read_zip(profile()), (std::map<std::string, std::string>{{"kwx_version_id.txt", "41"}}));
  EXPECT_EQ(settings_now().count("kwx_version_id.txt"), 0u);
}

TEST_F(Profiles, AnExportThatCannotBeWrittenFails) {
  write_bytes(settings("kwx4.prefs"), "41\n");
  // The parent folders do not exist, so the archive cannot be created. The version file written
  // for the export must still be removed.
  EXPECT_EQ(export_profile_to(from_utf8(root() + "/no/such/folder/p.kwx_profile")), profile_outcome::failed);
  EXPECT_EQ(settings_now().count("kwx_version_id.txt"), 0u);
}

// Anything but a whole, readable profile of this settings format is refused
// before a settings file changes.
TEST_F(Profiles, ForeignOrDamagedArchivesAreRefusedWithNothingChanged) {
  const std::string good = make_zip({{"kwx_version_id.txt", "41"}, {"kwx4.prefs", "41\nnew"}});
  // Cutting off the second half of the bytes loses the archive's trailing central directory.
  std::string damaged = good.substr(0, good.size() / 2);
  // Stored bytes changed inside the archive: the entry's checksum fails.
  std::string broken_entry = good;
  // Because make_zip stores entries, the prefs bytes appear verbatim in the archive. Replacing
  // them with six other bytes keeps every offset, but the data no longer matches the entry's
  // checksum.
  broken_entry.replace(broken_entry.find("41\nnew"), 6, "41\nNEW");
  // Each case names the fault, the archive bytes and the expected outcome. The names ../evil.prefs
  // and settings/kwx4.prefs are refused as names outside the known set, even beside valid entries.
  struct Case {
    const char* what;
    std::string bytes;
    profile_outcome expected;
  } cases[] = {
      {"other format id", make_zip({{"kwx_version_id.txt", "40"}, {"kwx4.prefs", "41\nnew"}}), profile_outcome::incompatible},
      {"no version file", make_zip({{"kwx4.prefs", "41\nnew"}}), profile_outcome::incompatible},
      {"foreign zip", make_zip({{"readme.txt", "hello"}}), profile_outcome::incompatible},
      {"an unknown name beside good ones",
       make_zip({{"kwx_version_id.txt", "41"}, {"kwx4.prefs", "41\nnew"}, {"../evil.prefs", "x"}}),
       profile_outcome::incompatible},
      {"a name in a folder", make_zip({{"kwx_version_id.txt", "41"}, {"settings/kwx4.prefs", "41\nnew"}}),
       profile_outcome::incompatible},
      {"a link under a settings file's name",
       test_support::make_zip_archive({{"kwx_version_id.txt", "41"}}, {{"kwx4.prefs", "/etc/passwd"}}),
       profile_outcome::incompatible},
      {"a link under the version file's name",
       test_support::make_zip_archive({{"kwx4.prefs", "41\nnew"}}, {{"kwx_version_id.txt", "kwx4.prefs"}}),
       profile_outcome::incompatible},
      {"not a zip", "41\nplain text", profile_outcome::incompatible},
      {"truncated zip", damaged, profile_outcome::incompatible},
      {"a damaged entry", broken_entry, profile_outcome::incompatible},
  };
  write_bytes(settings("kwx4.prefs"), "41\nmine");
  // A second settings file lets the snapshot show that a refused import neither rewrites nor
  // removes files.
  write_bytes(settings("multiwords.prefs"), "41\nkept");
  const auto before = settings_now();
  for (const Case& c : cases) {
    // The same bytes go through the file entry point and then through the in-memory one, and the
    // snapshot is checked after each.
    write_bytes(profile(), c.bytes);
    EXPECT_EQ(import_profile_from(profile_path()), c.expected) << c.what;
    EXPECT_EQ(settings_now(), before) << c.what;
    // The archive read from memory is refused the same way.
    EXPECT_EQ(import_profile_bytes(c.bytes), c.expected) << c.what << " (bytes)";
    EXPECT_EQ(settings_now(), before) << c.what << " (bytes)";
  }
  // The ../evil.prefs case must not have created a file one level above the settings folder.
  EXPECT_FALSE(std::filesystem::exists(root() + "/evil.prefs"));
  // The intact archive then imports, which shows the refusals came from the faults and not from
  // the setup.
  EXPECT_EQ(import_profile_bytes(good), profile_outcome::done);
  EXPECT_EQ(settings_now()["kwx4.prefs"], "41\nnew");
}

TEST_F(Profiles, AFileThatCannotBeStagedChangesNoSettingsFile) {
  // The log comes before kwx4.prefs in the archive, so the log is staged first and the prefs fail
  // afterwards.
  write_bytes(profile(), make_zip({{"kwx_version_id.txt", "41"},
                                   {"kwx4_recent_files.log", "41\nrecent"},
                                   {"kwx4.prefs", "41\nnew"}}));
  write_bytes(settings("kwx4.prefs"), "41\nmine");
  write_bytes(settings("kwx4_recent_files.log"), "41\nmy recent");
  // The last file cannot be written under its temporary name, after the
  // first was already read.
  std::filesystem::create_directory(settings("kwx4.prefs.importing"));
  const auto before = settings_now();
  text_t unwritten;
  EXPECT_EQ(import_profile_from(profile_path(), &unwritten), profile_outcome::failed);
  // The failure names the settings file, not its temporary name. Because the snapshot is
  // unchanged, the already staged log left the recent-files file as it was.
  EXPECT_EQ(unwritten, from_utf8(settings("kwx4.prefs")));
  EXPECT_EQ(settings_now(), before);
}

// With no room left on the disk the import says which file it could not
// write, never that the profile is incompatible; no settings file changes.
TEST_F(Profiles, AnImportWithoutRoomNamesTheFileItCouldNotWrite) {
  // The prefs are 3 + 3000 = 3,003 bytes, under the prefs limit, so the size check cannot be what
  // refuses them.
  const std::string prefs = "41\n" + std::string(3000, 'p');
  ASSERT_LT(static_cast<int64_t>(prefs.size()), settings_file_size_limit(u"kwx4.prefs"));
  write_bytes(profile(), make_zip({{"kwx_version_id.txt", "41"}, {"kwx4.prefs", prefs}}));
  write_bytes(settings("kwx4.prefs"), "41\nmine");
  const auto before = settings_now();
  const struct {
    rlim_t room;
    std::string unwritten;
  } cases[] = {{1, settings("kwx_version_id.txt")}, {1000, settings("kwx4.prefs")}};
  for (const auto& c : cases) {
    // The helper runs the lambda under the given limit. The expectation requires the helper's
    // result to be empty, which happens when the lambda's check held.
    EXPECT_EQ(test_support::run_under_size_limit(c.room,
                                                 [&] {
                                                   text_t unwritten;
                                                   return import_profile_from(profile_path(), &unwritten) ==
                                                              profile_outcome::failed &&
                                                          unwritten == from_utf8(c.unwritten);
                                                 }),
              "")
        << c.room;
    EXPECT_EQ(settings_now(), before) << c.room;
  }
}

// Archives of a few KiB that unpack to far more than a settings file can
// hold, some with a header that hides or understates the size, are refused
// before anything is written: no settings file changes and nothing appears
// beside them or outside the settings folder.
TEST_F(Profiles, ArchivesThatUnpackBeyondASettingsFileAreRefused) {
  using test_support::zip_member;
  // 16 << 20 is 16,777,216 bytes.
  const int64_t huge = int64_t{16} << 20;
  // Builds a member starting with 41 and declared 16 MiB long. size_unset drops the size from the
  // header, and claimed, when not -1, writes that smaller size there instead.
  auto zeros = [&](const char* name, bool size_unset = false, int64_t claimed = -1) {
    zip_member m{name, "41\n", huge, true};
    m.size_unset = size_unset;
    m.claimed_size = claimed;
    return m;
  };
  const zip_member version{"kwx_version_id.txt", "41"};
  // This is the log's own limit, so the case below builds a log of newlines exactly one byte
  // longer.
  const int64_t log_limit = settings_file_size_limit(u"kwx4_recent_files.log");
  struct Case {
    const char* what;
    std::vector<zip_member> members;
    profile_outcome expected;
  } cases[] = {
      {"a version file of 16 MiB", {zeros("kwx_version_id.txt"), {"kwx4.prefs", "41\nnew"}}, profile_outcome::too_large},
      {"a prefs file of 16 MiB", {version, zeros("kwx4.prefs")}, profile_outcome::too_large},
      {"no size in the header", {version, zeros("kwx4.prefs", true)}, profile_outcome::too_large},
      {"a header that understates the size", {version, zeros("kwx4.prefs", false, 40)}, profile_outcome::too_large},
      {"a log one byte past its limit",
       {version, {"kwx4_recent_files.log", std::string(static_cast<size_t>(log_limit) + 1, '\n')}},
       profile_outcome::too_large},
      {"a name held twice", {version, {"kwx4.prefs", "41\na"}, {"kwx4.prefs", "41\nb"}}, profile_outcome::incompatible},
  };
  write_bytes(settings("kwx4.prefs"), "41\nmine");
  write_bytes(settings("multiwords.prefs"), "41\nkept");
  const auto before = settings_now();
  // Joins the names at the root with ';' to catch anything left beside the settings folder or the
  // profile.
  const auto root_listing = [&] {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(root())) names += e.path().filename().string() + ";";
    return names;
  };
  for (const Case& c : cases) {
    const std::string zip = test_support::make_zip_archive(c.members);
    // Each archive must stay under 1 MiB, so the refusals are about the unpacked size and not the
    // size of the archive file.
    ASSERT_LT(zip.size(), size_t{1} << 20) << c.what;
    write_bytes(profile(), zip);
    const std::string outside = root_listing();
    EXPECT_EQ(import_profile_from(profile_path()), c.expected) << c.what;
    EXPECT_EQ(settings_now(), before) << c.what;
    EXPECT_EQ(root_listing(), outside) << c.what;
  }
}

// The archive's permissions are not applied, and a link that stands in the
// settings folder, under a file's name, its temporary name or the version
// file's name, is replaced: the file it points to stays as it was.
TEST_F(Profiles, ImportedFilesAreTheProgramsOwnAndReplaceStandingLinks) {
  test_support::zip_member prefs{"kwx4.prefs", "41\nnew"};
  // 04777 is setuid and world-writable and 0777 is world-writable; the import must carry neither
  // mode onto the settings files.
  prefs.mode = 04777;
  test_support::zip_member multiwords{"multiwords.prefs", "41\nwords"};
  multiwords.mode = 0777;
  write_bytes(profile(), test_support::make_zip_archive({{"kwx_version_id.txt", "41"}, prefs, multiwords}));
  const std::string outside = root() + "/outside";
  std::filesystem::create_directory(outside);
  for (const char* name : {"a", "b", "c"}) write_bytes(outside + "/" + name, std::string("mine ") + name);
  // Three links are set up: one at a settings file's name, one at another file's staging name
  // ending .importing, and one at the version file's name. Each points to its own outside file.
  ASSERT_EQ(symlink((outside + "/a").c_str(), settings("kwx4.prefs").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/b").c_str(), settings("multiwords.prefs.importing").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/c").c_str(), settings("kwx_version_id.txt").c_str()), 0);

  // umask 022 makes the expected mode definite, since a file created 0666 comes out 0644. The
  // previous mask is restored before the assertion, so a failure cannot leave it changed.
  const mode_t previous = umask(022);
  const profile_outcome outcome = import_profile_from(profile_path());
  umask(previous);
  ASSERT_EQ(outcome, profile_outcome::done);
  // Only the two imported files remain; the version file and the .importing name are gone.
  EXPECT_EQ(settings_now(), (std::map<std::string, std::string>{{"kwx4.prefs", "41\nnew"},
                                                                {"multiwords.prefs", "41\nwords"}}));
  for (const char* name : {"kwx4.prefs", "multiwords.prefs"}) {
    struct stat st;
    // lstat, not stat, so a link left in place would show up as a link instead of reporting its
    // target's mode.
    ASSERT_EQ(lstat(settings(name).c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    EXPECT_EQ(st.st_mode & 07777, 0644u) << name;
  }
  // Every outside file keeps its bytes, so no link was written through.
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(read_bytes(outside + "/" + name), std::string("mine ") + name);
}

}  // namespace
