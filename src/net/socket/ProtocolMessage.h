#pragma once
// One received game-server message, handed by value from the receive thread to the dispatcher.
// The body sits at the start of a pooled buffer that may be longer than the body; the codec reads
// mDataLength bytes of it and gives the buffer back to the decoder's pool once decoded.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/lua/LuaTable.h"

namespace Qolibs {

struct ProtocolMessage {
    std::int32_t mMessageID = 0;
    // No value when the body is empty, and none once the body has been decoded.
    std::optional<std::string> mDataBuffer;
    // The body's length within mDataBuffer.
    std::int32_t mDataLength = 0;
    // Invalid until the dispatcher has decoded the body.
    engine::LuaTable mDecodedLuaTable;
};

}  // namespace Qolibs
