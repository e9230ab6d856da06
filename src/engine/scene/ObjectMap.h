#pragma once
// The originals of a copied object tree and their copies, for pointing references inside the tree
// at the copies. References to objects outside the tree map to themselves.
#include <unordered_map>

#include "engine/scene/Weak.h"

namespace engine {

class Object;

class ObjectMap {
public:
    void Add(const Object* original, Object* copy) { mCopies[original] = copy; }

    template <class T>
    Weak<T> Map(const Weak<T>& original) const {
        T* object = original.get();
        if (object == nullptr) return {};
        const auto found = mCopies.find(object);
        return found == mCopies.end() ? original : Weak<T>(dynamic_cast<T*>(found->second));
    }

private:
    std::unordered_map<const Object*, Object*> mCopies;
};

}  // namespace engine
