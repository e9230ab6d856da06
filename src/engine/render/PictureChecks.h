#pragma once
// Checks of picture bytes from outside that run before the decoder sees them, for what the decoder
// itself believes unchecked. Stateless; any thread.
#include <string_view>

namespace engine::PictureChecks {

// False when a PNG chunk before "IEND" declares more bytes than follow it: the decoder grows its
// buffer to a chunk's declared length before reading it, up to 2 GiB. True for what is no PNG.
bool PngChunksFit(std::string_view bytes);
// False when a JPEG's Huffman table (DHT) declares more than 256 codes: the decoder writes one
// entry a code into tables of 256 without counting. The segments are walked as the decoder walks
// them, scans included. True for what is no JPEG.
bool JpegTablesFit(std::string_view bytes);

}  // namespace engine::PictureChecks
