/*
 * Runs a file through DES in either direction. The arguments are sorted into options and two
 * paths, the key is chosen by name, and the input is read whole, converted in memory and then
 * written, so a failed conversion leaves OUT untouched.
 */
#include "CipherCommand.h"

#include <filesystem>

#include "UsageError.h"
#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/crypto/EncryptUtil.h"
#include "core/config/Settings.h"

namespace qocontent {

int CipherCommand(bool encrypt, const std::vector<std::string>& args) {
    std::string key, settings;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option given as the last argument has no value and falls through to the
        // unknown-option error.
        if ((args[i] == "--key" || args[i] == "--settings") && i + 1 < args.size()) {
            (args[i] == "--key" ? key : settings) = args[i + 1];
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError("unknown option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (key != "common" && key != "protocol") throw UsageError("--key common|protocol is required");
    if (files.size() != 2) throw UsageError("IN and OUT are required");
    // Loaded before the key is fetched below, because both keys derive from the settings' seeds.
    if (!settings.empty()) Qolibs::Settings::Instance().LoadFile(settings);
    if (!std::filesystem::is_regular_file(files[0])) throw UsageError("cannot read " + files[0]);

    const std::string& cipherKey = key == "common" ? Qolibs::AssetSetting::CommonKey() : Qolibs::AssetSetting::ProtocolKey();
    const std::string in = Qolibs::BinaryUtil::FileToByte(files[0]);
    const std::string out = encrypt ? Qolibs::EncryptUtil::EncryptBytes(in, cipherKey)
                                    : Qolibs::EncryptUtil::DecryptBytes(in, cipherKey);
    Qolibs::BinaryUtil::ByteToFile(out, files[1]);
    return 0;
}

}  // namespace qocontent
