#pragma once
// A list whose first N members live inside its owner: the short lists every scene object and
// behaviour keeps (its components, the rosters it is on) cost no block of their own, so making
// and freeing thousands of objects touches that many fewer blocks. Past N the members move to
// the heap, in order, and stay there. The members sit side by side in order either way and are
// destroyed first to last, as a vector's. Not thread-safe; it belongs to its owner's thread.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;
    ~InlineList() {
        if (spilled()) return;
        for (std::size_t i = 0; i < mCount; ++i) mInline[i] = T{};
    }

    T* begin() { return spilled() ? mSpill.data() : mInline.data(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return spilled() ? mSpill.data() : mInline.data(); }
    const T* end() const { return begin() + size(); }
    std::size_t size() const { return spilled() ? mSpill.size() : mCount; }
    bool empty() const { return size() == 0; }
    T& back() { return end()[-1]; }

    // Room for `count` members: past N they move to the heap at once instead of on the way.
    void reserve(std::size_t count) {
        if (count > N || spilled()) Spill(count);
    }

    void push_back(T member) {
        if (!spilled()) {
            if (mCount < N) {
                mInline[mCount++] = std::move(member);
                return;
            }
            Spill(N + 1);
        }
        // Once on the heap the vector grows by its own steps: a reserve of one more per member
        // would copy the whole list at every push.
        mSpill.push_back(std::move(member));
    }

    // Removes the member at `at`, keeping the order of the rest.
    void erase(T* at) {
        if (spilled()) {
            mSpill.erase(mSpill.begin() + (at - mSpill.data()));
            return;
        }
        std::move(at + 1, end(), at);
        mInline[--mCount] = T{};
    }

private:
    // Once on the heap the list has capacity there, so that alone tells where the members are.
    bool spilled() const { return mSpill.capacity() != 0; }
    void Spill(std::size_t count) {
        if (spilled()) {
            mSpill.reserve(count);
            return;
        }
        mSpill.reserve(count > 2 * N ? count : 2 * N);
        for (std::size_t i = 0; i < mCount; ++i) mSpill.push_back(std::exchange(mInline[i], T{}));
        mCount = 0;
    }

    std::array<T, N> mInline{};
    std::size_t mCount = 0;
    std::vector<T> mSpill;
};

}  // namespace engine
