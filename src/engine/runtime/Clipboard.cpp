/*
 * Keeps one process-wide string behind a mutex; Text returns a copy, so callers never share its
 * storage.
 */
#include "engine/runtime/Clipboard.h"

#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
std::string gText;
}  // namespace

void Clipboard::SetText(std::string text) {
    std::lock_guard lock(gMutex);
    gText = std::move(text);
}

std::string Clipboard::Text() {
    std::lock_guard lock(gMutex);
    return gText;
}

}  // namespace engine
