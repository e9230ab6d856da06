#pragma once
// Installs what each concern reads out of bundles: the asset readers of every kind (AssetReaders)
// and the scene sections (SceneManager::RegisterSection). Whatever starts the engine (the client,
// the content tool, a test program) calls it once on the main thread before any bundle loads; a
// second call changes nothing.
namespace engine {

void InstallEngineReaders();

}  // namespace engine
