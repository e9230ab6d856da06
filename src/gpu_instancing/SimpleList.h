#pragma once
// A growable array list whose storage is public, so that an owner can hand the storage (or a
// slice) straight to a GPU upload, or fill slots in place and then publish the count, without an
// intermediate copy. Slots are checked against the storage length only, not against the count:
// slots from Count() to Capacity() - 1 are spare and keep what was last there (the default value,
// or what a lowered count left behind). Keeping 0 <= Count() <= Capacity() after SetCount is the
// caller's duty; a slot outside the storage raises std::out_of_range.
//
// Growth doubles plus two (2, 6, 14, 30, ...) and may move the storage, so a caller that holds
// Array() reads it again after Add, Append or Resize. A list built from an array shares that
// array with its caller until it grows; so does a copy of a list with the list it copies. Storage
// that no one else shares, of elements that are plain bytes, grows in place where the heap can
// (a large block is remapped, never copied); shared storage is never changed by growth.
//
// Ownership: the list owns (or shares) its storage. Thread: one thread at a time; no locking.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "gpu_instancing/Errors.h"

namespace GPUInstance {

template <typename T>
class SimpleList {
public:
    static constexpr int kDefaultCapacity = 2;

    SimpleList() : SimpleList(kDefaultCapacity) {}
    explicit SimpleList(int capacity) : mStorage(Allocate(capacity)), mCapacity(capacity) {}
    // At least two slots, then every element of the range in order.
    template <std::ranges::input_range Range>
    SimpleList(const Range& collection, int capacity) : SimpleList(std::max(capacity, kDefaultCapacity)) {
        for (const auto& value : collection) Add(value);
    }
    // Adopts `data` (of `length` slots) without copying: every slot is an element.
    SimpleList(std::shared_ptr<T[]> data, int length) {
        if (!data) throw Error("Error, data should not be null");
        if (length < 0) throw std::length_error("SimpleList: negative length");
        mStorage = std::move(data);
        mCapacity = length;
        mCount = length;
    }

    int Count() const { return mCount; }
    // No check, no growth, no slot changes.
    void SetCount(int newCount) { mCount = newCount; }
    int Capacity() const { return mCapacity; }
    // The whole storage, spare slots included.
    std::span<T> Array() { return {mStorage.get(), static_cast<std::size_t>(mCapacity)}; }
    std::span<const T> Array() const { return {mStorage.get(), static_cast<std::size_t>(mCapacity)}; }

    T& operator[](int i) { return mStorage[Checked(i)]; }
    const T& operator[](int i) const { return mStorage[Checked(i)]; }

    // Returns the slot the value went to. The value is copied before the storage grows, so an
    // element of this very list may be added.
    int Add(const T& value) {
        // One unsigned comparison also sends a negative count to the checked path.
        if (static_cast<unsigned>(mCount) >= static_cast<unsigned>(mCapacity)) {
            T copy = value;
            Grow(mCapacity * 2 + 2);
            (*this)[mCount] = std::move(copy);
        } else {
            mStorage[static_cast<std::size_t>(mCount)] = value;
        }
        return mCount++;
    }

    // Exactly `newSize` slots; the first min(Capacity, newSize) slots are kept, the count clamped.
    void Resize(const int& newSize) {
        if (newSize < 0) throw Error("Error, size too small");
        Grow(newSize);
        mCount = std::min(newSize, mCount);
    }

    // Adds data's slots start .. start + length - 1 (checked against data's storage), reading
    // data afresh for each, so a list may append a range of itself.
    void Append(const SimpleList& data, int start, int length) {
        for (int k = start; k < start + std::max(length, 0); ++k) Add(data[k]);
    }

    // Resets the used slots to the default value; the capacity stays.
    void Clear() {
        for (int i = 0; i < mCount; ++i) (*this)[i] = T{};
        mCount = 0;
    }

    // Walks the elements reading the list's count and storage at each step, so elements added
    // during the walk are visited and a list shrunk below the position ends it early.
    class Enumerator {
    public:
        explicit Enumerator(const SimpleList& list) : mList(&list) {}
        bool MoveNext() {
            if (mState == State::Finished) return false;
            ++mPosition;
            mState = State::Running;
            if (mPosition >= mList->Count()) {
                mState = State::Finished;
                return false;
            }
            mCurrent = (*mList)[mPosition];
            return true;
        }
        const T& Current() const { return mCurrent; }
        [[noreturn]] void Reset() { throw NotImplementedError("Error, a list enumerator cannot be reset"); }

    private:
        enum class State { NotStarted, Running, Finished };
        const SimpleList* mList;
        int mPosition = -1;
        T mCurrent{};
        State mState = State::NotStarted;
    };
    Enumerator AllItems() const { return Enumerator(*this); }

    // Range-for over the same walk as AllItems.
    struct End {};
    class Iterator {
    public:
        explicit Iterator(const SimpleList& list) : mWalk(list) { mMore = mWalk.MoveNext(); }
        const T& operator*() const { return mWalk.Current(); }
        Iterator& operator++() {
            mMore = mWalk.MoveNext();
            return *this;
        }
        bool operator==(End) const { return !mMore; }

    private:
        Enumerator mWalk;
        bool mMore;
    };
    Iterator begin() const { return Iterator(*this); }
    End end() const { return {}; }

private:
    // Elements that a byte copy moves and that need no destructor: their storage comes from
    // malloc, so that it can grow by realloc.
    static constexpr bool kPlainBytes = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                                        alignof(T) <= alignof(std::max_align_t);
    // The deleter of malloc'ed storage, which knows the block's current address: realloc may
    // move it while the storage's owner (the shared pointer) stays the same.
    struct HeapBlock {
        T* block;
        void operator()(T*) const { std::free(block); }
    };

    static std::shared_ptr<T[]> Allocate(int slots) { return Allocate(slots, nullptr, 0); }
    // `slots` slots: the first `keep` copied from `from`, the rest default values. Each slot is
    // written once, so growth touches no more memory than a copy does.
    static std::shared_ptr<T[]> Allocate(int slots, const T* from, int keep) {
        if (slots < 0) throw std::length_error("SimpleList: negative capacity");
        const auto n = static_cast<std::size_t>(slots), kept = static_cast<std::size_t>(keep);
        if constexpr (kPlainBytes) {
            T* raw = HeapBytes(nullptr, n);
            if (kept > 0) std::memcpy(static_cast<void*>(raw), from, kept * sizeof(T));
            std::uninitialized_value_construct_n(raw + kept, n - kept);
            return std::shared_ptr<T[]>(raw, HeapBlock{raw});
        } else {
            std::allocator<T> allocator;
            T* raw = allocator.allocate(n);
            try {
                std::uninitialized_copy_n(from, kept, raw);
            } catch (...) {
                allocator.deallocate(raw, n);
                throw;
            }
            try {
                std::uninitialized_value_construct_n(raw + kept, n - kept);
            } catch (...) {
                std::destroy_n(raw, kept);
                allocator.deallocate(raw, n);
                throw;
            }
            return std::shared_ptr<T[]>(raw, [n](T* p) {
                std::destroy_n(p, n);
                std::allocator<T>().deallocate(p, n);
            });
        }
    }
    // realloc of `block` (malloc for none) to n slots; at least one byte, since realloc to zero
    // bytes frees the block.
    static T* HeapBytes(T* block, std::size_t n) {
        void* bytes = std::realloc(block, std::max<std::size_t>(n * sizeof(T), 1));
        if (bytes == nullptr) throw std::bad_alloc();
        return static_cast<T*>(bytes);
    }
    std::size_t Checked(int i) const {
        if (i < 0 || i >= mCapacity)
            throw std::out_of_range(std::string("SimpleList: slot ").append(std::to_string(i)).append(" outside the storage"));
        return static_cast<std::size_t>(i);
    }
    void Grow(int slots) {
        if (slots < 0) throw std::length_error("SimpleList: negative capacity");
        const int kept = std::min(mCapacity, slots);
        if constexpr (kPlainBytes) {
            if (HeapBlock* heap = std::get_deleter<HeapBlock>(mStorage); heap != nullptr && mStorage.use_count() == 1) {
                heap->block = HeapBytes(heap->block, static_cast<std::size_t>(slots));
                std::uninitialized_value_construct_n(heap->block + kept, static_cast<std::size_t>(slots - kept));
                mStorage = std::shared_ptr<T[]>(mStorage, heap->block);
                mCapacity = slots;
                return;
            }
        }
        mStorage = Allocate(slots, mStorage.get(), kept);
        mCapacity = slots;
    }

    std::shared_ptr<T[]> mStorage;
    int mCapacity = 0;
    int mCount = 0;
};

}  // namespace GPUInstance
