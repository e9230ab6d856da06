// fuzz_seeds DIR: writes each target's seed inputs into DIR/<target>/ with the project's own
// writers (bundle, chunk layout, object files, zip archives, message bodies), so the seeds follow
// the formats as the code writes them today. Parameters a target takes from the end of its input
// are appended as a few trailing bytes; the fuzzer varies them from there.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/config/AssetSetting.h"
#include "core/data/ABundleInfoVO.h"
#include "core/data/FileVersionVo.h"
#include "core/io/BinaryUtil.h"
#include "core/io/ZipUtil.h"
#include "engine/assets/BundleFormat.h"
#include "engine/runtime/Debug.h"
#include "net/socket/ProtocolByteBuffer.h"
#include "resources/bundle/ABStream.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before any seeds are written; every seed folder and the scratch folder lie
// below it.
fs::path gOut;

// A seed of the same target and name is overwritten, so running the tool again refreshes a folder
// instead of adding to it.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = gOut / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A server frame: body length and message id, big-endian, then the body.
std::string ServerFrame(std::uint32_t id, const std::string& body) {
    // Two length bytes hold bodies of up to 65535 bytes. A 1500-byte body gives 05 DC, and id 2001
    // gives 00 00 07 D1, for a head of six bytes.
    std::string frame;
    frame += static_cast<char>(body.size() >> 8);
    frame += static_cast<char>(body.size() & 0xFF);
    for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((id >> shift) & 0xFF);
    return frame + body;
}

// Bytes by value: seeds hold NULs that a string literal would end at.
std::string Bytes(std::initializer_list<int> values) { return std::string(values.begin(), values.end()); }

// Mixes number widths, a negative value and text whose two characters take six bytes in UTF-8. The
// short 2 near the end is followed by two strings, the shape of a counted list.
std::string SampleBody() {
    Qolibs::ProtocolByteBuffer body(false);
    body.WriteByte(7);
    body.WriteShort(-2);
    body.WriteInt(100000);
    body.WriteLong(1234567890123);
    body.WriteUTF8String("名字");
    body.WriteShort(2);
    body.WriteUTF8String("a");
    body.WriteUTF8String("bc");
    return body.ToArray();
}

// Holds one entry of each of four asset kinds, so that mutations start near each of their readers.
// The texture's bytes are no real PNG, whatever its name says.
std::string SampleBundle() {
    return engine::BundleFormat::Write({
        {"readme.txt", engine::AssetKind::Text, "hello"},
        {"ui/panel.prefab", engine::AssetKind::Template, R"({"name": "Panel", "children": [{"name": "Title"}]})"},
        {"level.unity", engine::AssetKind::Scene, R"({"roots": [{"name": "Level"}]})"},
        {"icon.png", engine::AssetKind::Texture, std::string(64, '\x7f')},
    });
}

void FrameSeeds() {
    const std::string body = SampleBody();
    // The target reads its parameters from the back: 64 and 2 make 16386, which modulo 4097 is a
    // capacity of 4095; 3 asks for 1 + 3 = 4 cuts; 1 and 5 make the first cut 261. The remaining
    // cuts use up the 0 and run on into the last frame, which leaves a torn tail.
    Seed("frame_cutter_fuzz", "frames",
         ServerFrame(10001, "") + ServerFrame(2001, body) + ServerFrame(3, "x") + Bytes({0, 5, 1, 3, 2, 64}));
    // Here 8 and 0 give a capacity of 2048, 4 gives five cuts, and 32 and 16 make 8208, which
    // modulo 1501 is a first cut of 703. The 1506-byte first frame therefore has to be put
    // together from more than one write.
    Seed("frame_cutter_fuzz", "long",
         ServerFrame(77, std::string(1500, 'z')) + ServerFrame(78, body) + Bytes({16, 32, 4, 0, 8}));
    Seed("template_decoder_fuzz", "body", body + Bytes({1, 0, 2, 4, 1, 3, 2, 1, 0, 4}));
    Seed("template_decoder_fuzz", "nested", body + Bytes({1, 7, 0, 1, 4, 1, 2, 7, 3}));
}

void TextSeeds() {
    using Qolibs::AssetSetting;
    // The value goes in as written, so a caller that wants a JSON string supplies the quotes
    // itself; 1002003 and 1024 stay numbers.
    const auto member = [](std::string_view key, const std::string& value) {
        return "\"" + std::string(key) + "\":" + value;
    };
    Seed("version_record_fuzz", "version.json",
         "{" + member(AssetSetting::VersionKey, "1002003") + "," + member(AssetSetting::ProVersionKey, "\"1.2.3\"") +
             "," + member(AssetSetting::FileListMd5Key, "\"0cc175b9c0f1b6a831c399e269772661\"") + "," +
             member(AssetSetting::FileListSizeKey, "1024") + "," + member(AssetSetting::IsNeedLoadZipKey, "\"0\"") +
             "}");
    Seed("version_record_fuzz", "subZipVersion.json",
         "{" + member(AssetSetting::SubZipListContentCountKey, "\"3\"") + "," +
             member(AssetSetting::SubZipListContentSizeKey, "\"4096\"") + "," +
             member(AssetSetting::SubZipListMd5Key, "\"900150983cd24fb0d6963f7d28e17f72\"") + "," +
             member(AssetSetting::SubZipPackTimeKey, "\"20260101\"") + "}");
    // Single quotes are not strict JSON, and the address carries colons inside a value, which a
    // reader that splits on colons has to cope with.
    Seed("version_record_fuzz", "flat", "{'code':'0','msg':'ok','url':'http://127.0.0.1/x'}");
    // Covers a leading slash, backslashes, "." and ".." segments, a drive letter, a host share and
    // a bare root, so that both plain and refused spellings are there from the start.
    const char* names[] = {"/LuaScripts/Main.lua",
                           "assetBundle/ui/panel.ab",
                           "a\\b\\c.txt",
                           "./x/./y",
                           "x/../y",
                           "C:/x",
                           "//host/share/x",
                           "/"};
    for (std::size_t i = 0; i < std::size(names); ++i) Seed("relative_path_fuzz", "name" + std::to_string(i), names[i]);
}

void BundleSeeds() {
    const std::string bundle = SampleBundle();
    // The target takes its offset from the last byte before it treats the rest as the file. 0
    // means the bundle starts at once.
    Seed("bundle_index_fuzz", "plain", bundle + std::string(1, '\0'));
    // Offset 9 skips the nine bytes put in front. They are the bundle's own first bytes, so a
    // reader that ignored the offset would meet a familiar start with the wrong content behind it.
    Seed("bundle_index_fuzz", "offset", bundle.substr(0, 9) + bundle + std::string(1, '\x09'));

    // The chunk layout of a bundle long enough to hold plain chunks between enciphered ones.
    const fs::path scratch = gOut / "scratch";
    fs::create_directories(scratch);
    const std::string large =
        engine::BundleFormat::Write({{"big.txt", engine::AssetKind::Text, std::string(9000, 'q')}});
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Encrypt, which works from path to path, opens it.
    std::ofstream(scratch / "big.ab", std::ios::binary) << large;
    Qolibs::ABStream::Encrypt((scratch / "big.ab").string(), (scratch / "big.enc").string(), "");
    std::ifstream in(scratch / "big.enc", std::ios::binary);
    const std::string chunked((std::istreambuf_iterator<char>(in)), {});
    // Read from the back, the extra bytes give the head length first and then the flag, start and
    // count of each read in turn.
    Seed("chunked_stream_fuzz", "chunked", chunked + Bytes({0, 16, 0, 8, 1, 0, 32, 0, 48, 0, 1, 0, 0}));

    Qolibs::BinaryUtil::Dictionary<std::string> paths;
    paths.Add("ui/panel.prefab", "ui.ab");
    paths.Add("fx/burst.prefab", "fx/burst.ab");
    // This bundle name climbs out of the folder, so the seed reaches the branch that drops an
    // entry as well as the one that keeps it.
    paths.Add("evil.prefab", "../evil.ab");
    Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> relations;
    Qolibs::ABundleInfoVO info;
    // One dependency has a record of its own below and the other, "fx/burst.ab", has none, so both
    // cases are in the seed.
    info.mDependsABs = std::vector<std::string>{"common.ab", "fx/burst.ab"};
    info.mIsStartupLoad = true;
    relations.Add("ui.ab", info);
    relations.Add("common.ab", Qolibs::ABundleInfoVO{});
    const std::string pathBytes = Qolibs::BinaryUtil::ToObjectBytes(paths);
    const std::string relationBytes = Qolibs::BinaryUtil::ToObjectBytes(relations);
    // The split point, read from the last two bytes (most significant last).
    const std::size_t split = pathBytes.size();
    // The low byte goes first because the target reads backwards: a split of 300 is stored as 2C
    // 01, and 01 is read first, giving 1 * 256 + 44. Two bytes are read as long as the whole input
    // is 256 to 65535 bytes long.
    Seed("bundle_maps_fuzz", "maps",
         pathBytes + relationBytes + static_cast<char>(split & 0xFF) + static_cast<char>(split >> 8));

    Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo> list;
    Qolibs::FileVersionVo file;
    file.Name = "LuaScripts/Main.lua";
    file.TotalSize = 13;
    file.CheckMd5 = "0cc175b9c0f1b6a831c399e269772661";
    list.Add(*file.Name, file);
    // Three dictionaries with different value types go to the same reader, so its mutations start
    // from several record layouts.
    Seed("nrbf_reader_fuzz", "file_list", Qolibs::BinaryUtil::ToObjectBytes(list));
    Seed("nrbf_reader_fuzz", "relations", relationBytes);
    Seed("nrbf_reader_fuzz", "paths", pathBytes);

    // An archive as the content tool packs a folder: stored entries named "/" + path.
    const fs::path tree = scratch / "tree";
    fs::create_directories(tree / "LuaScripts" / "ui");
    std::ofstream(tree / "LuaScripts" / "Main.lua") << "print('main')";
    std::ofstream(tree / "LuaScripts" / "ui" / "Panel.lua") << "return {}";
    std::ofstream(tree / "version.json") << "{}";
    Qolibs::ZipUtil::CreateZipFile(tree.string(), (scratch / "tree.zip").string(), {}, {});
    std::ifstream zip(scratch / "tree.zip", std::ios::binary);
    Seed("zip_extract_fuzz", "tree.zip", std::string((std::istreambuf_iterator<char>(zip)), {}));
    // The scratch folder sits beside the seed folders, so it must go, or it would remain in DIR
    // looking like another target.
    fs::remove_all(scratch);
}

// The JSON kinds: navigation meshes, object templates with the engine's component types, and the
// assets a bundle reads as JSON (the trailing byte picks the reader: 3 a mixer, 4 a mesh).
void JsonSeeds() {
    Seed("nav_mesh_fuzz", "square", R"({"vertices": [0,0,0, 0,0,6, 6,0,6, 6,0,0], "triangles": [0,1,2, 0,2,3]})");
    // Two 4 by 4 squares, the second 0.3 higher. They meet at x = 4 but have separate vertices
    // there, so no shared index joins them and only their positions show that they are neighbours.
    Seed("nav_mesh_fuzz", "step",
         R"({"vertices": [0,0,0, 0,0,4, 4,0,4, 4,0,0, 4,0.3,0, 4,0.3,4, 8,0.3,4, 8,0.3,0],)"
         R"( "triangles": [0,1,2, 0,2,3, 4,5,6, 4,6,7], "areas": [0, 2]})");
    Seed("object_template_fuzz", "ui",
         R"({"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],)"
         R"( "sizeDelta": [10, 20], "anchoredPosition": [1, 2]}, "children": [{"name": "Title", "active": false,)"
         R"( "components": [{"type": "Text", "fields": {"text": "hi", "fontSize": 12}}]}]})");
    Seed("object_template_fuzz", "placed",
         R"({"name": "Hero", "position": [0, 1, 0], "euler": [0, 90, 0], "scale": [1, 2, 1],)"
         R"( "components": [{"type": "AudioSource", "fields": {"loop": true}}, {"type": "Unknown"}]})");
    // The literal is made a std::string first: adding a char to a bare literal would move the
    // pointer instead of appending the byte.
    Seed("json_asset_fuzz", "mixer", std::string(R"({"snapshots": ["Calm", "Battle"]})") + '\x03');
    Seed("json_asset_fuzz", "mesh",
         std::string(R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]})") + '\x04');
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted; otherwise the tool returns 2 before it has written
    // anything.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    engine::Debug::SetConsoleEnabled(false);
    // This has to come before the four calls below, which build their paths from it. Their own
    // order is free, since none reads what another wrote.
    gOut = argv[1];
    FrameSeeds();
    TextSeeds();
    BundleSeeds();
    JsonSeeds();
    return 0;
}
