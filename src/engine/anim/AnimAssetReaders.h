#pragma once
// The readers of the kinds animation owns: clips and animator controllers. Main thread, at
// start-up.
namespace engine {

void RegisterAnimAssetReaders();

}  // namespace engine
