#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfFormat.h"

namespace engine {
namespace {

using namespace nrbf;

// Our shapes nest four records deep (dictionary, pair array, pair, record); a little room beyond.
constexpr int kMaxNesting = 8;

struct ClassInfo {
    std::string name;
    std::vector<std::string> members;
    std::vector<std::uint8_t> types;
    std::vector<std::uint8_t> primitives;  // per member; 0 where not a primitive
    std::vector<std::string> classNames;   // per member; the named type where there is one
};

struct Value {
    enum Kind { Null, Number, Reference } kind = Null;
    std::int64_t number = 0;  // a primitive member, or the referred object's id
};

struct Object {
    enum Kind { Text, Class, Array } kind = Text;
    std::string text;                        // Text: the string; Array: the element class ("" for strings)
    std::shared_ptr<const ClassInfo> info;   // Class
    std::vector<Value> members;              // Class, in the order of info->members
    std::int32_t length = 0;                 // Array
    std::vector<std::pair<std::int32_t, Value>> present;  // Array: the elements that are not null
};

// A stream turned into its objects by id, before any of it is given a meaning.
class Graph {
public:
    explicit Graph(std::string_view bytes) : mBytes(bytes) {
        if (Byte() != SerializedStreamHeader) Fail("not an object stream");
        mRootId = Int32();
        Int32();  // header id
        if (Int32() != 1 || Int32() != 0) Fail("unknown stream version");
        for (;;) {
            const std::uint8_t record = Byte();
            if (record == MessageEnd) break;
            if (record == BinaryLibrary) {
                Library();
                continue;
            }
            ReadObject(record, 0);
        }
        if (mPos != mBytes.size()) Fail("bytes after the end of the stream");
    }

    std::int32_t RootId() const { return mRootId; }

    const Object& Get(std::int64_t id) const {
        const auto found = mObjects.find(static_cast<std::int32_t>(id));
        if (found == mObjects.end()) Fail("reference to a missing object " + std::to_string(id));
        return found->second;
    }

    [[noreturn]] static void Fail(const std::string& why) { throw NrbfException(why); }

private:
    std::size_t Left() const { return mBytes.size() - mPos; }
    void Need(std::size_t count) const {
        if (count > Left()) Fail("the stream is truncated");
    }
    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(mBytes[mPos++]);
    }
    std::uint8_t Peek() const {
        Need(1);
        return static_cast<std::uint8_t>(mBytes[mPos]);
    }
    std::uint64_t Unsigned(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(mBytes[mPos++])) << (8 * i);
        return value;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
    std::int64_t Int64() { return static_cast<std::int64_t>(Unsigned(8)); }
    // A count of things that each take at least one byte of what is left.
    std::int32_t Count() {
        const std::int32_t count = Int32();
        if (count < 0 || static_cast<std::size_t>(count) > Left()) Fail("count " + std::to_string(count) + " exceeds the stream");
        return count;
    }
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("malformed string length");
            const std::uint8_t part = Byte();
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        Need(length);
        std::string text(mBytes.substr(mPos, length));
        mPos += length;
        return text;
    }

    void Library() {
        const std::int32_t id = Int32();
        Text();
        if (!mLibraries.insert(id).second) Fail("library id used twice");
    }
    void KnownLibrary() {
        if (mLibraries.count(Int32()) == 0) Fail("reference to a missing library");
    }

    void Store(std::int32_t id, Object object) {
        if (id == 0 || !mObjects.emplace(id, std::move(object)).second) Fail("object id " + std::to_string(id) + " is not unique");
    }

    void ReadObject(std::uint8_t record, int depth) {
        if (depth > kMaxNesting) Fail("records nest too deep");
        switch (record) {
            case BinaryObjectString: {
                const std::int32_t id = Int32();
                Object object;
                object.text = Text();
                return Store(id, std::move(object));
            }
            case ClassWithId: {
                const std::int32_t id = Int32();
                const auto meta = mMetadata.find(Int32());
                if (meta == mMetadata.end()) Fail("reference to missing class metadata");
                return ReadMembers(id, meta->second, depth);
            }
            case SystemClassWithMembersAndTypes:
            case ClassWithMembersAndTypes: return ReadClass(record == ClassWithMembersAndTypes, depth);
            case BinaryArray: {
                const std::int32_t id = Int32();
                if (Byte() != Single || Int32() != 1) Fail("only single-dimension arrays are expected");
                Object array;
                array.kind = Object::Array;
                array.length = Int32();
                if (array.length < 0) Fail("negative array length");
                if (Byte() != SystemClass) Fail("unexpected array element type");
                array.text = Text();
                if (array.text.empty()) Fail("unnamed array element type");
                ReadElements(array, depth);
                return Store(id, std::move(array));
            }
            case ArraySingleString: {
                const std::int32_t id = Int32();
                Object array;
                array.kind = Object::Array;
                array.length = Int32();
                if (array.length < 0) Fail("negative array length");
                ReadElements(array, depth);
                return Store(id, std::move(array));
            }
            default: Fail("unexpected record type " + std::to_string(record));
        }
    }

    void ReadClass(bool withLibrary, int depth) {
        const std::int32_t id = Int32();
        auto info = std::make_shared<ClassInfo>();
        info->name = Text();
        const std::int32_t count = Count();
        for (std::int32_t i = 0; i < count; ++i) info->members.push_back(Text());
        for (std::int32_t i = 0; i < count; ++i) info->types.push_back(Byte());
        info->primitives.assign(count, 0);
        info->classNames.resize(count);
        for (std::int32_t i = 0; i < count; ++i) {
            switch (info->types[i]) {
                case Primitive: {
                    const std::uint8_t primitive = Byte();
                    if (primitive != Boolean && primitive != PrimitiveType::Int32 && primitive != PrimitiveType::Int64)
                        Fail("unexpected primitive type " + std::to_string(primitive));
                    info->primitives[i] = primitive;
                    break;
                }
                case String:
                case StringArray: break;
                case SystemClass: info->classNames[i] = Text(); break;
                case Class:
                    info->classNames[i] = Text();
                    KnownLibrary();
                    break;
                default: Fail("unexpected member type " + std::to_string(info->types[i]));
            }
        }
        if (withLibrary) KnownLibrary();
        if (!mMetadata.emplace(id, info).second) Fail("object id " + std::to_string(id) + " is not unique");
        ReadMembers(id, info, depth);
    }

    void ReadMembers(std::int32_t id, std::shared_ptr<const ClassInfo> info, int depth) {
        Object object;
        object.kind = Object::Class;
        for (std::size_t i = 0; i < info->members.size(); ++i) {
            switch (info->primitives[i]) {
                case Boolean: object.members.push_back({Value::Number, Byte()}); break;
                case PrimitiveType::Int32: object.members.push_back({Value::Number, Int32()}); break;
                case PrimitiveType::Int64: object.members.push_back({Value::Number, Int64()}); break;
                default: object.members.push_back(ReadValue(depth)); break;
            }
        }
        object.info = std::move(info);
        Store(id, std::move(object));
    }

    // The record in a member's or an element's place: null, a reference, or an object written
    // there (which we store and refer to), possibly after the library it needs.
    Value ReadValue(int depth) {
        std::uint8_t record = Byte();
        while (record == BinaryLibrary) {
            Library();
            record = Byte();
        }
        if (record == ObjectNull) return {};
        if (record == MemberReference) return {Value::Reference, Int32()};
        const std::size_t start = mPos;
        const std::int32_t id = Int32();
        mPos = start;
        ReadObject(record, depth + 1);
        return {Value::Reference, id};
    }

    void ReadElements(Object& array, int depth) {
        std::int32_t index = 0;
        while (index < array.length) {
            const std::uint8_t next = Peek();
            if (next != ObjectNull && next != ObjectNullMultiple256 && next != ObjectNullMultiple) {
                array.present.emplace_back(index++, ReadValue(depth));
                continue;
            }
            Byte();
            const std::int64_t nulls = next == ObjectNull ? 1 : next == ObjectNullMultiple256 ? Byte() : Int32();
            if (nulls < 1 || nulls > array.length - index) Graph::Fail("null run outside its array");
            index += static_cast<std::int32_t>(nulls);
        }
    }

    std::string_view mBytes;
    std::size_t mPos = 0;
    std::int32_t mRootId = 0;
    std::unordered_map<std::int32_t, Object> mObjects;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> mMetadata;
    std::unordered_set<std::int32_t> mLibraries;
};

// "*" in the expected name stands for a library name, which may be anything.
bool MatchesType(const std::string& actual, const std::string& expected) {
    const std::size_t star = expected.find('*');
    if (star == std::string::npos) return actual == expected;
    const std::size_t tail = expected.size() - star - 1;
    if (actual.size() <= star + tail || actual.compare(0, star, expected, 0, star) != 0 ||
        actual.compare(actual.size() - tail, tail, expected, star + 1, tail) != 0)
        return false;
    const std::string library = actual.substr(star, actual.size() - star - tail);
    return library.find_first_of("[]") == std::string::npos;
}

// Gives the objects of a graph the meaning of one expected dictionary.
class Resolver {
public:
    Resolver(const Graph& graph, const NrbfClass* valueClass, std::size_t streamSize)
        : mGraph(graph), mClass(valueClass), mBudget(64 * streamSize + (1u << 20)),
          mValueArgument(ValueTypeArgument(valueClass ? &valueClass->typeName : nullptr, "*")) {}

    NrbfEntries Run() {
        const Object& root = ClassNamed(mGraph.RootId(), DictionaryType(mValueArgument));
        const bool hasPairs = root.info->members.size() == 4;
        ExpectMembers(root, hasPairs ? std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}
                                     : std::vector<std::string>{"Version", "Comparer", "HashSize"});
        Primitive(root, "Version", PrimitiveType::Int32);
        if (Primitive(root, "HashSize", PrimitiveType::Int32) < 0) Graph::Fail("negative hash size");
        const Value& comparer = Member(root, "Comparer", SystemClass);
        if (comparer.kind != Value::Null) {
            const Object& object = ClassNamed(Reference(comparer), kComparerType);
            ExpectMembers(object, {});
        }
        NrbfEntries entries;
        if (!hasPairs) return entries;
        std::unordered_set<std::string> keys;
        const Object& pairs = ArrayOf(Member(root, "KeyValuePairs", SystemClass), PairType(mValueArgument));
        if (static_cast<std::int32_t>(pairs.present.size()) != pairs.length) Graph::Fail("null dictionary entry");
        for (const auto& element : pairs.present) {
            const Object& pair = ClassNamed(Reference(element.second), PairType(mValueArgument));
            ExpectMembers(pair, {"key", "value"});
            std::string key = StringValue(Member(pair, "key", String), false).value();
            // The platform dictionary adds each entry as it reads it, and refuses a repeated key.
            if (!keys.insert(key).second) Graph::Fail("duplicate key " + key);
            if (mClass == nullptr) {
                entries.emplace_back(std::move(key), StringValue(Member(pair, "value", String), false).value());
            } else {
                entries.emplace_back(std::move(key), Record(Member(pair, "value", Class)));
            }
        }
        return entries;
    }

private:
    void Spend(std::size_t amount) {
        if (amount > mBudget) Graph::Fail("the stream expands beyond its size");
        mBudget -= amount;
    }

    static std::int64_t Reference(const Value& value) {
        if (value.kind != Value::Reference) Graph::Fail("a reference was expected");
        return value.number;
    }

    const Object& ClassNamed(std::int64_t id, const std::string& expected) const {
        const Object& object = mGraph.Get(id);
        if (object.kind != Object::Class || !MatchesType(object.info->name, expected))
            Graph::Fail("unexpected type " + (object.kind == Object::Class ? object.info->name : std::string("(not a class)")));
        return object;
    }

    const Object& ArrayOf(const Value& value, const std::string& elementClass) const {
        const Object& array = mGraph.Get(Reference(value));
        if (array.kind != Object::Array || !MatchesType(array.text, elementClass)) Graph::Fail("unexpected array");
        return array;
    }

    static void ExpectMembers(const Object& object, const std::vector<std::string>& names) {
        const auto& members = object.info->members;
        bool same = members.size() == names.size();
        for (const std::string& name : names) same = same && std::find(members.begin(), members.end(), name) != members.end();
        if (!same) Graph::Fail("unexpected members of " + object.info->name);
    }

    static std::size_t IndexOf(const Object& object, const std::string& name) {
        const auto& members = object.info->members;
        return static_cast<std::size_t>(std::find(members.begin(), members.end(), name) - members.begin());
    }

    static const Value& Member(const Object& object, const std::string& name, std::uint8_t type) {
        const std::size_t i = IndexOf(object, name);
        if (object.info->types[i] != type) Graph::Fail("member " + name + " has an unexpected type");
        return object.members[i];
    }

    static std::int64_t Primitive(const Object& object, const std::string& name, std::uint8_t primitive) {
        const std::size_t i = IndexOf(object, name);
        if (object.info->types[i] != nrbf::Primitive || object.info->primitives[i] != primitive)
            Graph::Fail("member " + name + " has an unexpected type");
        return object.members[i].number;
    }

    std::optional<std::string> StringValue(const Value& value, bool nullable) {
        if (value.kind == Value::Null) {
            if (!nullable) Graph::Fail("unexpected null string");
            return std::nullopt;
        }
        const Object& object = mGraph.Get(Reference(value));
        if (object.kind != Object::Text) Graph::Fail("a string was expected");
        Spend(object.text.size() + 16);
        return object.text;
    }

    NrbfRecord Record(const Value& value) {
        const Object& object = ClassNamed(Reference(value), mClass->typeName);
        std::vector<std::string> names;
        for (const NrbfMember& member : mClass->members) names.push_back(member.name);
        ExpectMembers(object, names);
        Spend(64);
        NrbfRecord record;
        for (const NrbfMember& member : mClass->members) {
            switch (member.kind) {
                case NrbfKind::String: record.emplace_back(StringValue(Member(object, member.name, String), true)); break;
                case NrbfKind::Int32:
                    record.emplace_back(static_cast<std::int32_t>(Primitive(object, member.name, PrimitiveType::Int32)));
                    break;
                case NrbfKind::Int64: record.emplace_back(Primitive(object, member.name, PrimitiveType::Int64)); break;
                case NrbfKind::Boolean: record.emplace_back(Primitive(object, member.name, Boolean) != 0); break;
                case NrbfKind::StringList: record.emplace_back(List(object, member.name)); break;
            }
        }
        return record;
    }

    NrbfStringList List(const Object& owner, const std::string& name) {
        const std::size_t i = IndexOf(owner, name);
        if (owner.info->types[i] != SystemClass || owner.info->classNames[i] != kListType)
            Graph::Fail("member " + name + " has an unexpected type");
        if (owner.members[i].kind == Value::Null) return std::nullopt;
        const Object& list = ClassNamed(Reference(owner.members[i]), kListType);
        ExpectMembers(list, {"_items", "_size", "_version"});
        Primitive(list, "_version", PrimitiveType::Int32);
        const std::int64_t size = Primitive(list, "_size", PrimitiveType::Int32);
        const Object& items = ArrayOf(Member(list, "_items", StringArray), "");
        if (size < 0 || size > items.length) Graph::Fail("list size outside its array");
        std::vector<std::string> result;
        for (const auto& [index, item] : items.present) {
            if (index >= size) break;
            if (index != static_cast<std::int32_t>(result.size())) Graph::Fail("null item in a list");
            result.push_back(StringValue(item, false).value());
        }
        if (static_cast<std::int64_t>(result.size()) != size) Graph::Fail("null item in a list");
        return result;
    }

    const Graph& mGraph;
    const NrbfClass* mClass;
    std::size_t mBudget;
    const std::string mValueArgument;
};

}  // namespace

NrbfEntries NrbfReader::ReadDictionary(std::string_view bytes, const NrbfClass* valueClass) {
    const Graph graph(bytes);
    return Resolver(graph, valueClass, bytes.size()).Run();
}

std::string NrbfReader::DictionaryValueType(std::string_view bytes) {
    const Graph graph(bytes);
    const Object& root = graph.Get(graph.RootId());
    const std::string prefix = "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[";
    if (root.kind != Object::Class || root.info->name.rfind(prefix, 0) != 0) Graph::Fail("not a string-keyed dictionary");
    const std::string argument = root.info->name.substr(prefix.size());
    const std::size_t comma = argument.find(',');
    if (comma == std::string::npos) Graph::Fail("not a string-keyed dictionary");
    return argument.substr(0, comma);
}

}  // namespace engine
