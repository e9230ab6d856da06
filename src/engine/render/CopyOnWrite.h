#pragma once
// A value behind a shared block: copies of the holder share the block, and the first edit through
// a holder whose block is shared gives that holder a private clone first. A recorded draw keeps a
// snapshot of its material this way, for the cost of a reference count, and later writes to the
// material leave the snapshot as it was. No block until the first edit: an empty value costs nothing.
// Not thread-safe: every holder of one block lives on one thread (the materials' main thread).
#include <memory>

namespace engine {

template <class T>
class CopyOnWrite {
public:
    const T& get() const { return mBlock ? *mBlock : Empty(); }

    T& edit() {
        if (!mBlock)
            mBlock = std::make_shared<T>();
        else if (mBlock.use_count() > 1)
            mBlock = std::make_shared<T>(*mBlock);
        return *mBlock;
    }

private:
    static const T& Empty() {
        static const T empty;
        return empty;
    }

    std::shared_ptr<T> mBlock;
};

}  // namespace engine
