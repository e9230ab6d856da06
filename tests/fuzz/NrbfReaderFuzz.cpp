// Any bytes, read as each dictionary kind: the reader either refuses them with NrbfException or
// gives entries that the writer writes and the reader reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzScratch.h"
#include "core/data/ABundleInfoVO.h"
#include "core/data/FileVersionVo.h"
#include "core/data/ZipVersionVo.h"
#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace {

void ReadAs(std::string_view bytes, const engine::NrbfClass* valueClass) {
    engine::NrbfEntries entries;
    try {
        entries = engine::NrbfReader::ReadDictionary(bytes, valueClass);
    } catch (const engine::NrbfException&) {
        return;
    }
    const std::string written =
        engine::NrbfWriter::WriteDictionary(entries, valueClass, "Fuzz, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    if (engine::NrbfReader::ReadDictionary(written, valueClass) != entries) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAs(bytes, nullptr);
    ReadAs(bytes, &Qolibs::FileVersionVo::NrbfShape());
    ReadAs(bytes, &Qolibs::ZipVersionVo::NrbfShape());
    ReadAs(bytes, &Qolibs::ABundleInfoVO::NrbfShape());
    try {
        engine::NrbfReader::DictionaryValueType(bytes);
    } catch (const engine::NrbfException&) {
    }
    return 0;
}
