#pragma once
// Every file the packages deliver, by its path below the content folder; read-only while a run
// is in progress.
#include <map>
#include <memory>
#include <string>

#include "core/data/FileVersionVo.h"

namespace Qolibs {

using ZipFileList = std::map<std::string, FileVersionVo>;
using SharedZipFileList = std::shared_ptr<const ZipFileList>;

}  // namespace Qolibs
