#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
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

using Element = std::pair<std::int32_t, Value>;  // an array's index and its value

// A text of the stream as its place in the bytes: half the size of a view, which counts in a
// graph of some 150,000 objects.
struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
};

// One object of the stream, small because a file list holds some 150,000 of them: texts are
// spans of the stream's bytes, and members and elements lie in the graph's shared pools.
struct Object {
    Span text;                // Text: the string; Array: the element class (empty for strings)
    std::uint32_t info = 0;   // Class: its metadata
    std::int32_t length = 0;  // Array: its length
    std::uint32_t first = 0;  // Class: its first member (in the order of its metadata's); Array:
    std::uint32_t count = 0;  // its first element that is not null; and how many there are
    enum Kind : std::uint8_t { Text, Class, Array } kind = Text;
};

// A stream turned into its objects by id, before any of it is given a meaning. It refers to the
// stream's bytes, which must outlive it.
class Graph {
public:
    explicit Graph(std::string_view bytes) : mBytes(bytes) {
        if (bytes.size() > UINT32_MAX) Fail("the stream is too large");  // texts are held as 32-bit spans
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
        std::sort(mIds.begin(), mIds.end());
        const auto twice = std::adjacent_find(mIds.begin(), mIds.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
        if (twice != mIds.end()) Fail("object id " + std::to_string(twice->first) + " is not unique");
    }

    std::int32_t RootId() const { return mRootId; }

    const Object& Get(std::int64_t id) const {
        const auto found = std::lower_bound(mIds.begin(), mIds.end(), std::pair{static_cast<std::int32_t>(id), std::uint32_t{0}});
        if (found == mIds.end() || found->first != id) Fail("reference to a missing object " + std::to_string(id));
        return mObjects[found->second];
    }
    const ClassInfo& Info(const Object& object) const { return mClasses[object.info]; }
    std::string_view TextOf(const Object& object) const { return mBytes.substr(object.text.at, object.text.size); }
    std::span<const Value> Members(const Object& object) const { return {mValues.data() + object.first, object.count}; }
    std::span<const Element> Elements(const Object& object) const { return {mElements.data() + object.first, object.count}; }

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
    std::string_view Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("malformed string length");
            const std::uint8_t part = Byte();
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        Need(length);
        const std::string_view text = mBytes.substr(mPos, length);
        mPos += length;
        return text;
    }

    Span TextSpan() {
        const std::string_view text = Text();
        return {static_cast<std::uint32_t>(text.data() - mBytes.data()), static_cast<std::uint32_t>(text.size())};
    }

    void Library() {
        const std::int32_t id = Int32();
        Text();
        if (!mLibraries.insert(id).second) Fail("library id used twice");
    }
    void KnownLibrary() {
        if (mLibraries.count(Int32()) == 0) Fail("reference to a missing library");
    }

    // Ids are checked for uniqueness once the whole stream is read.
    void Store(std::int32_t id, const Object& object) {
        if (id == 0) Fail("object id 0 is not allowed");
        mIds.emplace_back(id, static_cast<std::uint32_t>(mObjects.size()));
        mObjects.push_back(object);
    }

    void ReadObject(std::uint8_t record, int depth) {
        if (depth > kMaxNesting) Fail("records nest too deep");
        switch (record) {
            case BinaryObjectString: {
                const std::int32_t id = Int32();
                Object object;
                object.text = TextSpan();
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
                array.text = TextSpan();
                if (array.text.size == 0) Fail("unnamed array element type");
                ReadElements(array, depth);
                return Store(id, array);
            }
            case ArraySingleString: {
                const std::int32_t id = Int32();
                Object array;
                array.kind = Object::Array;
                array.length = Int32();
                if (array.length < 0) Fail("negative array length");
                ReadElements(array, depth);
                return Store(id, array);
            }
            default: Fail("unexpected record type " + std::to_string(record));
        }
    }

    void ReadClass(bool withLibrary, int depth) {
        const std::int32_t id = Int32();
        ClassInfo meta;
        ClassInfo* info = &meta;
        info->name = Text();
        const std::int32_t count = Count();
        for (std::int32_t i = 0; i < count; ++i) info->members.emplace_back(Text());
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
        const auto index = static_cast<std::uint32_t>(mClasses.size());
        if (!mMetadata.emplace(id, index).second) Fail("object id " + std::to_string(id) + " is not unique");
        mClasses.push_back(std::move(meta));
        ReadMembers(id, index, depth);
    }

    void ReadMembers(std::int32_t id, std::uint32_t info, int depth) {
        // Nested objects add their own members to the pool first: this object's go in after them,
        // in one run. Our classes have a handful of members, read on the stack.
        const std::size_t count = mClasses[info].primitives.size();
        std::array<Value, 16> local;
        std::vector<Value> spill(count > local.size() ? count : 0);
        Value* members = count > local.size() ? spill.data() : local.data();
        // By index: a nested class adds its metadata and may move this one's.
        for (std::size_t i = 0; i < count; ++i) {
            switch (mClasses[info].primitives[i]) {
                case Boolean: members[i] = {Value::Number, Byte()}; break;
                case PrimitiveType::Int32: members[i] = {Value::Number, Int32()}; break;
                case PrimitiveType::Int64: members[i] = {Value::Number, Int64()}; break;
                default: members[i] = ReadValue(depth); break;
            }
        }
        Object object;
        object.kind = Object::Class;
        object.info = info;
        object.first = static_cast<std::uint32_t>(mValues.size());
        object.count = static_cast<std::uint32_t>(count);
        mValues.insert(mValues.end(), members, members + count);
        Store(id, object);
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
        std::vector<Element> present;  // after the nested objects' own, as for members
        std::int32_t index = 0;
        while (index < array.length) {
            const std::uint8_t next = Peek();
            if (next != ObjectNull && next != ObjectNullMultiple256 && next != ObjectNullMultiple) {
                present.emplace_back(index++, ReadValue(depth));
                continue;
            }
            Byte();
            const std::int64_t nulls = next == ObjectNull ? 1 : next == ObjectNullMultiple256 ? Byte() : Int32();
            if (nulls < 1 || nulls > array.length - index) Graph::Fail("null run outside its array");
            index += static_cast<std::int32_t>(nulls);
        }
        array.first = static_cast<std::uint32_t>(mElements.size());
        array.count = static_cast<std::uint32_t>(present.size());
        mElements.insert(mElements.end(), present.begin(), present.end());
    }

    std::string_view mBytes;
    std::size_t mPos = 0;
    std::int32_t mRootId = 0;
    std::vector<Object> mObjects;
    std::vector<std::pair<std::int32_t, std::uint32_t>> mIds;  // id and index in mObjects, sorted once read
    std::vector<Value> mValues;
    std::vector<Element> mElements;
    std::vector<ClassInfo> mClasses;
    std::unordered_map<std::int32_t, std::uint32_t> mMetadata;  // metadata id -> index in mClasses
    std::unordered_set<std::int32_t> mLibraries;
};

// "*" in the expected name stands for a library name, which may be anything.
bool MatchesType(std::string_view actual, std::string_view expected) {
    const std::size_t star = expected.find('*');
    if (star == std::string_view::npos) return actual == expected;
    const std::size_t tail = expected.size() - star - 1;
    if (actual.size() <= star + tail || actual.substr(0, star) != expected.substr(0, star) ||
        actual.substr(actual.size() - tail) != expected.substr(star + 1))
        return false;
    const std::string_view library = actual.substr(star, actual.size() - star - tail);
    return library.find_first_of("[]") == std::string_view::npos;
}

// Gives the objects of a graph the meaning of one expected dictionary.
class Resolver {
public:
    Resolver(const Graph& graph, const NrbfClass* valueClass, std::size_t streamSize)
        : mGraph(graph), mClass(valueClass), mBudget(64 * streamSize + (1u << 20)),
          mValueArgument(ValueTypeArgument(valueClass ? &valueClass->typeName : nullptr, "*")),
          mPairType(PairType(mValueArgument)) {
        mPairShape.names = {"key", "value"};
        mPairShape.kinds = {{String}, {mClass ? Class : String}};
        if (mClass != nullptr) {
            for (const NrbfMember& member : mClass->members) {
                mRecordShape.names.push_back(member.name);
                mRecordShape.kinds.push_back(KindOf(member.kind));
            }
        }
    }

    void Run(const NrbfReader::EntrySink& take, const NrbfReader::CountSink& expect) {
        const Object& root = ClassNamed(mGraph.RootId(), DictionaryType(mValueArgument));
        const bool hasPairs = Info(root).members.size() == 4;
        ExpectMembers(root, hasPairs ? std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}
                                     : std::vector<std::string>{"Version", "Comparer", "HashSize"});
        Primitive(root, "Version", PrimitiveType::Int32);
        if (Primitive(root, "HashSize", PrimitiveType::Int32) < 0) Graph::Fail("negative hash size");
        const Value& comparer = Member(root, "Comparer", SystemClass);
        if (comparer.kind != Value::Null) {
            const Object& object = ClassNamed(Reference(comparer), kComparerType);
            ExpectMembers(object, {});
        }
        if (!hasPairs) return;
        // Views of the stream's bytes: the keys are not held twice.
        std::unordered_set<std::string_view> keys;
        const Object& pairs = ArrayOf(Member(root, "KeyValuePairs", SystemClass), mPairType);
        if (static_cast<std::int32_t>(pairs.count) != pairs.length) Graph::Fail("null dictionary entry");
        keys.reserve(pairs.count);
        if (expect) expect(pairs.count);
        for (const Element& element : mGraph.Elements(pairs)) {
            const Object& pair = Checked(Reference(element.second), mPairType, mPairShape);
            const auto members = mGraph.Members(pair);
            const std::string_view key = Text(members[mPairShape.slots[0]], false).value();
            // The platform dictionary adds each entry as it reads it, and refuses a repeated key.
            if (!keys.insert(key).second) Graph::Fail("duplicate key " + std::string(key));
            const Value& value = members[mPairShape.slots[1]];
            if (mClass == nullptr) {
                take(std::string(key), StringValue(value, false).value());
            } else {
                take(std::string(key), Record(value));
            }
        }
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

    const ClassInfo& Info(const Object& object) const { return mGraph.Info(object); }

    const Object& ClassNamed(std::int64_t id, const std::string& expected) const {
        const Object& object = mGraph.Get(id);
        if (object.kind != Object::Class || !MatchesType(Info(object).name, expected))
            Graph::Fail("unexpected type " + (object.kind == Object::Class ? Info(object).name : std::string("(not a class)")));
        return object;
    }

    const Object& ArrayOf(const Value& value, const std::string& elementClass) const {
        const Object& array = mGraph.Get(Reference(value));
        if (array.kind != Object::Array || !MatchesType(mGraph.TextOf(array), elementClass)) Graph::Fail("unexpected array");
        return array;
    }

    // The wire type a member must have (and, for a primitive, its primitive type); kAnyType where
    // the member's own reader checks it.
    struct Kind {
        std::uint8_t type;
        std::uint8_t primitive = 0;
    };
    static constexpr std::uint8_t kAnyType = 0xFF;
    static Kind KindOf(NrbfKind kind) {
        switch (kind) {
            case NrbfKind::String: return {String};
            case NrbfKind::Int32: return {nrbf::Primitive, PrimitiveType::Int32};
            case NrbfKind::Int64: return {nrbf::Primitive, PrimitiveType::Int64};
            case NrbfKind::Boolean: return {nrbf::Primitive, Boolean};
            case NrbfKind::StringList: break;  // List checks its member itself
        }
        return {kAnyType};
    }

    // Where the members of one expected class lie in objects of one metadata. A list's thousands
    // of pairs and records share a metadata, so its name, members and kinds are checked once.
    struct Shape {
        std::vector<std::string> names;
        std::vector<Kind> kinds;          // per name
        std::uint32_t info = UINT32_MAX;  // the metadata checked; none yet
        std::vector<std::size_t> slots;   // per name, its place in an object of that metadata
    };

    // The class `expected` names with exactly the shape's members, of the shape's kinds.
    const Object& Checked(std::int64_t id, const std::string& expected, Shape& shape) const {
        const Object& object = mGraph.Get(id);
        if (object.kind == Object::Class && object.info == shape.info) return object;
        ClassNamed(id, expected);
        ExpectMembers(object, shape.names);
        const ClassInfo& info = Info(object);
        std::vector<std::size_t> slots;
        for (std::size_t m = 0; m < shape.names.size(); ++m) {
            const std::size_t i = IndexOf(object, shape.names[m]);
            const Kind kind = shape.kinds[m];
            if (kind.type != kAnyType && (info.types[i] != kind.type || (kind.type == nrbf::Primitive && info.primitives[i] != kind.primitive)))
                Graph::Fail("member " + shape.names[m] + " has an unexpected type");
            slots.push_back(i);
        }
        shape.info = object.info;
        shape.slots = std::move(slots);
        return object;
    }

    void ExpectMembers(const Object& object, const std::vector<std::string>& names) const {
        const auto& members = Info(object).members;
        bool same = members.size() == names.size();
        for (const std::string& name : names) same = same && std::find(members.begin(), members.end(), name) != members.end();
        if (!same) Graph::Fail("unexpected members of " + Info(object).name);
    }

    std::size_t IndexOf(const Object& object, const std::string& name) const {
        const auto& members = Info(object).members;
        return static_cast<std::size_t>(std::find(members.begin(), members.end(), name) - members.begin());
    }

    const Value& Member(const Object& object, const std::string& name, std::uint8_t type) const {
        const std::size_t i = IndexOf(object, name);
        if (Info(object).types[i] != type) Graph::Fail("member " + name + " has an unexpected type");
        return mGraph.Members(object)[i];
    }

    std::int64_t Primitive(const Object& object, const std::string& name, std::uint8_t primitive) const {
        const std::size_t i = IndexOf(object, name);
        if (Info(object).types[i] != nrbf::Primitive || Info(object).primitives[i] != primitive)
            Graph::Fail("member " + name + " has an unexpected type");
        return mGraph.Members(object)[i].number;
    }

    // The text a member refers to, as a view of the stream's bytes.
    std::optional<std::string_view> Text(const Value& value, bool nullable) {
        if (value.kind == Value::Null) {
            if (!nullable) Graph::Fail("unexpected null string");
            return std::nullopt;
        }
        const Object& object = mGraph.Get(Reference(value));
        if (object.kind != Object::Text) Graph::Fail("a string was expected");
        Spend(object.text.size + 16);
        return mGraph.TextOf(object);
    }

    std::optional<std::string> StringValue(const Value& value, bool nullable) {
        const std::optional<std::string_view> text = Text(value, nullable);
        if (!text) return std::nullopt;
        return std::string(*text);
    }

    NrbfRecord Record(const Value& value) {
        const Object& object = Checked(Reference(value), mClass->typeName, mRecordShape);
        Spend(64);
        const auto members = mGraph.Members(object);
        NrbfRecord record;
        record.reserve(mClass->members.size());
        for (std::size_t m = 0; m < mClass->members.size(); ++m) {
            const Value& member = members[mRecordShape.slots[m]];
            switch (mClass->members[m].kind) {
                case NrbfKind::String: record.emplace_back(StringValue(member, true)); break;
                case NrbfKind::Int32: record.emplace_back(static_cast<std::int32_t>(member.number)); break;
                case NrbfKind::Int64: record.emplace_back(member.number); break;
                case NrbfKind::Boolean: record.emplace_back(member.number != 0); break;
                case NrbfKind::StringList: record.emplace_back(List(object, mClass->members[m].name)); break;
            }
        }
        return record;
    }

    NrbfStringList List(const Object& owner, const std::string& name) {
        const std::size_t i = IndexOf(owner, name);
        if (Info(owner).types[i] != SystemClass || Info(owner).classNames[i] != kListType)
            Graph::Fail("member " + name + " has an unexpected type");
        const Value& value = mGraph.Members(owner)[i];
        if (value.kind == Value::Null) return std::nullopt;
        const Object& list = ClassNamed(Reference(value), kListType);
        static const std::vector<std::string> kListMembers{"_items", "_size", "_version"};
        ExpectMembers(list, kListMembers);
        Primitive(list, "_version", PrimitiveType::Int32);
        const std::int64_t size = Primitive(list, "_size", PrimitiveType::Int32);
        const Object& items = ArrayOf(Member(list, "_items", StringArray), "");
        if (size < 0 || size > items.length) Graph::Fail("list size outside its array");
        std::vector<std::string> result;
        for (const auto& [index, item] : mGraph.Elements(items)) {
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
    const std::string mPairType;
    Shape mPairShape;
    Shape mRecordShape;
};

}  // namespace

void NrbfReader::ReadDictionary(std::string_view bytes, const NrbfClass* valueClass, const EntrySink& take,
                                const CountSink& expect) {
    const Graph graph(bytes);
    Resolver(graph, valueClass, bytes.size()).Run(take, expect);
}

NrbfEntries NrbfReader::ReadDictionary(std::string_view bytes, const NrbfClass* valueClass) {
    NrbfEntries entries;
    ReadDictionary(bytes, valueClass, [&](std::string key, NrbfValue value) { entries.emplace_back(std::move(key), std::move(value)); });
    return entries;
}

std::string NrbfReader::DictionaryValueType(std::string_view bytes) {
    const Graph graph(bytes);
    const Object& root = graph.Get(graph.RootId());
    const std::string prefix = "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[";
    if (root.kind != Object::Class || graph.Info(root).name.rfind(prefix, 0) != 0) Graph::Fail("not a string-keyed dictionary");
    const std::string argument = graph.Info(root).name.substr(prefix.size());
    const std::size_t comma = argument.find(',');
    if (comma == std::string::npos) Graph::Fail("not a string-keyed dictionary");
    return argument.substr(0, comma);
}

}  // namespace engine
