#pragma once
// One declarative description of a component type's template fields, used for all three roads a
// component's content takes: read from a template, written back when a scene object is captured,
// and copied with an object (Object::Instantiate). A field is a value (a member, or a getter and
// setter pair) coded by FieldCodec, or a reference to an object or component of the same tree,
// kept as a path of child names from the template's root (TemplatePaths) and resolved once the
// tree stands; a copy's references point into the copy, references to objects outside the copied
// tree stay as they are; a list of plain records (RecordList) nests the records' own table. A
// missing key keeps the component's own value; a value of the wrong shape is logged and kept out.
// Hooks run after every field and reference is set (Loaded) and before the fields are written
// (Saving). A table is built once, then only read; main thread.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TemplateLinks.h"
#include "engine/assets/TemplatePaths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMap.h"
#include "engine/scene/Weak.h"

namespace engine {

// The object or component a reference field of type U finds on the object at its path.
template <class U>
U* ReferredOn(GameObject& object) {
    if constexpr (std::is_same_v<U, GameObject>) {
        return &object;
    } else if constexpr (std::is_base_of_v<Transform, U>) {
        return dynamic_cast<U*>(&object.transform());
    } else {
        return object.GetComponent<U>();
    }
}

template <class U>
const GameObject* ObjectOfReferred(const U& referred) {
    if constexpr (std::is_same_v<U, GameObject>) {
        return &referred;
    } else {
        return referred.gameObject();
    }
}

template <class T>
class FieldTable {
public:
    using Json = nlohmann::json;

    // A field held in a member.
    template <class V>
    FieldTable& Value(std::string name, V T::*member) {
        return Property(
            std::move(name), [member](const T& t) -> const V& { return t.*member; },
            [member](T& t, V v) { t.*member = std::move(v); });
    }

    // A field read through a getter and set through a setter (member functions or callables).
    template <class Get, class Set>
    FieldTable& Property(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        Entry entry;
        entry.name = std::move(name);
        entry.read = [set, field = entry.name](T& t, const Json& j, TemplateReading& reading) {
            if (auto v = FieldCodec<V>::Read(j)) {
                std::invoke(set, t, std::move(*v));
            } else {
                TemplateReading::Refuse(reading.Where(), field, "has a value of the wrong kind or range");
            }
        };
        entry.write = [get](T& t, const TemplateWriting&) { return FieldCodec<V>::Write(std::invoke(get, std::as_const(t))); };
        mEntries.push_back(std::move(entry));
        return *this;
    }

    // A reference to an object or component of the tree.
    template <class U>
    FieldTable& Reference(std::string name, Weak<U> T::*member) {
        return References<U>(
            std::move(name), [member](const T& t) { return std::vector<Weak<U>>{t.*member}; },
            [member](T& t, std::vector<Weak<U>> v) { t.*member = v.empty() ? Weak<U>() : v.front(); }, true);
    }
    // A reference read through a getter answering U* and set through a setter taking U*.
    template <class Get, class Set>
    requires std::is_pointer_v<std::invoke_result_t<Get, const T&>>
    FieldTable& Reference(std::string name, Get get, Set set) {
        using U = std::remove_pointer_t<std::invoke_result_t<Get, const T&>>;
        return References<U>(
            std::move(name), [get](const T& t) { return std::vector<Weak<U>>{Weak<U>(std::invoke(get, t))}; },
            [set](T& t, std::vector<Weak<U>> v) { std::invoke(set, t, v.empty() ? nullptr : v.front().get()); }, true);
    }
    // A list of references; one that does not resolve leaves an empty slot.
    template <class U>
    FieldTable& ReferenceList(std::string name, std::vector<Weak<U>> T::*member) {
        return References<U>(
            std::move(name), [member](const T& t) { return t.*member; },
            [member](T& t, std::vector<Weak<U>> v) { t.*member = std::move(v); }, false);
    }

    // A list of plain records, each read, written and copied by the records' own table (values
    // and references alike). The list takes the template's length; a record keeps its own value
    // for a key its entry lacks.
    template <class R>
    FieldTable& RecordList(std::string name, std::vector<R> T::*member, const FieldTable<R>& records) {
        Entry entry;
        entry.name = std::move(name);
        entry.read = [member, &records, field = entry.name](T& t, const Json& j, TemplateReading& reading) {
            if (!j.is_array() || !std::all_of(j.begin(), j.end(), [](const Json& item) { return item.is_object(); })) {
                TemplateReading::Refuse(reading.Where(), field, "is no list of records");
                return;
            }
            auto& list = t.*member;
            list.resize(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) records.Read(list[i], j[i], reading);
        };
        entry.write = [member, &records](T& t, const TemplateWriting& writing) {
            Json out = Json::array();
            for (R& record : t.*member) out.push_back(records.Write(record, writing));
            return out;
        };
        entry.copy = [member, &records](const T& from, T& to, const ObjectMap& map) {
            const auto& source = from.*member;
            auto& target = to.*member;
            for (std::size_t i = 0; i < source.size() && i < target.size(); ++i) records.CopyReferences(source[i], target[i], map);
        };
        mEntries.push_back(std::move(entry));
        return *this;
    }

    FieldTable& Loaded(void (T::*hook)()) {
        mLoaded = hook;
        return *this;
    }
    FieldTable& Saving(void (T::*hook)()) {
        mSaving = hook;
        return *this;
    }
    // The fields of a base class, read and written before this type's own.
    template <class Base>
    FieldTable& Include(const FieldTable<Base>& base) {
        static_assert(std::is_base_of_v<Base, T>);
        for (const auto& b : base.mEntries) {
            Entry entry;
            entry.name = b.name;
            entry.read = [read = b.read](T& t, const Json& j, TemplateReading& r) { read(t, j, r); };
            entry.write = [write = b.write](T& t, const TemplateWriting& w) { return write(t, w); };
            if (b.copy) entry.copy = [copy = b.copy](const T& from, T& to, const ObjectMap& map) { copy(from, to, map); };
            mEntries.push_back(std::move(entry));
        }
        if (!mLoaded) mLoaded = base.mLoaded;
        if (!mSaving) mSaving = base.mSaving;
        return *this;
    }

    void Read(T& t, const Json& fields, TemplateReading& reading) const {
        for (const Entry& entry : mEntries) {
            if (const auto found = fields.find(entry.name); found != fields.end()) entry.read(t, *found, reading);
        }
        if (mLoaded) reading.AfterLoad([&t, hook = mLoaded] { (t.*hook)(); });
    }
    Json Write(T& t, const TemplateWriting& writing) const {
        if (mSaving) (t.*mSaving)();
        Json fields = Json::object();
        for (const Entry& entry : mEntries) fields[entry.name] = entry.write(t, writing);
        return fields;
    }
    // Points the copy's references at the copies of what the original's point at.
    void CopyReferences(const T& from, T& to, const ObjectMap& map) const {
        for (const Entry& entry : mEntries) {
            if (entry.copy) entry.copy(from, to, map);
        }
    }

private:
    template <class>
    friend class FieldTable;

    struct Entry {
        std::string name;
        std::function<void(T&, const Json&, TemplateReading&)> read;
        std::function<Json(T&, const TemplateWriting&)> write;
        std::function<void(const T&, T&, const ObjectMap&)> copy;
    };

    template <class U, class Get, class Set>
    FieldTable& References(std::string name, Get get, Set set, bool single) {
        Entry entry;
        entry.name = std::move(name);
        entry.read = [set, single, field = entry.name](T& t, const Json& j, TemplateReading& reading) {
            std::vector<std::optional<std::string>> paths;  // nullopt: an empty slot
            bool wellFormed = true;
            auto take = [&](const Json& item) {
                if (item.is_string()) {
                    paths.push_back(item.get<std::string>());
                } else if (item.is_null()) {
                    paths.emplace_back();
                } else {
                    wellFormed = false;
                }
            };
            if (single) {
                take(j);
            } else if (j.is_array()) {
                for (const auto& item : j) take(item);
            } else {
                wellFormed = false;
            }
            const std::string where = reading.Where();
            if (!wellFormed) {
                TemplateReading::Refuse(where, field, "is no path of child names");
                return;
            }
            reading.Later([&t, set, paths = std::move(paths), where, field](GameObject& root) {
                std::vector<Weak<U>> found;
                for (const std::optional<std::string>& path : paths) {
                    U* referred = nullptr;
                    if (path) {
                        GameObject* object = TemplatePaths::Find(root, *path);
                        referred = object != nullptr ? ReferredOn<U>(*object) : nullptr;
                        if (referred == nullptr) {
                            TemplateReading::Refuse(where, field, "finds nothing at \"" + *path + "\"");
                        }
                    }
                    found.emplace_back(referred);
                }
                std::invoke(set, t, std::move(found));
            });
        };
        entry.write = [get, single](T& t, const TemplateWriting& writing) {
            Json paths = Json::array();
            for (const Weak<U>& ref : std::invoke(get, std::as_const(t))) {
                const auto path = ref ? TemplatePaths::Of(writing.root(), *ObjectOfReferred(*ref.get())) : std::nullopt;
                paths.push_back(path ? Json(*path) : Json());
            }
            if (single) return paths.empty() ? Json() : paths.front();
            return paths;
        };
        entry.copy = [get, set](const T& from, T& to, const ObjectMap& map) {
            std::vector<Weak<U>> mapped;
            for (const Weak<U>& ref : std::invoke(get, from)) mapped.push_back(map.Map(ref));
            std::invoke(set, to, std::move(mapped));
        };
        mEntries.push_back(std::move(entry));
        return *this;
    }

    std::vector<Entry> mEntries;
    void (T::*mLoaded)() = nullptr;
    void (T::*mSaving)() = nullptr;
};

}  // namespace engine
