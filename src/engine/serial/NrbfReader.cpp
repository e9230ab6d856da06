#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/NrbfBytes.h"
#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfObjectIndex.h"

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
    std::size_t membersAt = 0;             // where the members of the object that defines it start
};

struct Value {
    enum Kind : std::uint8_t { Null, Number, Reference } kind = Null;
    std::uint32_t at = 0;     // where an object written in this place starts; 0 for a reference
    std::int64_t number = 0;  // a primitive member, or the referred object's id
};

// One object of the stream, read from its place when it is asked for.
struct Object {
    enum Kind : std::uint8_t { Text, Class, Array } kind = Text;
    std::string_view text;    // Text: the string; Array: the element class (empty for strings)
    std::uint32_t info = 0;   // Class: its metadata
    std::int32_t length = 0;  // Array: its length
    std::size_t body = 0;     // Class: where its members start; Array: where its elements start
};

// A stream checked whole, and an index of where each of its objects lies. Objects are read from
// the bytes again when the resolver asks for them, so what the reader holds beyond the bytes is
// one id and one place per object (a file list has some 100,000), not a graph of them. It reads
// from the stream's bytes, which must outlive it; a text it hands out is valid until its next read.
class Graph {
public:
    explicit Graph(NrbfBytes& bytes) : mBytes(bytes) {
        if (bytes.Size() > UINT32_MAX) Fail("the stream is too large");  // places are held in 32 bits
        std::size_t pos = 0;
        if (Byte(pos) != SerializedStreamHeader) Fail("not an object stream");
        mRootId = Int32(pos);
        Int32(pos);  // header id
        if (Int32(pos) != 1 || Int32(pos) != 0) Fail("unknown stream version");
        for (;;) {
            const std::uint8_t record = Byte(pos);
            if (record == MessageEnd) break;
            if (record == BinaryLibrary) {
                Library(pos);
                continue;
            }
            ReadObject(pos, record, 0);
        }
        if (pos != mBytes.Size()) Fail("bytes after the end of the stream");
        mScanned = true;
        mIndex.Seal();
    }

    std::int32_t RootId() const { return mRootId; }

    // The object a value refers to; one written in the value's place is read from there.
    Object Get(const Value& value) {
        if (value.kind != Value::Reference) Fail("a reference was expected");
        if (value.at != 0) return Decode(value.at);
        const std::int64_t id = value.number;
        const std::uint32_t at = mIndex.Find(id);
        if (at == 0) Fail("reference to a missing object " + std::to_string(id));
        return Decode(at);
    }
    const ClassInfo& Info(const Object& object) const { return mClasses[object.info]; }
    std::string_view TextOf(const Object& object) const { return object.text; }
    // The members of a class object, in the order of its metadata's, into `out`.
    void Members(const Object& object, std::vector<Value>& out) {
        out.resize(mClasses[object.info].primitives.size());
        std::size_t pos = object.body;
        ReadMembers(pos, object.info, 0, out.data());
    }
    // Calls visit(index, value) for each element of an array that is not null, in order.
    template <class Visit>
    void ForEachElement(const Object& array, Visit visit) {
        std::size_t pos = array.body;
        ReadElements(pos, array.length, 0, visit);
    }

    [[noreturn]] static void Fail(const std::string& why) { throw NrbfException(why); }

private:
    std::size_t Left(std::size_t pos) const { return mBytes.Size() - pos; }
    std::uint8_t Byte(std::size_t& pos) const {
        const auto byte = static_cast<std::uint8_t>(*mBytes.At(pos, 1));
        ++pos;
        return byte;
    }
    std::uint8_t Peek(std::size_t pos) const { return static_cast<std::uint8_t>(*mBytes.At(pos, 1)); }
    // A little-endian integer of the stream.
    template <class T>
    T Unsigned(std::size_t& pos) const {
        const char* bytes = mBytes.At(pos, sizeof(T));
        T value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
        }
        pos += sizeof(T);
        return value;
    }
    std::int32_t Int32(std::size_t& pos) const { return static_cast<std::int32_t>(Unsigned<std::uint32_t>(pos)); }
    std::int64_t Int64(std::size_t& pos) const { return static_cast<std::int64_t>(Unsigned<std::uint64_t>(pos)); }
    // A count of things that each take at least one byte of what is left.
    std::int32_t Count(std::size_t& pos) const {
        const std::int32_t count = Int32(pos);
        if (count < 0 || static_cast<std::size_t>(count) > Left(pos)) Fail("count " + std::to_string(count) + " exceeds the stream");
        return count;
    }
    std::string_view Text(std::size_t& pos) const {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("malformed string length");
            const std::uint8_t part = Byte(pos);
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        const std::string_view text(mBytes.At(pos, length), length);
        pos += length;
        return text;
    }

    void Library(std::size_t& pos) {
        const std::int32_t id = Int32(pos);
        Text(pos);
        if (!mScanned && !mLibraries.insert(id).second) Fail("library id used twice");
    }
    void KnownLibrary(std::size_t& pos) const {
        if (mLibraries.count(Int32(pos)) == 0) Fail("reference to a missing library");
    }

    // While the stream is scanned, each object's place goes into the index (ids are checked for
    // uniqueness once the whole stream is read); afterwards objects are only passed over.
    void Store(std::int32_t id, std::size_t at) {
        if (mScanned) return;
        if (id == 0) Fail("object id 0 is not allowed");
        mIndex.Add(id, static_cast<std::uint32_t>(at));
    }

    // The index of the metadata with this id. Records of one class follow each other by the
    // thousand, so the last answer is kept.
    std::uint32_t Metadata(std::int32_t id) {
        if (mLastMetadata && mLastMetadata->first == id) return mLastMetadata->second;
        const auto meta = mMetadata.find(id);
        if (meta == mMetadata.end()) Fail("reference to missing class metadata");
        mLastMetadata = *meta;
        return meta->second;
    }

    // The object whose record starts at `at`, as far as its members or elements.
    Object Decode(std::size_t at) {
        std::size_t pos = at;
        Object object;
        switch (Byte(pos)) {
            case BinaryObjectString:
                Int32(pos);
                object.text = Text(pos);
                return object;
            case ClassWithId:
                Int32(pos);
                object.kind = Object::Class;
                object.info = Metadata(Int32(pos));
                object.body = pos;
                return object;
            case SystemClassWithMembersAndTypes:
            case ClassWithMembersAndTypes:
                object.kind = Object::Class;
                object.info = Metadata(Int32(pos));
                object.body = mClasses[object.info].membersAt;
                return object;
            case BinaryArray:
                Int32(pos);
                pos += 1 + 4;  // the single dimension, checked when scanned
                object.kind = Object::Array;
                object.length = Int32(pos);
                ++pos;  // the element type
                object.text = Text(pos);
                object.body = pos;
                return object;
            default:  // ArraySingleString: the only other record the scan stores
                Int32(pos);
                object.kind = Object::Array;
                object.length = Int32(pos);
                object.body = pos;
                return object;
        }
    }

    // Reads (or, once scanned, passes over) the object whose record byte was just read.
    void ReadObject(std::size_t& pos, std::uint8_t record, int depth) {
        if (depth > kMaxNesting) Fail("records nest too deep");
        const std::size_t at = pos - 1;
        switch (record) {
            case BinaryObjectString: {
                const std::int32_t id = Int32(pos);
                Text(pos);
                return Store(id, at);
            }
            case ClassWithId: {
                const std::int32_t id = Int32(pos);
                ReadMembers(pos, Metadata(Int32(pos)), depth, nullptr);
                return Store(id, at);
            }
            case SystemClassWithMembersAndTypes:
            case ClassWithMembersAndTypes: return ReadClass(pos, at, record == ClassWithMembersAndTypes, depth);
            case BinaryArray: {
                const std::int32_t id = Int32(pos);
                if (Byte(pos) != Single || Int32(pos) != 1) Fail("only single-dimension arrays are expected");
                const std::int32_t length = Int32(pos);
                if (length < 0) Fail("negative array length");
                if (Byte(pos) != SystemClass) Fail("unexpected array element type");
                if (Text(pos).empty()) Fail("unnamed array element type");
                ReadElements(pos, length, depth, [](std::int32_t, const Value&) {});
                return Store(id, at);
            }
            case ArraySingleString: {
                const std::int32_t id = Int32(pos);
                const std::int32_t length = Int32(pos);
                if (length < 0) Fail("negative array length");
                ReadElements(pos, length, depth, [](std::int32_t, const Value&) {});
                return Store(id, at);
            }
            default: Fail("unexpected record type " + std::to_string(record));
        }
    }

    void ReadClass(std::size_t& pos, std::size_t at, bool withLibrary, int depth) {
        const std::int32_t id = Int32(pos);
        if (mScanned) {
            // The metadata was read with the scan; its object's members follow it.
            const std::uint32_t info = Metadata(id);
            pos = mClasses[info].membersAt;
            return ReadMembers(pos, info, depth, nullptr);
        }
        ClassInfo info;
        info.name = Text(pos);
        const std::int32_t count = Count(pos);
        for (std::int32_t i = 0; i < count; ++i) info.members.emplace_back(Text(pos));
        for (std::int32_t i = 0; i < count; ++i) info.types.push_back(Byte(pos));
        info.primitives.assign(count, 0);
        info.classNames.resize(count);
        for (std::int32_t i = 0; i < count; ++i) {
            switch (info.types[i]) {
                case Primitive: {
                    const std::uint8_t primitive = Byte(pos);
                    if (primitive != Boolean && primitive != PrimitiveType::Int32 && primitive != PrimitiveType::Int64)
                        Fail("unexpected primitive type " + std::to_string(primitive));
                    info.primitives[i] = primitive;
                    break;
                }
                case String:
                case StringArray: break;
                case SystemClass: info.classNames[i] = Text(pos); break;
                case Class:
                    info.classNames[i] = Text(pos);
                    KnownLibrary(pos);
                    break;
                default: Fail("unexpected member type " + std::to_string(info.types[i]));
            }
        }
        if (withLibrary) KnownLibrary(pos);
        info.membersAt = pos;
        const auto index = static_cast<std::uint32_t>(mClasses.size());
        if (!mMetadata.emplace(id, index).second) Fail("object id " + std::to_string(id) + " is not unique");
        mClasses.push_back(std::move(info));
        ReadMembers(pos, index, depth, nullptr);
        Store(id, at);
    }

    // The members of an object of metadata `info`, into `out` when it is not null.
    void ReadMembers(std::size_t& pos, std::uint32_t info, int depth, Value* out) {
        // By index: a nested class adds its metadata and may move this one's.
        const std::size_t count = mClasses[info].primitives.size();
        for (std::size_t i = 0; i < count; ++i) {
            Value value;
            switch (mClasses[info].primitives[i]) {
                case Boolean: value = {Value::Number, 0, Byte(pos)}; break;
                case PrimitiveType::Int32: value = {Value::Number, 0, Int32(pos)}; break;
                case PrimitiveType::Int64: value = {Value::Number, 0, Int64(pos)}; break;
                default: value = ReadValue(pos, depth); break;
            }
            if (out != nullptr) out[i] = value;
        }
    }

    // The record in a member's or an element's place: null, a reference, or an object written
    // there (which we store and refer to), possibly after the library it needs.
    Value ReadValue(std::size_t& pos, int depth) {
        std::uint8_t record = Byte(pos);
        while (record == BinaryLibrary) {
            Library(pos);
            record = Byte(pos);
        }
        if (record == ObjectNull) return {};
        if (record == MemberReference) return {Value::Reference, 0, Int32(pos)};
        const auto at = static_cast<std::uint32_t>(pos - 1);
        std::size_t idAt = pos;
        const std::int32_t id = Int32(idAt);
        ReadObject(pos, record, depth + 1);
        return {Value::Reference, at, id};
    }

    template <class Visit>
    void ReadElements(std::size_t& pos, std::int32_t length, int depth, Visit visit) {
        std::int32_t index = 0;
        while (index < length) {
            const std::uint8_t next = Peek(pos);
            if (next != ObjectNull && next != ObjectNullMultiple256 && next != ObjectNullMultiple) {
                const Value value = ReadValue(pos, depth);
                visit(index++, value);
                continue;
            }
            ++pos;
            const std::int64_t nulls = next == ObjectNull ? 1 : next == ObjectNullMultiple256 ? Byte(pos) : Int32(pos);
            if (nulls < 1 || nulls > length - index) Graph::Fail("null run outside its array");
            index += static_cast<std::int32_t>(nulls);
        }
    }

    NrbfBytes& mBytes;  // read from in const members too: reading moves only its windows
    std::int32_t mRootId = 0;
    bool mScanned = false;
    NrbfObjectIndex mIndex;  // held while every entry is resolved, beside the entries themselves
    std::vector<ClassInfo> mClasses;
    std::unordered_map<std::int32_t, std::uint32_t> mMetadata;  // metadata id -> index in mClasses
    std::optional<std::pair<std::int32_t, std::uint32_t>> mLastMetadata;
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
    Resolver(Graph& graph, const NrbfClass* valueClass, std::size_t streamSize)
        : mGraph(graph), mClass(valueClass), mStreamSize(streamSize), mBudget(64 * streamSize + (1u << 20)),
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
        const Object root = ClassNamed(Value{Value::Reference, 0, mGraph.RootId()}, DictionaryType(mValueArgument));
        const bool hasPairs = Info(root).members.size() == 4;
        ExpectMembers(root, hasPairs ? std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}
                                     : std::vector<std::string>{"Version", "Comparer", "HashSize"});
        Primitive(root, "Version", PrimitiveType::Int32);
        if (Primitive(root, "HashSize", PrimitiveType::Int32) < 0) Graph::Fail("negative hash size");
        const Value comparer = Member(root, "Comparer", SystemClass);
        if (comparer.kind != Value::Null) {
            const Object object = ClassNamed(comparer, kComparerType);
            ExpectMembers(object, {});
        }
        if (!hasPairs) return;
        const Object pairs = ArrayOf(Member(root, "KeyValuePairs", SystemClass), mPairType);
        // Every entry takes at least the five bytes of a reference, so a longer array holds nulls:
        // room is made only for entries the bytes can hold.
        const auto count = static_cast<std::size_t>(pairs.length);
        if (count > mStreamSize / 5) Graph::Fail("null dictionary entry");
        if (expect) expect(count);
        // Each key as its hash: the keys are not held twice.
        std::vector<std::size_t> hashes;
        hashes.reserve(count);
        std::vector<Value> members;
        mGraph.ForEachElement(pairs, [&](std::int32_t index, const Value& element) {
            if (static_cast<std::size_t>(index) != hashes.size()) Graph::Fail("null dictionary entry");
            const Object pair = Checked(element, mPairType, mPairShape);
            mGraph.Members(pair, members);
            // Copied at once: the value's reads may move the window the key lies in.
            std::string key(Text(members[mPairShape.slots[0]], false).value());
            hashes.push_back(std::hash<std::string>{}(key));
            const Value value = members[mPairShape.slots[1]];
            if (mClass == nullptr) {
                mValue = StringValue(value, false).value();
            } else {
                if (!std::holds_alternative<NrbfRecord>(mValue)) mValue.emplace<NrbfRecord>();
                Record(value, std::get<NrbfRecord>(mValue));
            }
            take(std::move(key), mValue);
        });
        if (hashes.size() != count) Graph::Fail("null dictionary entry");
        // The platform dictionary refuses a repeated key. Two equal hashes are most likely one
        // key twice; the keys themselves decide.
        if (SomeHashTwice(hashes)) RefuseRepeatedKeys(pairs);
    }

private:
    // Whether two of the hashes may be equal: each is marked in an open-addressed table by its
    // upper half, found by its lower, so a true answer may also come of two hashes that only
    // share those parts. One pass, not a sort of them all.
    static bool SomeHashTwice(const std::vector<std::size_t>& hashes) {
        std::size_t slots = 8;
        while (slots < 2 * hashes.size()) slots *= 2;
        std::vector<std::uint32_t> marks(slots, 0);  // 0: a free slot
        for (const std::size_t hash : hashes) {
            const std::uint32_t mark = static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32) | 1;
            std::size_t at = hash & (slots - 1);
            for (; marks[at] != 0; at = (at + 1) & (slots - 1)) {
                if (marks[at] == mark) return true;
            }
            marks[at] = mark;
        }
        return false;
    }

    void RefuseRepeatedKeys(const Object& pairs) {
        std::unordered_set<std::string> keys;
        std::vector<Value> members;
        mGraph.ForEachElement(pairs, [&](std::int32_t, const Value& element) {
            mGraph.Members(Checked(element, mPairType, mPairShape), members);
            std::string key(mGraph.Get(members[mPairShape.slots[0]]).text);
            if (!keys.insert(key).second) Graph::Fail("duplicate key " + key);
        });
    }

    void Spend(std::size_t amount) {
        if (amount > mBudget) Graph::Fail("the stream expands beyond its size");
        mBudget -= amount;
    }

    const ClassInfo& Info(const Object& object) const { return mGraph.Info(object); }

    Object ClassNamed(const Value& value, const std::string& expected) const {
        const Object object = mGraph.Get(value);
        if (object.kind != Object::Class || !MatchesType(Info(object).name, expected))
            Graph::Fail("unexpected type " + (object.kind == Object::Class ? Info(object).name : std::string("(not a class)")));
        return object;
    }

    Object ArrayOf(const Value& value, const std::string& elementClass) const {
        const Object array = mGraph.Get(value);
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
    Object Checked(const Value& value, const std::string& expected, Shape& shape) const {
        const Object object = mGraph.Get(value);
        if (object.kind == Object::Class && object.info == shape.info) return object;
        ClassNamed(value, expected);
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

    Value Member(const Object& object, const std::string& name, std::uint8_t type) {
        const std::size_t i = IndexOf(object, name);
        if (Info(object).types[i] != type) Graph::Fail("member " + name + " has an unexpected type");
        mGraph.Members(object, mScratch);
        return mScratch[i];
    }

    std::int64_t Primitive(const Object& object, const std::string& name, std::uint8_t primitive) {
        const std::size_t i = IndexOf(object, name);
        if (Info(object).types[i] != nrbf::Primitive || Info(object).primitives[i] != primitive)
            Graph::Fail("member " + name + " has an unexpected type");
        mGraph.Members(object, mScratch);
        return mScratch[i].number;
    }

    // The text a member refers to, as a view of the stream's bytes.
    std::optional<std::string_view> Text(const Value& value, bool nullable) {
        if (value.kind == Value::Null) {
            if (!nullable) Graph::Fail("unexpected null string");
            return std::nullopt;
        }
        const Object object = mGraph.Get(value);
        if (object.kind != Object::Text) Graph::Fail("a string was expected");
        Spend(object.text.size() + 16);
        return mGraph.TextOf(object);
    }

    std::optional<std::string> StringValue(const Value& value, bool nullable) {
        const std::optional<std::string_view> text = Text(value, nullable);
        if (!text) return std::nullopt;
        return std::string(*text);
    }

    // Fills `record` with the members of the record `value` refers to, in the class's order. The
    // record's room is reused from entry to entry, so its texts are not allocated each time.
    void Record(const Value& value, NrbfRecord& record) {
        const Object object = Checked(value, mClass->typeName, mRecordShape);
        Spend(64);
        std::vector<Value>& members = mRecordMembers;
        mGraph.Members(object, members);
        record.resize(mClass->members.size());
        for (std::size_t m = 0; m < mClass->members.size(); ++m) {
            const Value& member = members[mRecordShape.slots[m]];
            switch (mClass->members[m].kind) {
                case NrbfKind::String: SetText(record[m], Text(member, true)); break;
                case NrbfKind::Int32: record[m] = static_cast<std::int32_t>(member.number); break;
                case NrbfKind::Int64: record[m] = member.number; break;
                case NrbfKind::Boolean: record[m] = member.number != 0; break;
                case NrbfKind::StringList: record[m] = List(object, mClass->members[m].name); break;
            }
        }
    }

    static void SetText(NrbfField& field, std::optional<std::string_view> text) {
        auto* held = std::get_if<std::optional<std::string>>(&field);
        if (held == nullptr) held = &field.emplace<std::optional<std::string>>();
        if (!text) held->reset();
        else if (*held) (*held)->assign(*text);
        else held->emplace(*text);
    }

    NrbfStringList List(const Object& owner, const std::string& name) {
        const std::size_t i = IndexOf(owner, name);
        if (Info(owner).types[i] != SystemClass || Info(owner).classNames[i] != kListType)
            Graph::Fail("member " + name + " has an unexpected type");
        mGraph.Members(owner, mScratch);
        const Value value = mScratch[i];
        if (value.kind == Value::Null) return std::nullopt;
        const Object list = ClassNamed(value, kListType);
        static const std::vector<std::string> kListMembers{"_items", "_size", "_version"};
        ExpectMembers(list, kListMembers);
        Primitive(list, "_version", PrimitiveType::Int32);
        const std::int64_t size = Primitive(list, "_size", PrimitiveType::Int32);
        const Object items = ArrayOf(Member(list, "_items", StringArray), "");
        if (size < 0 || size > items.length) Graph::Fail("list size outside its array");
        std::vector<std::string> result;
        mGraph.ForEachElement(items, [&](std::int32_t index, const Value& item) {
            if (index >= size) return;
            if (index != static_cast<std::int32_t>(result.size())) Graph::Fail("null item in a list");
            result.push_back(StringValue(item, false).value());
        });
        if (static_cast<std::int64_t>(result.size()) != size) Graph::Fail("null item in a list");
        return result;
    }

    Graph& mGraph;
    const NrbfClass* mClass;
    std::size_t mStreamSize;
    std::size_t mBudget;
    const std::string mValueArgument;
    const std::string mPairType;
    Shape mPairShape;
    Shape mRecordShape;
    NrbfValue mValue;                   // the entry handed out, its room reused from entry to entry
    std::vector<Value> mRecordMembers;  // room reused from record to record
    std::vector<Value> mScratch;        // for single members
};

}  // namespace

void NrbfReader::ReadDictionary(NrbfBytes& bytes, const NrbfClass* valueClass, const EntrySink& take, const CountSink& expect) {
    Graph graph(bytes);
    Resolver(graph, valueClass, bytes.Size()).Run(take, expect);
}

void NrbfReader::ReadDictionary(std::string_view bytes, const NrbfClass* valueClass, const EntrySink& take,
                                const CountSink& expect) {
    NrbfBytes source(bytes);
    ReadDictionary(source, valueClass, take, expect);
}

NrbfEntries NrbfReader::ReadDictionary(std::string_view bytes, const NrbfClass* valueClass) {
    NrbfEntries entries;
    ReadDictionary(bytes, valueClass, [&](std::string key, NrbfValue& value) { entries.emplace_back(std::move(key), std::move(value)); });
    return entries;
}

std::string NrbfReader::DictionaryValueType(std::string_view bytes) {
    NrbfBytes source(bytes);
    Graph graph(source);
    const Object root = graph.Get(Value{Value::Reference, 0, graph.RootId()});
    const std::string prefix = "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[";
    if (root.kind != Object::Class || graph.Info(root).name.rfind(prefix, 0) != 0) Graph::Fail("not a string-keyed dictionary");
    const std::string argument = graph.Info(root).name.substr(prefix.size());
    const std::size_t comma = argument.find(',');
    if (comma == std::string::npos) Graph::Fail("not a string-keyed dictionary");
    return argument.substr(0, comma);
}

}  // namespace engine
