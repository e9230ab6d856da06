#pragma once
// The stage factory of a real run: unzip and validation tasks over the run's staging folders and
// its sub-zip file list.
#include "resources/zip/ZipFileList.h"
#include "resources/zip/ZipStageFactory.h"
#include "resources/zip/ZipStaging.h"

namespace Qolibs {

ZipStageFactory MakeZipStages(ZipStaging staging, SharedZipFileList subZipFileList);

}  // namespace Qolibs
