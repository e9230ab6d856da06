/*
 * Builds the whole stream in memory, taking object ids in the order the platform's serializer
 * would, since the ids are part of the bytes. The input is checked in full first; then come the
 * header, the root and a first-in, first-out queue of objects that earlier ones refer to. An
 * object gets its id when it is scheduled and its bytes when its turn comes, so references often
 * point forward. Strings and pairs are written in place instead. All writing steps share one id
 * counter and the memory of the last look-up, so moving a step that takes an id changes the
 * output.
 */
#include "engine/serial/NrbfWriter.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfFormat.h"

namespace engine {
namespace {

using namespace nrbf;

// The bucket count of a dictionary grown by adding `count` entries to an empty one: three
// buckets on the first add, then the first usable prime from twice the size whenever it fills.
bool IsPrime(std::int64_t n) {
    // Trial division by odd numbers up to the square root. GetPrime asks only about odd numbers
    // past the end of its table.
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

// Returns the first table prime that is at least min, so 6 gives 7 and 14 gives 17. Past the table
// it searches upward and passes over primes that are one more than a multiple of 101.
std::int64_t GetPrime(std::int64_t min) {
    static const std::int64_t primes[] = {
        3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761,
        919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143,
        14591, 17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363,
        156437, 187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897,
        1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471,
        7199369};
    for (std::int64_t prime : primes) {
        if (prime >= min) return prime;
    }
    // Setting the lowest bit makes the start odd, so steps of two visit odd numbers only.
    for (std::int64_t n = min | 1; n < INT32_MAX; n += 2) {
        if (IsPrime(n) && (n - 1) % 101 != 0) return n;
    }
    return min;
}

// Replays the growth: 3 entries stay at 3 buckets, a fourth moves to GetPrime(6) = 7 and an eighth
// to GetPrime(14) = 17.
std::int32_t HashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = GetPrime(0);
    while (static_cast<std::int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

// A list built by adding its items to an empty one: no array of its own while empty, then 4
// slots, doubling whenever it fills.
std::int32_t ListCapacity(std::size_t count) {
    // Five items give 8 slots; WriteItems fills the three spare ones with nulls.
    if (count == 0) return 0;
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(count)) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

// Good for one Run, which moves the output away and leaves the counter and the metadata marks
// used. The entries, class and library text are held by reference and must outlive the object.
class Writer {
public:
    Writer(const NrbfEntries& entries, const NrbfClass* valueClass, const std::string& library)
        : mEntries(entries), mClass(valueClass), mLibrary(library),
          mValueArgument(ValueTypeArgument(valueClass ? &valueClass->typeName : nullptr, library)) {}

    std::string Run() {
        // The later steps take the variant alternatives and member counts for granted, so this has
        // to come first.
        CheckShape();
        Byte(SerializedStreamHeader);
        // WriteRoot must be the first to take an id, so that the root gets the 1 announced here.
        Int32(1);   // root id
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        WriteRoot();
        while (!mQueue.empty()) {
            // Copied before the pop, because the front element is destroyed by it and writing may
            // push more work.
            const Pending next = mQueue.front();
            mQueue.pop_front();
            WritePending(next);
        }
        Byte(MessageEnd);
        return std::move(mOut);
    }

private:
    enum class What { Comparer, Pairs, Record, List, Items };
    struct Pending {
        What what;
        std::int32_t id;
        // For a record this is a place in mEntries, for a list or its items a place in mLists. The
        // comparer and the pairs do not use it.
        std::size_t index;  // entry of a record, list or list's items
    };

    void CheckShape() const {
        std::unordered_set<std::string> keys;
        for (const auto& [key, value] : mEntries) {
            if (!keys.insert(key).second) throw NrbfException("duplicate key " + key);
            // Passing this test is what lets the std::get calls below and in the writing steps
            // succeed.
            if ((mClass == nullptr) != std::holds_alternative<std::string>(value))
                throw NrbfException("value of " + key + " does not match the dictionary's value type");
            if (mClass == nullptr) continue;
            const auto& record = std::get<NrbfRecord>(value);
            if (record.size() != mClass->members.size()) throw NrbfException("record of " + key + " has the wrong member count");
            for (std::size_t m = 0; m < record.size(); ++m) {
                if (record[m].index() != KindIndex(mClass->members[m].kind))
                    throw NrbfException("member " + mClass->members[m].name + " of " + key + " has the wrong type");
            }
        }
    }

    // The place of a kind's alternative in NrbfField. WriteRecord picks fields by the same
    // numbers, so this mapping, the variant and the std::get_if calls there must change together.
    static std::size_t KindIndex(NrbfKind kind) {
        switch (kind) {
            case NrbfKind::String: return 0;
            case NrbfKind::Int32: return 1;
            case NrbfKind::Int64: return 2;
            case NrbfKind::Boolean: return 3;
            case NrbfKind::StringList: return 4;
        }
        return 0;
    }

    // The serializer's object ids: one counter, advanced by every look-up of an object except a
    // repeated look-up of the object looked up last; a struct takes the counter's negated value.
    // Equal texts count as one object, and so do all empty lists' arrays.
    enum class Last { Other, Text, EmptyArray };

    // The counter moves even when the text is already known, because the argument of emplace is
    // evaluated either way. From a counter of 5, looking up a, b, a returns 5, 6, 5 and leaves it
    // at 8, while a, a returns 5 twice and leaves it at 6.
    std::int32_t LookupText(std::string_view text, bool* isNew) {
        if (mLast == Last::Text && mLastText == text) {
            *isNew = false;
            return mLastId;
        }
        const auto [found, inserted] = mTextIds.emplace(text, mNext++);
        *isNew = inserted;
        mLast = Last::Text;
        mLastText = text;
        return mLastId = found->second;
    }
    // The first call keeps its number as the array's id. Later calls return that id but still use
    // up a number, unless an empty array was also the last look-up.
    std::int32_t LookupEmptyArray(bool* isNew) {
        *isNew = false;
        if (mLast == Last::EmptyArray) return mLastId;
        const std::int32_t candidate = mNext++;
        if (mEmptyArrayId == 0) {
            mEmptyArrayId = candidate;
            *isNew = true;
        }
        mLast = Last::EmptyArray;
        return mLastId = mEmptyArrayId;
    }
    // Resets the last look-up, so the next text takes a number even if it equals the text before
    // this object.
    std::int32_t NewObject() {
        mLast = Last::Other;
        return mLastId = mNext++;
    }
    // Leaves the last look-up alone. With the string entries a=b and b=c, the second pair's key
    // still finds b remembered and takes no number, so the ids run: root 1, comparer 2, array 3,
    // pair -4, a 5, b 6, pair -7, c 8.
    std::int32_t StructId() { return -(mNext++); }

    // The record gives the member names, then one type byte per member, then the type details in
    // the same order, and only then the values. An empty dictionary has no KeyValuePairs member,
    // so its name, type, detail and value must all be left out together.
    void WriteRoot() {
        const std::int32_t rootId = NewObject();
        const bool empty = mEntries.empty();
        Byte(SystemClassWithMembersAndTypes);
        Int32(rootId);
        Text(DictionaryType(mValueArgument));
        Int32(empty ? 3 : 4);
        Text("Version");
        Text("Comparer");
        Text("HashSize");
        if (!empty) Text("KeyValuePairs");
        Byte(Primitive);
        Byte(SystemClass);
        Byte(Primitive);
        if (!empty) Byte(SystemClass);
        Byte(PrimitiveType::Int32);
        Text(kComparerType);
        Byte(PrimitiveType::Int32);
        if (!empty) Text(PairType(mValueArgument) + "[]");

        Int32(static_cast<std::int32_t>(mEntries.size()));  // one change per add
        // Scheduling the comparer before the pairs fixes both their ids and the order in which
        // they are written.
        Reference(Schedule(What::Comparer, 0));
        Int32(HashSize(mEntries.size()));
        if (!empty) Reference(Schedule(What::Pairs, 0));
    }

    // Takes the id now and leaves the bytes to Run's loop; the caller writes a reference to the
    // returned id.
    std::int32_t Schedule(What what, std::size_t index) {
        const std::int32_t id = NewObject();
        mQueue.push_back({what, id, index});
        return id;
    }

    void WritePending(const Pending& pending) {
        switch (pending.what) {
            case What::Comparer:
                Byte(SystemClassWithMembersAndTypes);
                Int32(pending.id);
                Text(kComparerType);
                Int32(0);
                return;
            case What::Pairs: return WritePairs(pending.id);
            case What::Record: return WriteRecord(pending.id, std::get<NrbfRecord>(mEntries[pending.index].second));
            case What::List: return WriteList(pending.id, pending.index);
            case What::Items: return WriteItems(pending.id, *mLists[pending.index]);
        }
    }

    // Pairs are structs, so they stand inside the array instead of being queued. The first carries
    // the member description, and later ones give their own id and point back to the first one's,
    // which is negative too.
    void WritePairs(std::int32_t id) {
        Byte(BinaryArray);
        Int32(id);
        Byte(Single);
        Int32(1);
        Int32(static_cast<std::int32_t>(mEntries.size()));
        Byte(SystemClass);
        Text(PairType(mValueArgument));
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            const std::int32_t pairId = StructId();
            if (mPairMeta == 0) {
                // The library goes just before the first record that names it.
                if (mClass != nullptr) {
                    // The pair has taken its number already, so with the first pair at -4 the
                    // library becomes 5. Swapping the two would shift the ids.
                    mLibraryId = NewObject();
                    Byte(BinaryLibrary);
                    Int32(mLibraryId);
                    Text(mLibrary);
                }
                mPairMeta = pairId;
                Byte(SystemClassWithMembersAndTypes);
                Int32(pairId);
                Text(PairType(mValueArgument));
                Int32(2);
                Text("key");
                Text("value");
                Byte(String);
                Byte(mClass == nullptr ? String : Class);
                if (mClass != nullptr) {
                    Text(mClass->typeName);
                    Int32(mLibraryId);
                }
            } else {
                Byte(ClassWithId);
                Int32(pairId);
                Int32(mPairMeta);
            }
            StringValue(mEntries[i].first);
            // A string value is written in place, while a record is only referred to here and
            // follows after the array.
            if (mClass == nullptr) StringValue(std::get<std::string>(mEntries[i].second));
            else Reference(Schedule(What::Record, i));
        }
    }

    // The first record describes the class and later ones point back to its id. mLibraryId is set
    // by then, since only WritePairs schedules records and it writes the library before the first
    // pair.
    void WriteRecord(std::int32_t id, const NrbfRecord& record) {
        if (mRecordMeta == 0) {
            mRecordMeta = id;
            Byte(ClassWithMembersAndTypes);
            Int32(id);
            Text(mClass->typeName);
            Int32(static_cast<std::int32_t>(mClass->members.size()));
            for (const NrbfMember& member : mClass->members) Text(member.name);
            for (const NrbfMember& member : mClass->members) {
                Byte(member.kind == NrbfKind::String       ? String
                     : member.kind == NrbfKind::StringList ? SystemClass
                                                           : Primitive);
            }
            // A separate pass, because the details follow the type bytes of all members. A string
            // adds nothing here, as its type byte is enough.
            for (const NrbfMember& member : mClass->members) {
                switch (member.kind) {
                    case NrbfKind::String: break;
                    case NrbfKind::Int32: Byte(PrimitiveType::Int32); break;
                    case NrbfKind::Int64: Byte(PrimitiveType::Int64); break;
                    case NrbfKind::Boolean: Byte(PrimitiveType::Boolean); break;
                    case NrbfKind::StringList: Text(kListType); break;
                }
            }
            Int32(mLibraryId);
        } else {
            Byte(ClassWithId);
            Int32(id);
            Int32(mRecordMeta);
        }
        // Numbers and booleans go out bare, in member order, with nothing to mark them. Strings
        // and lists need a record of their own even when null, and a null takes no id.
        for (const NrbfField& field : record) {
            if (const auto* text = std::get_if<0>(&field)) {
                if (*text) StringValue(**text);
                else Byte(ObjectNull);
            } else if (const auto* i32 = std::get_if<1>(&field)) {
                Int32(*i32);
            } else if (const auto* i64 = std::get_if<2>(&field)) {
                Int64(*i64);
            } else if (const auto* flag = std::get_if<3>(&field)) {
                Byte(*flag ? 1 : 0);
            } else {
                const auto& list = std::get<4>(field);
                if (!list) {
                    Byte(ObjectNull);
                    continue;
                }
                // The pointer leads into the caller's entries, so it stays good while mLists
                // grows.
                mLists.push_back(&*list);
                Reference(Schedule(What::List, mLists.size() - 1));
            }
        }
    }

    void WriteList(std::int32_t id, std::size_t index) {
        const std::vector<std::string>& items = *mLists[index];
        if (mListMeta == 0) {
            mListMeta = id;
            Byte(SystemClassWithMembersAndTypes);
            Int32(id);
            Text(kListType);
            Int32(3);
            Text("_items");
            Text("_size");
            Text("_version");
            Byte(StringArray);
            Byte(Primitive);
            Byte(Primitive);
            Byte(PrimitiveType::Int32);
            Byte(PrimitiveType::Int32);
        } else {
            Byte(ClassWithId);
            Int32(id);
            Int32(mListMeta);
        }
        // Every empty list shares the platform's one empty array.
        bool isNew = true;
        // The items' id is taken here, but the array is written only after everything already in
        // the queue.
        const std::int32_t itemsId = items.empty() ? LookupEmptyArray(&isNew) : NewObject();
        Reference(itemsId);
        // The empty array is queued for the first empty list only; queuing it again would define
        // the same id twice.
        if (isNew) mQueue.push_back({What::Items, itemsId, index});
        Int32(static_cast<std::int32_t>(items.size()));
        Int32(static_cast<std::int32_t>(items.size()));  // one change per add
    }

    void WriteItems(std::int32_t id, const std::vector<std::string>& items) {
        const std::int32_t capacity = ListCapacity(items.size());
        Byte(ArraySingleString);
        Int32(id);
        Int32(capacity);
        for (const std::string& item : items) StringValue(item);
        // Spare slots become nulls in the shortest form: 3 items leave one plain null, 5 items
        // leave 3 in the one-byte count, and 600 items leave 1024 - 600 = 424, which needs the
        // four-byte count.
        const std::int32_t nulls = capacity - static_cast<std::int32_t>(items.size());
        if (nulls == 1) {
            Byte(ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            Byte(ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            Byte(ObjectNullMultiple);
            Int32(nulls);
        }
    }

    // The text must belong to the entries, because LookupText keeps views of it for the rest of
    // the run.
    void StringValue(const std::string& text) {
        bool isNew = false;
        const std::int32_t id = LookupText(text, &isNew);
        if (!isNew) return Reference(id);
        Byte(BinaryObjectString);
        Int32(id);
        Text(text);
    }

    void Reference(std::int32_t id) {
        Byte(MemberReference);
        Int32(id);
    }

    void Byte(std::uint8_t value) { mOut.push_back(static_cast<char>(value)); }
    // Low byte first. The cast to unsigned keeps a negative value's bit pattern, so -1 becomes
    // four bytes of 0xFF.
    void Int32(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
    void Int64(std::int64_t value) {
        for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
    }
    // Length-prefixed UTF-8: the byte count in 7-bit groups, low group first.
    void Text(const std::string& text) {
        // A length of 300 becomes 0xAC, 0x02: the low seven bits 0x2C with the high bit set
        // because more follows, then 300 >> 7 = 2.
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        mOut += text;
    }

    const NrbfEntries& mEntries;
    const NrbfClass* mClass;
    const std::string& mLibrary;
    const std::string mValueArgument;
    std::string mOut;
    std::deque<Pending> mQueue;
    std::vector<const std::vector<std::string>*> mLists;
    std::unordered_map<std::string_view, std::int32_t> mTextIds;
    Last mLast = Last::Other;
    std::string_view mLastText;
    std::int32_t mLastId = 0;
    std::int32_t mEmptyArrayId = 0;
    // Starting at 1 leaves 0 free to mean "none yet" in mEmptyArrayId and the metadata marks
    // below.
    std::int32_t mNext = 1;
    std::int32_t mLibraryId = 0;
    std::int32_t mPairMeta = 0;
    std::int32_t mRecordMeta = 0;
    std::int32_t mListMeta = 0;
};

}  // namespace

std::string NrbfWriter::WriteDictionary(const NrbfEntries& entries, const NrbfClass* valueClass,
                                        const std::string& libraryName) {
    return Writer(entries, valueClass, libraryName).Run();
}

}  // namespace engine
