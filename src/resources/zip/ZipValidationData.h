#pragma once
// The files of one package between the unzip and the validation stage, and the validated files
// afterwards. One thread fills a record; it is handed on only once that thread is done with it.
#include <cstdint>
#include <map>
#include <string>

#include "core/data/FileVersionVo.h"

namespace Qolibs {

struct ZipValidationData {
    // Path below the content root ("/" separated, no leading "/") -> the file's list record.
    std::map<std::string, FileVersionVo> filesToValidate;
    std::int64_t zipSize = 0;  // size in bytes of the package the files came from
    std::string zipName;       // the package, whose staging folder holds the files until they pass
};

}  // namespace Qolibs
