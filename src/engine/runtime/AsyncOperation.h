#pragma once
// Something that finishes on its own (a file read, a bundle load) and is polled until done.
// A routine can wait for one with co_await.

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
};

}  // namespace engine
