// The header of a top-down 32-bit bitmap, as the window tests read pixels back through it.
#pragma once

#include <windows.h>

namespace bktest {

// width x height pixels, first row on top, one 32-bit value (blue, green, red, unused) each.
inline BITMAPINFO top_down_rgb32(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace bktest
