#pragma once
// How an object or asset shows outside the running game: bits that hide it from the hierarchy
// and keep it out of what is saved. Recorded as data; nothing here reads them yet.
namespace engine {

enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether every bit of `bits` is set in `flags`.
constexpr bool HasHideFlags(HideFlags flags, HideFlags bits) {
    return (static_cast<int>(flags) & static_cast<int>(bits)) == static_cast<int>(bits);
}

}  // namespace engine
