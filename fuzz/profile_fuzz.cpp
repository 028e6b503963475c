// File > Import Profile of an archive into a settings folder of its own,
// then the next start's reading of that folder (fuzz/startup_fuzz.h).
// Input: the profile archive, read from memory.
#include "app/profiles.h"
#include "fuzz/startup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::fresh_program_folder();
  import_profile_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::read_settings_as_startup();
  return 0;
}
