#include "dictionary/dictionary_document.h"

#include <gtest/gtest.h>

namespace {

const text_t kAff = u"SET UTF-8\r\nSFX\tA Y 1\r\nSFX A  0 s .\r\n";

// The document gives up its copy of the .aff text once the cache is built
// from it: whoever asks for the text again gets it whole, and the cache is
// not parsed again for it.
TEST(DictionaryDocument, TextGivenUpToTheCacheComesBackWhole) {
  dictionary_document doc;
  doc.set_aff_text(kAff);
  const uint64_t generation = doc.decode_cache().generation;
  EXPECT_EQ(doc.decode_cache().sets.size(), 2u);
  EXPECT_EQ(doc.aff_text(), kAff);
  EXPECT_EQ(doc.decode_cache().generation, generation);
  EXPECT_EQ(doc.aff_text(), kAff);
  // Invalidated, the cache is parsed again from the same text.
  doc.invalidate_decode_cache();
  EXPECT_EQ(doc.decode_cache().generation, generation + 1);
  EXPECT_TRUE(aff_cache_built_from(doc.decode_cache(), kAff));
  EXPECT_EQ(doc.aff_text(), kAff);
}

// A reader holding the text while the cache is only consulted (a redraw
// during a job that reads the text) keeps a whole text: consulting the
// cache does not give the text up again.
TEST(DictionaryDocument, TheTextAReaderHoldsOutlivesConsultingTheCache) {
  dictionary_document doc;
  doc.set_aff_text(kAff);
  doc.decode_cache();
  const text_t& held = doc.aff_text();
  const text_t* const where = &held;
  EXPECT_EQ(doc.decode_cache().sets.size(), 2u);
  EXPECT_EQ(&doc.aff_text(), where);
  EXPECT_EQ(held, kAff);
}

// An edit in the editor after the text was given up is what the document
// reads, and what the cache is built from next.
TEST(DictionaryDocument, EditorEditAfterTheTextWasGivenUpWins) {
  dictionary_document doc;
  text_t editor_text;
  bool edited = false;
  doc.attach_aff_editor({[&](text_t& into) {
                           if (!edited) return false;
                           into = editor_text;
                           edited = false;
                           return true;
                         },
                         [&](const text_t& shown) { editor_text = shown; }});
  doc.set_aff_text(kAff);
  EXPECT_EQ(editor_text, kAff);
  doc.decode_cache();
  editor_text = u"SFX B Y 1\nSFX B 0 t .\n";
  edited = true;
  const aff_decode_cache& cache = doc.decode_cache();
  ASSERT_EQ(cache.sets.size(), 2u);
  EXPECT_EQ(cache.sets[1].flag, u"B");
  EXPECT_EQ(doc.aff_text(), editor_text);
  doc.set_aff_text(kAff);
  EXPECT_EQ(doc.decode_cache().sets[1].flag, u"A");
  EXPECT_EQ(doc.aff_text(), kAff);
}

}  // namespace
