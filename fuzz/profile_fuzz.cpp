// File > Import Profile of an archive into a settings folder of its own,
// then the next start's reading of that folder (fuzz/startup_fuzz.h).
// Input: the profile archive.
#include "app/profiles.h"
#include "fuzz/startup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::fresh_program_folder();
  const std::string_view archive(reinterpret_cast<const char*>(data), size);
  import_profile_from(fuzz::write_file("profile.kwx_profile", archive));
  fuzz::read_settings_as_startup();
  return 0;
}
