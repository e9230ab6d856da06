#pragma once
// A value that workers may hold and copy but only the main thread releases: for callbacks that
// carry script handles, which no other thread may touch. The last holder, on any thread, posts
// the release to the main thread.
#include <memory>

#include "engine/runtime/MainThread.h"

namespace engine {

template <class T>
std::shared_ptr<T> MainThreadOwned(T value) {
    return std::shared_ptr<T>(new T(std::move(value)), [](T* held) { MainThread::Post([held] { delete held; }); });
}

}  // namespace engine
