// Pictures read from files into packed DIBs: BMP, JPEG and TIFF through Qt's
// image readers. Without Qt every picture answers the format error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report_layout/Status.h"

namespace report_layout::objects {

inline constexpr Status kPictureRefused = -22424;

enum LoadMode : std::uint32_t { kLoadAuto = 0, kLoadBmp = 1, kLoadJpeg = 2, kLoadTiff = 3 };

// Picture `pictureNo` (1-based, TIFF only) of the file at the UTF-8 path:
// kCannotOpen for a file that cannot be read, kPictureRefused for a format
// the image does not take. With kLoadAuto an unrecognised file is read as
// JPEG.
Status decodePicture(const std::string& path, std::uint32_t loadMode, std::uint32_t pictureNo,
                     std::vector<std::uint8_t>& dib);

}  // namespace report_layout::objects
