// The configured prefecture and insurer numbers. They are compared with
// record fields of exactly 2 and 3 bytes, so a value of another length is a
// configuration fault, never a prefix to match.
#pragma once

#include <cstdint>
#include <string>

#include "LibSettings.h"
#include "Status.h"

namespace tzlh {

inline int32_t exactValue(const LibSettings& s, std::string_view key, std::size_t width,
                          std::string& out) {
    if (s.value("VAL", key, width, out) != kOk || out.size() != width) return kConfig;
    return kOk;
}

// [VAL]VAL_TODOUFUKEN_NO, 2 bytes; else -6.
inline int32_t prefectureNumber(const LibSettings& s, std::string& out) {
    return exactValue(s, "VAL_TODOUFUKEN_NO", 2, out);
}

// [VAL]VAL_HOKENSYA_NO, 3 bytes; else -6.
inline int32_t insurerNumber(const LibSettings& s, std::string& out) {
    return exactValue(s, "VAL_HOKENSYA_NO", 3, out);
}

// The own insurer's key: prefecture number + insurer number; else -6.
inline int32_t insurerKey(const LibSettings& s, std::string& out) {
    std::string prefecture, insurer;
    if (prefectureNumber(s, prefecture) != kOk || insurerNumber(s, insurer) != kOk) return kConfig;
    out = prefecture + insurer;
    return kOk;
}

}  // namespace tzlh
