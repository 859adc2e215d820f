// A baseline (sequential, Huffman-coded, 8-bit) JPEG encoder for three-component YCbCr files.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stdio.h>

namespace jpeg {

// Hands the encoder picture row y (0 is the top) as width blue, green, red triplets.
typedef void (*ROWSOURCE)(void *context, uint32_t y, BYTE *bgr);

struct ENCODER;

// Makes an encoder for a picture of 1..65535 pixels each way, with everything it needs allocated, so that
// nothing can fail once a file is being written; null when memory runs out or the size is out of range.
// Quality 1..100 scales the standard quantization tables; below 90 the colour components are stored at
// half resolution each way.
ENCODER *CreateEncoder(uint32_t width, uint32_t height, unsigned quality);

// Writes a complete JFIF file; write errors are left in the stream.
void Encode(ENCODER *encoder, FILE *out, ROWSOURCE source, void *context);

void FreeEncoder(ENCODER *encoder);

} // namespace jpeg
