// Names of submission files: "TZ_" + era tag + "_" + prefecture number (2) +
// insurer number (3) + "_HS.txt", "_SE.txt" or "_KI.txt", the era tag being
// [VAL]VAL_NENGO_NAME followed by [VAL]VAL_NENDO. Shared by the data store
// library and the screens that name or look for these files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace tzlh {

// With a one-character era name and a two-digit era year the name is 19
// bytes long; the prefecture's scans accept only names of that length.
inline constexpr std::size_t kNohinFileNameLength = 19;
inline constexpr std::string_view kNohinPrefix = "TZ_";
inline constexpr std::string_view kNohinExtension = ".txt";

inline std::string nohinFileName(std::string_view eraTag, std::string_view prefectureNo,
                                 std::string_view insurerNo, int formKind) {
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr) return {};
    std::string name(kNohinPrefix);
    name.append(eraTag).append("_").append(prefectureNo).append(insurerNo);
    name.append(kind->suffix).append(kNohinExtension);
    return name;
}

// The wildcard pattern of the submission files of one prefecture and form
// kind ("TZ_R05_13*_SE.txt"); an empty prefecture number matches every one.
inline std::string nohinFilePattern(std::string_view eraTag, std::string_view prefectureNo,
                                    int formKind) {
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr) return {};
    std::string pattern(kNohinPrefix);
    pattern.append(eraTag).append("_").append(prefectureNo).append("*");
    pattern.append(kind->suffix).append(kNohinExtension);
    return pattern;
}

// The insurer key (prefecture and insurer number, 5 bytes) of a submission
// file name of the standard length; empty for any other name.
inline std::string_view nohinFileKey(std::string_view name) {
    if (name.size() != kNohinFileNameLength) return {};
    return name.substr(kNohinFileNameLength - kNohinExtension.size() - 3 - 5, 5);
}

}  // namespace tzlh
