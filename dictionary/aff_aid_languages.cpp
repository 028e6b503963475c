/*
 * Builds the list of AFF-aid languages from the built-in entry and the .txt files of
 * custom_aff_aid/, each entry holding a first line, an image number and a file name. Icons found
 * beside the files are recorded under the same image numbers. The entries are then sorted ignoring
 * case, while texts stays in listing order and is reached through the image number.
 */
#include "dictionary/aff_aid_languages.h"

#include "common/file.h"
#include "common/settings_file.h"

#include <algorithm>
#include <utility>

const char16_t builtin_aff_aid_entry[] = u"eng-GB:english:English GB\n30\n*****";

namespace {

// The listing number that the dir_* calls below share for the folder scan.
constexpr int kAffAidListing = 362;
// Image numbers 20001.. must stay below the embedded icons at 30002.
constexpr int64_t kAffAidMax = 9999;

text_t normalise_line_ends(text_view s) {
  text_t out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A CR LF pair or a lone CR becomes one LF, so "a\r\nb\rc" becomes "a\nb\nc" and the first
    // line is cut at the right place.
    if (s[i] == u'\r') {
      out += u'\n';
      if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

void parse_aff_aid_languages(const std::vector<aff_aid_file>& files, aff_aid_languages& languages) {
  std::vector<text_t>& entries = languages.entries;
  // Entry 0 is the built-in language, and texts[0] stays empty, so that index n of texts belongs
  // to image 20000 + n.
  entries.assign(1, builtin_aff_aid_entry);
  languages.texts.assign(1, text_t());
  int64_t n = 0;
  for (const aff_aid_file& file : files) {
    ++n;
    text_t text = normalise_line_ends(file.text);
    const size_t eol = text.find(u'\n');
    const text_t first_line = eol == text_t::npos ? text : text.substr(0, eol);
    // n counts files from 1 in listing order, so the third file gets image 20003 whatever place it
    // takes after sorting.
    entries.push_back(first_line + u"\n" + string_from_int(AFF_AID_IMAGE_BASE + n) + u"\n" + file.name);
    languages.texts.push_back(std::move(text));
  }
  std::vector<std::pair<text_t, text_t>> keyed;
  keyed.reserve(entries.size());
  for (const text_t& e : entries) keyed.emplace_back(string_to_lower(e), e);
  // The sort is stable, so entries whose lowered forms are equal keep their listing order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) entries[i] = keyed[i].second;
}

void read_aff_aid_languages(text_view base_folder, aff_aid_languages& languages) {
  languages.icons.clear();
  std::vector<aff_aid_file> files;
  const text_t folder = text_t(base_folder) + u"custom_aff_aid/";
  if (dir_open_listing(kAffAidListing, text_t(base_folder) + u"custom_aff_aid", u"*.txt")) {
    // The scan stops after kAffAidMax files that were actually kept.
    while (dir_next_entry(kAffAidListing) && static_cast<int64_t>(files.size()) < kAffAidMax) {
      if (dir_entry_type(kAffAidListing) != 1 || dir_entry_size(kAffAidListing) <= 0) continue;
      aff_aid_file file;
      file.name = dir_entry_name(kAffAidListing);
      // An unreadable file is skipped before it is counted, so image numbers stay in step with the
      // index that parse_aff_aid_languages will give.
      if (!read_settings_text(folder + file.name, file.text)) continue;
      const int64_t image = AFF_AID_IMAGE_BASE + static_cast<int64_t>(files.size()) + 1;
      // The last three units of the name are swapped for "png": "fr.txt" looks for "fr.png" beside
      // it.
      const text_t icon = folder + string_head(file.name, string_length(file.name) - 3) + u"png";
      if (file_size_by_path(icon) > 0) languages.icons.push_back({image, icon});
      files.push_back(std::move(file));
    }
    dir_close_listing(kAffAidListing);
  }
  parse_aff_aid_languages(files, languages);
}
