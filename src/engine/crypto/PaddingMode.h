#pragma once
// Block padding schemes, numbered as the platform numbers them.
namespace engine {

enum class PaddingMode { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

}  // namespace engine
