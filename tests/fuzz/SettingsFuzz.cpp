// Any file as the settings file: it either loads or is refused with SettingsException, which then
// leaves every setting as it was; a loaded file leaves each value in the form its key demands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "core/config/Settings.h"
#include "core/errors/SettingsException.h"

namespace {

using qo_fuzz::Check;

// A few settings with a checked form, as one comparable text.
std::string Snapshot(const Qolibs::Settings& settings) {
    return settings.CommonKeySeed() + "|" + settings.ProtocolKeySeed() + "|" + settings.DesIV() + "|" +
           std::to_string(settings.LogXorByte()) + "|" + std::to_string(settings.WpeKeyStartNum()) + "|" +
           std::to_string(settings.WpeKeyEndNum()) + "|" + std::to_string(settings.WpeKeyStep()) + "|" +
           settings.DefaultLanguage() + "|" + settings.ReportHost("inner") + "|" +
           std::to_string(settings.ReportGameId());
}

bool EightLowerLetters(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    Qolibs::Settings& settings = Qolibs::Settings::Instance();
    settings.Reset();
    const auto path = qo_fuzz::ScratchRoot() / "settings.toml";
    qo_fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string before = Snapshot(settings);
    try {
        settings.LoadFile(path.string());
    } catch (const Qolibs::SettingsException&) {
        Check(Snapshot(settings) == before);
        return 0;
    }
    Check(EightLowerLetters(settings.CommonKeySeed()) && EightLowerLetters(settings.ProtocolKeySeed()));
    Check(settings.DesIV().size() == 8);
    Snapshot(settings);
    return 0;
}
