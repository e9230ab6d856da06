#pragma once
// Removal and search on a SimpleList: swap removal (constant time, order not kept), order-keeping
// removal of a range or a prefix, and search by the element type's own equality. Vacated slots are
// reset to the default value. Same thread rule as the list: no locking.
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance::SimpleListExtension {

namespace detail {
// Moves the elements from slot `from` on down by `shift`, resets the vacated tail, drops `shift`.
template <typename T>
void ShiftDown(SimpleList<T>& list, int from, int shift) {
    const int count = list.Count();
    for (int i = from; i < count; ++i) list[i] = i + shift < count ? list[i + shift] : T{};
    list.SetCount(std::max(count - shift, 0));
}
template <typename T>
void SwapOut(SimpleList<T>& list, int index) {
    const int last = list.Count() - 1;
    list[index] = list[last];
    list[last] = T{};
    list.SetCount(last);
}
}  // namespace detail

// Drops the first `shift` elements, keeping order; a shift at or above the count empties the list.
template <typename T>
void PopLeft(SimpleList<T>& list, int shift) {
    detail::ShiftDown(list, 0, shift);
}

// Removes `count` elements from `index`, keeping order. Refused, unchanged, unless
// 0 <= index, 0 <= count and index + count <= Count().
template <typename T>
void RemoveRange(SimpleList<T>& list, const int& index, const int& count) {
    if (index < 0 || count < 0 || static_cast<long long>(index) + count > list.Count())
        throw Error("Error, invalid range specified!");
    detail::ShiftDown(list, index, count);
}

// The last element takes slot `index`; an index at or above the count does nothing. (Named apart
// from RemoveSwap by value, which a list of integers could not tell from it.)
template <typename T>
void RemoveSwapAt(SimpleList<T>& list, const int& index) {
    if (index >= list.Count()) return;
    detail::SwapOut(list, index);
}

// Swap-removes the first element equal to `obj`; false, unchanged, when there is none.
template <typename T>
bool RemoveSwap(SimpleList<T>& list, const T& obj) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] == obj) {
            detail::SwapOut(list, i);
            return true;
        }
    }
    return false;
}

// As RemoveSwap by value, but the last equal element is the one removed.
template <typename T>
bool RemoveSwapReverseSearch(SimpleList<T>& list, const T& obj) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i] == obj) {
            detail::SwapOut(list, i);
            return true;
        }
    }
    return false;
}

// The slot of the first element equal to `obj`, or -1.
template <typename T>
bool TryFind(const SimpleList<T>& list, const T& obj, int& index) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] == obj) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

}  // namespace GPUInstance::SimpleListExtension
