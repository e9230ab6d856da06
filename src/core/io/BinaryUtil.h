#pragma once
// Whole objects as object files, byte arrays as streams and files, gzip and zlib compression,
// plain structures as raw bytes, and dictionaries as JSON. Byte arrays are std::string. No
// shared state: any thread may call.
//
// The object files hold one string-keyed dictionary (Qolibs::Dictionary, which keeps insertion
// order as the platform dictionary does when only added to) whose values are strings or one of
// the record classes FileVersionVo, ZipVersionVo, ABundleInfoVO.
#include <cstring>
#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/crypto/Base64.h"
#include "core/data/Dictionary.h"
#include "engine/serial/NrbfShape.h"

namespace engine {
class NrbfBytes;
}  // namespace engine

namespace Qolibs {

class BinaryUtil {
public:
    template <class V>
    using Dictionary = Qolibs::Dictionary<std::string, V>;

    // As long as the stream, filled by one read from its current position; the stream is then
    // moved back to its start.
    static std::string StreamToBytes(std::istream& stream);
    static std::istringstream BytesToStream(const std::string& bytes);
    static void StreamToFile(std::istream& stream, const std::string& fileName);
    // Creates or empties the file and writes the bytes as they are. Failures throw.
    static void ByteToFile(const std::string& bytes, const std::string& fileName);
    // The whole file; a missing or unreadable one throws std::runtime_error.
    static std::string FileToByte(const std::string& fileName);
    static std::istringstream FileToStream(const std::string& fileName);

    // Writes the object file through a temporary file in the same folder, renamed over the
    // target only once complete; creates the folder when neither it nor the file exists (a
    // failure there throws). A failed write keeps the old file, logs "序列异常信息：" + why
    // and answers false.
    template <class V>
    static bool Serialize(const Dictionary<V>& tempSerializeList, const std::string& absolutePath) {
        return WriteObjectFile([&] { return ToObjectBytes(tempSerializeList); }, absolutePath);
    }

    // One object from the stream's position to its end. Any failure: the warning
    // "反序列异常信息（含前缀）：" + why, and nullopt.
    template <class V>
    static std::optional<Dictionary<V>> Deserialize(std::istream& stream) {
        const std::string bytes = ReadRest(stream);
        return Decode<V>(bytes);
    }

    // From the file system, or through the package reader when the path holds "file://" (no
    // bytes from it throws std::invalid_argument). A missing file logs
    // "反序列化文件不存在：" + path; it and broken content give nullopt. A file is read as it is
    // resolved, never held whole.
    template <class V>
    static std::optional<Dictionary<V>> Deserialize(const std::string& absolutePath) {
        std::optional<Dictionary<V>> dict;
        ReadObjectFile(absolutePath, [&dict](engine::NrbfBytes& bytes) { dict = Decode<V>(bytes); });
        return dict;
    }

    // The object file's bytes as standard Base64, and back; every failure throws.
    template <class V>
    static std::string SerializeObject(const Dictionary<V>& obj) {
        return Base64::Encode(ToObjectBytes(obj));
    }
    template <class V>
    static Dictionary<V> DeserializeObject(const std::string& str) {
        return FromObjectBytes<V>(Base64::Decode(str));
    }

    // The structure's bytes in its native layout (its declared packing included).
    template <class T>
    static std::string StructureToByte(const T& structure) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain structures have a byte layout");
        std::string bytes(sizeof(T), '\0');
        std::memcpy(bytes.data(), &structure, sizeof(T));
        return bytes;
    }

    // gzip (RFC 1952) at the default level, and zlib (RFC 1950) at level 6. Damaged input
    // throws std::runtime_error.
    static std::string CompressByGZip(const std::string& bytes);
    static std::string DecompressByGZip(const std::string& array);
    static std::string CompressByDeflater(const std::string& bytes);
    static std::string DeCompressByDeflater(const std::string& bytes);

    // A JSON object to a dictionary in the text's order (empty for an empty text); "{}" for an
    // empty dictionary, else compact JSON. Values convert through nlohmann (the record classes
    // as objects of their member names); errors propagate.
    template <class V>
    static Dictionary<V> DeserializeStringToDictionary(const std::string& jsonStr) {
        Dictionary<V> dict;
        if (jsonStr.empty()) return dict;
        const auto json = nlohmann::ordered_json::parse(jsonStr);
        if (!json.is_object()) throw std::invalid_argument("the JSON text is not an object");
        for (const auto& [key, value] : json.items()) dict.Add(key, value.template get<V>());
        return dict;
    }
    template <class V>
    static std::string SerializeDictionaryToJsonString(const Dictionary<V>& dict) {
        if (dict.Count() == 0) return "{}";
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, value] : dict) json[key] = value;
        return json.dump();
    }

    // The object-file bytes of a dictionary under the library name setting, and back (failures
    // throw engine::NrbfException).
    template <class V>
    static std::string ToObjectBytes(const Dictionary<V>& dict) {
        engine::NrbfEntries entries;
        for (const auto& [key, value] : dict) {
            if constexpr (std::is_same_v<V, std::string>) entries.emplace_back(key, value);
            else entries.emplace_back(key, value.ToNrbf());
        }
        return EncodeEntries(entries, ValueClass<V>());
    }
    template <class V>
    static Dictionary<V> FromObjectBytes(const std::string& bytes) {
        return FromObjectSource<V>(bytes);
    }

private:
    // Each entry goes into the dictionary's own room as the reader resolves it, so no second
    // copy of the entries is ever held; the room for all of them is made once, as the count is
    // known, and the dictionary indexes them once all are in. `bytes` is a std::string or an
    // engine::NrbfBytes.
    template <class V, class Bytes>
    static Dictionary<V> FromObjectSource(Bytes& bytes) {
        std::vector<typename Dictionary<V>::Entry> entries;
        DecodeEntries(
            bytes, ValueClass<V>(),
            [&entries](std::string key, engine::NrbfValue& value) {
                if constexpr (std::is_same_v<V, std::string>) entries.emplace_back(std::move(key), std::get<std::string>(std::move(value)));
                else entries.emplace_back(std::move(key), V::FromNrbf(std::get<engine::NrbfRecord>(value)));
            },
            [&entries](std::size_t count) { entries.reserve(count); });
        return Dictionary<V>(std::move(entries));
    }

    template <class V>
    static const engine::NrbfClass* ValueClass() {
        if constexpr (std::is_same_v<V, std::string>) return nullptr;
        else return &V::NrbfShape();
    }

    template <class V, class Bytes>
    static std::optional<Dictionary<V>> Decode(Bytes& bytes) {
        try {
            return FromObjectSource<V>(bytes);
        } catch (const std::exception& error) {
            DeserializeWarning(error.what());
            return std::nullopt;
        }
    }

    static std::string EncodeEntries(const engine::NrbfEntries& entries, const engine::NrbfClass* valueClass);
    static void DecodeEntries(const std::string& bytes, const engine::NrbfClass* valueClass,
                              const std::function<void(std::string, engine::NrbfValue&)>& take,
                              const std::function<void(std::size_t)>& expect);
    static void DecodeEntries(engine::NrbfBytes& bytes, const engine::NrbfClass* valueClass,
                              const std::function<void(std::string, engine::NrbfValue&)>& take,
                              const std::function<void(std::size_t)>& expect);
    static bool WriteObjectFile(const std::function<std::string()>& encode, const std::string& absolutePath);
    // Hands the file's bytes to `read`; a missing file is logged and `read` not called.
    static void ReadObjectFile(const std::string& absolutePath, const std::function<void(engine::NrbfBytes&)>& read);
    static std::string ReadRest(std::istream& stream);
    static void DeserializeWarning(const std::string& why);
};

}  // namespace Qolibs
