#pragma once
// Block cipher modes, numbered as the platform numbers them.
namespace engine {

enum class CipherMode { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };

}  // namespace engine
