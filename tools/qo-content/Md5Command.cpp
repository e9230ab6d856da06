/*
 * Prints digests in argument order and checks each file just before hashing it, so an unreadable
 * one stops the run after the earlier lines are out.
 */
#include "Md5Command.h"

#include <filesystem>
#include <iostream>

#include "UsageError.h"
#include "core/crypto/MD5Util.h"

namespace qocontent {

int Md5Command(const std::vector<std::string>& files) {
    if (files.empty()) throw UsageError("md5 needs at least one FILE");
    for (const std::string& file : files) {
        if (!std::filesystem::is_regular_file(file)) throw UsageError("cannot read " + file);
        std::cout << Qolibs::MD5Util::GetMd5ByFile(file) << "  " << file << '\n';
    }
    return 0;
}

}  // namespace qocontent
