#pragma once
// The readers of the kinds the bundle layer owns itself: text, object templates, shader variant
// collections, scenes and data assets. Main thread, at start-up.
namespace engine {

void RegisterBundleAssetReaders();

}  // namespace engine
