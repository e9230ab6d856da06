// The desktop speech client, its voices and the clips it gives, as the scripts reach them: at the
// top level, since the client has no namespace.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/MainThreadOwned.h"
#include "net/lua/wrap_platform.h"
#include "net/speech/XunFeiSdk.h"

namespace Qolibs {
namespace {

using ScriptEventCall = std::function<void(int)>;

// The speech client reports from its worker: the script function runs on the main thread, in the
// order the codes came. The handle is only ever copied and released on the main thread.
XunFeiSdk::EventCall PostedToMainThread(ScriptEventCall script) {
    if (!script) return {};
    auto call = engine::MainThreadOwned(std::move(script));
    return [call](int code) { engine::MainThread::Post([call, code] { (*call)(code); }); };
}

std::unique_ptr<engine::AudioClip> ScriptClip(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? std::make_unique<engine::AudioClip>(*clip) : nullptr;
}

std::string Or(const std::optional<std::string>& value, const char* fallback) { return value.value_or(fallback); }

}  // namespace

void RegisterSpeechLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        using O = std::optional<std::string>;
        auto& registry = engine::LuaRegistry::Instance();
        registry.Enum<TtsVoice>("TtsVoice",
                                {{"XiaoYan", 0}, {"XuJiu", 1}, {"XiaoPing", 2}, {"XiaoJing", 3}, {"XuXiaoBao", 4}});
        registry.Class<engine::AudioClip>("AudioClip")
            .Property("name", [](engine::AudioClip* c) { return c->name(); })
            .Property("samples", [](engine::AudioClip* c) { return c->samples(); })
            .Property("channels", [](engine::AudioClip* c) { return c->channels(); })
            .Property("frequency", [](engine::AudioClip* c) { return c->frequency(); })
            .Property("length", [](engine::AudioClip* c) { return c->length(); });
        registry.Class<WaveHeader>("WaveHeader")
            .Property("RIFFID", [](WaveHeader* h) { return h->RIFFID; })
            .Property("FileSize", [](WaveHeader* h) { return h->FileSize; })
            .Property("RIFFType", [](WaveHeader* h) { return h->RIFFType; })
            .Property("FMTID", [](WaveHeader* h) { return h->FMTID; })
            .Property("FMTSize", [](WaveHeader* h) { return h->FMTSize; })
            .Property("FMTTag", [](WaveHeader* h) { return h->FMTTag; })
            .Property("FMTChannel", [](WaveHeader* h) { return h->FMTChannel; })
            .Property("FMTSamplesPerSec", [](WaveHeader* h) { return h->FMTSamplesPerSec; })
            .Property("AvgBytesPerSec", [](WaveHeader* h) { return h->AvgBytesPerSec; })
            .Property("BlockAlign", [](WaveHeader* h) { return h->BlockAlign; })
            .Property("BitsPerSample", [](WaveHeader* h) { return h->BitsPerSample; })
            .Property("DataID", [](WaveHeader* h) { return h->DataID; })
            .Property("DataSize", [](WaveHeader* h) { return h->DataSize; });
        registry.Class<XunFeiSdk>("XunFeiSdk")
            .StaticFunction("InitWithAppId", &XunFeiSdk::InitWithAppId)
            .StaticFunction("SetDefaultConfig",
                            [](O engineType, O domain, O language, O accent, O sampleRate, O resultType, O ptt,
                               O vadBos, O vadEos, O speechTimeOut) {
                                XunFeiSdk::SetDefaultConfig(
                                    Or(engineType, "cloud"), Or(domain, "iat"), Or(language, "zh_cn"),
                                    Or(accent, "mandarin"), Or(sampleRate, "8000"), Or(resultType, "json"),
                                    Or(ptt, "1"), Or(vadBos, "5000"), Or(vadEos, "5000"), Or(speechTimeOut, "60000"));
                            })
            .StaticFunction(
                "SetEventCall",
                [](ScriptEventCall callback) { XunFeiSdk::SetEventCall(PostedToMainThread(std::move(callback))); })
            .StaticFunction("GetAsrParams", &XunFeiSdk::GetAsrParams)
            .StaticFunction("GetTTSParams", [](TtsVoice voice) { return XunFeiSdk::GetTTSParams(voice); })
            .StaticFunction("Asr", [](const std::string& path) { return XunFeiSdk::Asr(path); })
            .StaticFunction("Tts", [](const std::string& content) { return ScriptClip(XunFeiSdk::Tts(content)); })
            .StaticFunction("Tts",
                            [](const std::string& content, std::int64_t voice) {
                                return ScriptClip(XunFeiSdk::Tts(content, static_cast<TtsVoice>(voice)));
                            })
            .StaticFunction("Tts",
                            [](const std::string& savePath, const std::string& content, std::int64_t voice) {
                                return XunFeiSdk::Tts(savePath, content, static_cast<TtsVoice>(voice));
                            })
            .StaticFunction("OnErrorEvent", &XunFeiSdk::OnErrorEvent)
            .StaticFunction("GetWaveHeader", [](int dataLen) {
                return std::make_unique<WaveHeader>(XunFeiSdk::GetWaveHeader(dataLen));
            });
    });
}

}  // namespace Qolibs
