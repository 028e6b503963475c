#include "dictionary/dictionary_document.h"

#include <utility>

void dictionary_document::take_editor_edits() {
  if (editor_.take_edits && editor_.take_edits(aff_text_)) {
    ++aff_text_version_;
    aff_text_in_cache_ = false;
  }
}

void dictionary_document::take_text_from_cache() {
  if (!aff_text_in_cache_) return;
  aff_text_ = aff_cache_source_text(cache_);
  aff_text_in_cache_ = false;
}

const text_t& dictionary_document::aff_text() {
  take_editor_edits();
  take_text_from_cache();
  return aff_text_;
}

void dictionary_document::set_aff_text(text_t text) {
  aff_text_ = std::move(text);
  aff_text_in_cache_ = false;
  ++aff_text_version_;
  if (editor_.show) editor_.show(aff_text_);
}

const aff_decode_cache& dictionary_document::decode_cache() {
  take_editor_edits();
  if (cache_.stale || cache_checked_version_ != aff_text_version_) {
    take_text_from_cache();
    rebuild_aff_decode_cache(cache_, aff_text_, on_cache_rebuild);
    cache_checked_version_ = aff_text_version_;
    // The cache knows the text it was built from: the document keeps no
    // second copy of it until a reader asks for the text again. Only here,
    // where the cache is built, so that a text a reader asked for stays
    // whole while the cache is merely consulted (a redraw during a job).
    text_t().swap(aff_text_);
    aff_text_in_cache_ = true;
  }
  return cache_;
}

void dictionary_document::invalidate_decode_cache() { invalidate_aff_decode_cache(cache_); }

void dictionary_document::attach_aff_editor(aff_editor_link link) {
  editor_ = std::move(link);
}
