#pragma once

namespace Qolibs {

// Qolibs.SDKManager (with the desktop speech client XunFeiSdk, TtsVoice and the cloud storage
// wrapper Qolibs.CloudStorageMgr), Qolibs.WebUtil, Qolibs.WebInterfaceUtil and
// Qolibs.HttpRequest, and the sound conversions Qolibs.WavUtility and Qolibs.WavAudioInit, for
// the scripts; idempotent.
void RegisterPlatformLua();
void RegisterSpeechLua();
void RegisterWavLua();
void RegisterCloudLua();
void RegisterWebLua();

}  // namespace Qolibs
