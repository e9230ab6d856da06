// The sound conversions as the scripts reach them: Qolibs.WavUtility between PCM, WAV bytes and
// clips, Qolibs.WavAudioInit with its header (Qolibs.HeaderType). Byte arrays are Lua strings;
// a clip handed to a script is its own copy, as every clip the scripts get is.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/lua/LuaRegistry.h"
#include "net/lua/wrap_platform.h"
#include "net/wav/WavAudioInit.h"
#include "net/wav/WavUtility.h"

namespace Qolibs {
namespace {

std::unique_ptr<engine::AudioClip> ScriptClip(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? std::make_unique<engine::AudioClip>(*clip) : nullptr;
}

std::string Tag(const std::array<char, 4>& tag) { return {tag.begin(), tag.end()}; }

}  // namespace

void RegisterWavLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        using U = WavUtility;
        auto& registry = engine::LuaRegistry::Instance();
        registry.Class<WavUtility>("Qolibs.WavUtility")
            .StaticProperty("BlockSize_16Bit", [] { return U::BlockSize_16Bit; })
            .StaticFunction("AudioClipToPcmByte", [](engine::AudioClip* clip) { return U::AudioClipToPcmByte(*clip); })
            .StaticFunction("SaveAudioClipToPcmFile",
                            [](engine::AudioClip* clip, const std::string& path) { U::SaveAudioClipToPcmFile(*clip, path); })
            .StaticFunction("GetAudioClipByPcmFile",
                            [](const std::string& path) { return ScriptClip(U::GetAudioClipByPcmFile(path)); })
            .StaticFunction("GetAudioClipByPcmFile",
                            [](const std::string& path, int frequency, int bits) {
                                return ScriptClip(U::GetAudioClipByPcmFile(path, frequency, bits));
                            })
            .StaticFunction("PcmBytesToAudioClip",
                            [](const std::string& bytes) { return ScriptClip(U::PcmBytesToAudioClip(bytes)); })
            .StaticFunction("PcmBytesToAudioClip",
                            [](const std::string& bytes, int frequency, int bits) {
                                return ScriptClip(U::PcmBytesToAudioClip(bytes, frequency, bits));
                            })
            .StaticFunction("GetPcmLenByPcmFile", [](const std::string& path) { return U::GetPcmLenByPcmFile(path); })
            .StaticFunction("GetPcmLenByPcmFile",
                            [](const std::string& path, int frequency, int bits) {
                                return U::GetPcmLenByPcmFile(path, frequency, bits);
                            })
            .StaticFunction("ToAudioClip", [](const std::string& bytes) { return ScriptClip(U::ToAudioClip(bytes)); })
            .StaticFunction("ToAudioClip",
                            [](const std::string& bytes, int offsetSamples, const std::string& name) {
                                return ScriptClip(U::ToAudioClip(bytes, offsetSamples, name));
                            })
            .StaticFunction("ByteToAudioClip",
                            [](const std::string& bytes) { return ScriptClip(U::ByteToAudioClip(bytes)); });
        registry.Class<HeaderType>("Qolibs.HeaderType")
            .Property("riff", [](HeaderType* h) { return Tag(h->riff); })
            .Property("file_len", [](HeaderType* h) { return h->file_len; })
            .Property("wave", [](HeaderType* h) { return Tag(h->wave); })
            .Property("fmt", [](HeaderType* h) { return Tag(h->fmt); })
            .Property("NI1", [](HeaderType* h) { return h->NI1; })
            .Property("format_type", [](HeaderType* h) { return h->format_type; })
            .Property("Channels", [](HeaderType* h) { return h->Channels; })
            .Property("frequency", [](HeaderType* h) { return h->frequency; })
            .Property("trans_speed", [](HeaderType* h) { return h->trans_speed; })
            .Property("dataBlock", [](HeaderType* h) { return h->dataBlock; })
            .Property("sample_bits", [](HeaderType* h) { return h->sample_bits; })
            .Property("data", [](HeaderType* h) { return Tag(h->data); })
            .Property("wav_len", [](HeaderType* h) { return h->wav_len; });
        using A = WavAudioInit;
        registry.Class<WavAudioInit>("Qolibs.WavAudioInit")
            .StaticProperty("wavHeader", [] { return &A::wavHeader; })
            .StaticProperty("buff", [] { return std::string(A::buff.begin(), A::buff.end()); })
            .StaticFunction("InitHeader", [](const std::string& bytes) { return A::InitHeader(bytes); })
            .StaticFunction("InitHeader",
                            [](const std::string& bytes, int frequency, int bits) {
                                return A::InitHeader(bytes, frequency, bits);
                            })
            .StaticFunction("ConvertToWav", [](const std::string& pcm) { return A::ConvertToWav(pcm); })
            .StaticFunction("ConvertToWav",
                            [](const std::string& pcm, int frequency, int bits) {
                                return A::ConvertToWav(pcm, frequency, bits);
                            })
            .StaticFunction("readWav", &A::readWav)
            .StaticFunction("fixedData", &A::fixedData);
    });
}

}  // namespace Qolibs
