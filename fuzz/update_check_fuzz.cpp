// What the update check makes of the site's answers: the version file split
// into its lines and compared with the program's build, and the release
// notes. Input: the version file, U+001E, the release notes (each as the
// site sends it, taken as UTF-8).
#include "app/update_check.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  site_version_record site;
  if (parse_site_version(from_utf8(std::string(parts[0])), site)) {
    string_to_int(site.build);
    site_version_text(site);
    for (const text_t& file : site.downloads) download_url(website_base_url(), file);
  }
  release_notes_text(from_utf8(std::string(parts[1])));
  return 0;
}
