/*
 * Holds the shared pictures in one map that lives for the rest of the run.
 */
#include "art/ArtCache.h"

#include <unordered_map>

namespace ink {

namespace {
std::unordered_map<std::string, std::shared_ptr<const VectorArt>>& Pictures() {
  static std::unordered_map<std::string, std::shared_ptr<const VectorArt>> pictures;
  return pictures;
}
}  // namespace

std::shared_ptr<const VectorArt> ArtCache::Get(const std::string& name, const Painter& paint, float pixelsPerUnit) {
  auto& pictures = Pictures();
  // The name alone is the key: a hit ignores paint and pixelsPerUnit, so a size or theme must be
  // in the name.
  if (auto it = pictures.find(name); it != pictures.end()) return it->second;
  auto art = std::make_shared<VectorArt>(name, pixelsPerUnit);
  if (paint) paint(*art);
  return pictures.emplace(name, std::move(art)).first->second;
}

size_t ArtCache::Count() { return Pictures().size(); }

}  // namespace ink
