// The one translation unit that compiles stb_image; header probing for sizes, and whole decoding
// to tell a downloaded image that decodes from one that does not.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
