#pragma once
// The authoring scene's holder for collecting voice spectra: its monitor, the folder of voice
// clips (AudioFilePath, written with "\" as the editor does, read with "/" below the working
// folder) and the text a clip's file name must hold (TargetString, "" for all). Collect loads
// every matching ".wav" clip below that folder, in path order, onto a child object with a source
// (AllTargetAudioSources), plays them one after another through the monitor, and writes each
// finished record (AudioPath the clip's project path) into the spectrum folder under its file
// name (AllEvents keeps them). A scene component; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "story/lipsync/AudioMonitor.h"

class AudioSpectumInfoCollect final : public engine::MonoBehaviour {
public:
    engine::Weak<::AudioMonitor> AudioMonitor;
    std::string AudioFilePath = "Assets\\arts\\audio\\cv";
    std::string TargetString;
    std::vector<engine::Weak<engine::GameObject>> AllTargetAudioSources;
    std::vector<std::shared_ptr<EAudioDetail>> AllEvents;

    // The voice folder as a path below the working folder.
    std::string AudioFolder() const;
    // Starts the collection; false (logged) without a monitor. Clips that do not read are logged
    // and left out.
    bool Collect();
    // Every clip of the current collection has been written.
    bool finished() const { return mNext >= AllTargetAudioSources.size(); }

    static const engine::FieldTable<AudioSpectumInfoCollect>& Fields();

private:
    void PlayNext();
    void Store(const std::shared_ptr<EAudioDetail>& record, const std::string& projectPath);

    std::vector<std::string> mProjectPaths;  // per entry of AllTargetAudioSources
    std::size_t mNext = 0;
};
