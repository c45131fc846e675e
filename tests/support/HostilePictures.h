#pragma once
// Pictures as a damaged install or a hostile web service would hand them over, and real ones
// at the limit, for a path that allows pictures of `maxSide` pixels a side: the asset
// folder (4096), the web's icons and posters (smaller). The same table goes through every
// path that decodes pictures.

#include <string>
#include <vector>

#include "platform/draw/Texture.h"

namespace test_support {

struct HostilePicture {
  std::string name;
  std::string bytes;
  std::string fileName;  // how the file (or the last part of its address) is named
  bool shows;            // a picture comes of it; otherwise a placeholder or a failed response
  int width = 0;         // the picture's size when it shows
  int height = 0;
  platform::PictureFault fault = platform::PictureFault::None;  // why not, when it does not
};

std::vector<HostilePicture> hostilePictures(int maxSide);

// A grey PNG of the size (8 bits a pixel: cheap to make at 4096 x 4096).
std::string greyPng(int width, int height, unsigned char grey = 90);
// A PNG whose header declares the size and whose image data is a few bytes: the whole
// file is about 70 bytes.
std::string pngDeclaringOnly(int width, int height);
// A JPEG of the size with a gradient.
std::string jpegPicture(int width, int height);
// A small real JPEG whose frame header is rewritten to declare the size: its data covers
// the first rows only.
std::string jpegDeclaring(int width, int height);

}  // namespace test_support
