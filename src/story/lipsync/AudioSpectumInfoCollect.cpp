/*
 * Plays a folder of voice clips through the monitor one at a time and saves each record as JSON.
 * Collect loads the clips and calls PlayNext, which hands one source to the monitor and returns;
 * the monitor's callback stores the record, advances mNext and calls PlayNext again.
 * AllTargetAudioSources and mProjectPaths run in parallel, both indexed by mNext.
 */
#include "story/lipsync/AudioSpectumInfoCollect.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/FieldTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavClipReader.h"
#include "engine/io/ReplaceFile.h"
#include "engine/runtime/Debug.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes unchanged on Windows too. A file that does not open gives an empty
// string, which is left to the clip reader to judge.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
}  // namespace

std::string AudioSpectumInfoCollect::AudioFolder() const {
    std::string folder = AudioFilePath;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

bool AudioSpectumInfoCollect::Collect() {
    if (!AudioMonitor) {
        engine::Debug::LogError("AudioSpectumInfoCollect.Collect: no AudioMonitor to play the voice clips");
        return false;
    }
    for (const auto& old : AllTargetAudioSources) {
        if (old) engine::Object::Destroy(old.get());
    }
    AllTargetAudioSources.clear();
    mProjectPaths.clear();
    mNext = 0;

    std::vector<fs::path> files;
    std::error_code error;
    // These overloads report failures through `error` instead of throwing. A missing folder or a
    // failed step ends the walk, and the files found before it are still used.
    for (fs::recursive_directory_iterator it(AudioFolder(), error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Separate from `error`, so that one entry whose type cannot be read is skipped without
        // ending the walk.
        std::error_code kind;
        if (it->is_regular_file(kind) && path.extension() == ".wav" &&
            path.filename().string().find(TargetString) != std::string::npos) {
            files.push_back(path);
        }
    }
    if (error) engine::Debug::LogError("AudioSpectumInfoCollect.Collect: " + AudioFolder() + ": " + error.message());
    // Directory order is unspecified; sorting makes the playing order repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string projectPath = file.generic_string();
        auto clip = engine::WavClipReader::Read(projectPath, ReadFile(file));
        if (!clip) continue;  // the reader logged why
        engine::GameObject* holder = engine::GameObject::Create(file.stem().string());
        holder->transform().SetParent(&transform());
        holder->AddComponent<engine::AudioSource>()->SetClip(std::move(clip));
        AllTargetAudioSources.emplace_back(holder);
        // Added only together with a source, so the indices of both lists still agree when a clip
        // is left out.
        mProjectPaths.push_back(projectPath);
    }
    PlayNext();
    return true;
}

void AudioSpectumInfoCollect::PlayNext() {
    for (; !finished(); ++mNext) {
        engine::GameObject* holder = AllTargetAudioSources[mNext].get();
        auto* source = holder != nullptr ? holder->GetComponent<engine::AudioSource>() : nullptr;
        ::AudioMonitor* monitor = AudioMonitor.get();
        if (monitor == nullptr || source == nullptr) continue;
        // Playback spans many frames, so the callback holds a weak reference and does nothing if
        // this component is gone by then.
        const engine::Weak<AudioSpectumInfoCollect> self(this);
        monitor->ExportAudioSpectumInfo(source, [self](std::int32_t, std::shared_ptr<EAudioDetail> record) {
            AudioSpectumInfoCollect* collect = self.get();
            if (collect == nullptr || collect->finished()) return;
            // mNext still names the clip just played. It must advance after Store, which needs its
            // path, and before PlayNext, which would otherwise play the same clip again.
            collect->Store(record, collect->mProjectPaths[collect->mNext]);
            ++collect->mNext;
            collect->PlayNext();
        });
        return;
    }
}

void AudioSpectumInfoCollect::Store(const std::shared_ptr<EAudioDetail>& record, const std::string& projectPath) {
    // SpectrumFilePath derives the file name from AudioPath, so this comes first.
    record->AudioPath = projectPath;
    AllEvents.push_back(record);
    const fs::path target = record->SpectrumFilePath();
    // A failure is logged and goes no further, so the remaining clips still play; the record stays
    // in AllEvents either way. ToJson is inside because it throws on text that is not UTF-8.
    try {
        fs::create_directories(target.parent_path());
        engine::ReplaceFile file(target);
        const std::string json = record->ToJson();
        file.Write(json.data(), json.size());
        file.Commit();
    } catch (const std::exception& failed) {
        engine::Debug::LogError("AudioSpectumInfoCollect: cannot write " + target.string() + ": " + failed.what());
    }
}

const engine::FieldTable<AudioSpectumInfoCollect>& AudioSpectumInfoCollect::Fields() {
    using T = AudioSpectumInfoCollect;
    static const auto table = engine::FieldTable<T>()
                                  .Reference("AudioMonitor", &T::AudioMonitor)
                                  .Value("AudioFilePath", &T::AudioFilePath)
                                  .Value("TargetString", &T::TargetString)
                                  .ReferenceList("AllTargetAudioSources", &T::AllTargetAudioSources);
    return table;
}
