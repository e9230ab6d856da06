/*
 * Keeps one process-wide table of readers by kind, built on first use.
 */
#include "engine/assets/AssetReaders.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {

std::map<AssetKind, AssetReader>& AssetReaders::Table() {
    static std::map<AssetKind, AssetReader> table;
    return table;
}

void AssetReaders::Register(AssetKind kind, AssetReader reader) {
    assert(MainThread::IsMainThread());
    Table()[kind] = std::move(reader);
}

const AssetReader* AssetReaders::Find(AssetKind kind) {
    assert(MainThread::IsMainThread());
    const auto found = Table().find(kind);
    // Map nodes do not move, so this pointer stays valid when other kinds are registered later.
    return found == Table().end() ? nullptr : &found->second;
}

}  // namespace engine
