// The one translation unit that compiles stb_image; header probing for sizes, whole decoding to
// tell a downloaded image that decodes from one that does not, and loaded textures' texels.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
