// Every whole-thesaurus tool of the Thesaurus menu on a loaded .dat, each on
// a copy of the document as loaded. Input: the .dat (then the answers, fuzz_support.h).
#include "editors/thesaurus/thesaurus_tools.h"
#include "fuzz/thesaurus_fuzz.h"

#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  list_document loaded;
  text_t encoding;
  // An input whose .dat does not load ends the run here, before any tool.
  if (!fuzz::load_thesaurus(fuzz::take_answers(data, size), loaded, encoding)) return 0;
  const std::function<void(list_document&, long_job_host&)> tools[] = {
      [](list_document& d, long_job_host& h) { fix_thesaurus_entry_spaces(d, u",", h); },
      [](list_document& d, long_job_host& h) { sort_or_unduplicate_thesaurus_meanings(d, true, false, h); },
      [](list_document& d, long_job_host& h) { sort_or_unduplicate_thesaurus_meanings(d, false, true, h); },
      [](list_document& d, long_job_host& h) { clean_thesaurus_entry_symbols(d, {}, u",", h); },
      [](list_document& d, long_job_host& h) { extract_thesaurus(d, fuzz::output_path("book.txt"), true, u",", h); },
      [](list_document& d, long_job_host& h) { sort_thesaurus_on_meaning_count(d, u",", h); },
      [](list_document& d, long_job_host& h) { combine_thesaurus_synonyms(d, h); },
      [](list_document& d, long_job_host& h) {
        // The export and the merge both use this scan's rows; when an Escape stops the scan,
        // neither of them runs.
        thesaurus_duplicates_scan scan = scan_thesaurus_duplicates(d, h);
        if (scan.aborted) return;
        export_thesaurus_duplicates(scan.rows, fuzz::output_path("duplicates.txt"), u",");
        // This runs after the export because it takes the scan by move, and the export reads
        // scan.rows first.
        merge_thesaurus_duplicates(d, std::move(scan), u",", h);
      },
  };
  for (const auto& tool : tools) {
    // A fresh copy of the document as loaded, so each tool starts from the same entries and none
    // sees another's changes.
    list_document doc = loaded;
    // A new host for each tool, but the answer script and its poll count live in answers(), so
    // answers and the Escape poll carry on across the tools.
    fuzz::answer_host host;
    tool(doc, host);
  }
  return 0;
}
