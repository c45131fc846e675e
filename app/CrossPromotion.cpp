/*
 * Keeps one replaceable factory for each of the two popups and calls it on demand. The factories
 * sit in function-local statics, so registration works even during another file's static
 * initialisation.
 */
#include "app/CrossPromotion.h"

namespace {
PopupLayerFactory& webPosterFactory() {
  static PopupLayerFactory factory;
  return factory;
}
PopupLayerFactory& moreGamesListFactory() {
  static PopupLayerFactory factory;
  return factory;
}
}  // namespace

void setWebPosterFactory(PopupLayerFactory factory) { webPosterFactory() = std::move(factory); }
void setMoreGamesListFactory(PopupLayerFactory factory) { moreGamesListFactory() = std::move(factory); }

bool hasWebPoster() { return bool(webPosterFactory()); }
bool hasMoreGamesList() { return bool(moreGamesListFactory()); }

// Calling an empty std::function throws, hence the check first.
platform::Layer* createWebPoster() { return hasWebPoster() ? webPosterFactory()() : nullptr; }
platform::Layer* createMoreGamesList() { return hasMoreGamesList() ? moreGamesListFactory()() : nullptr; }
