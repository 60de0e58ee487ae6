// The curve picture at a window's scale: the 96-dpi picture scaled by whole-pixel blocks, so that
// its points stay points about s pixels wide and neighbouring points stay unjoined.
#pragma once

#include <cstdint>

#include "colour/core/gamma_ramp.h"

// The picture's width and height at dpi: round(kCurvePictureSize * dpi / 96), kCurvePictureSize
// at 96 dpi.
int CurvePictureSizeAt(unsigned dpi);

// The first column (or memory row) of the block that column (or memory row) i of the 96-dpi
// picture becomes in a picture of size pixels: floor(i * size / kCurvePictureSize). Block i is
// [BlockStart(i, size), BlockStart(i + 1, size)).
int BlockStart(int i, int size);

// The bottom-up picture of a ramp, size x size pixels (memory row 0 is the bottom line): every
// pixel of block (column j, memory row r) is pixel (j, r) of DrawCurvePicture's picture. At size
// kCurvePictureSize it is that picture, pixel for pixel.
void DrawScaledCurvePicture(const GammaRamp& ramp, int size, uint32_t* pixels);
