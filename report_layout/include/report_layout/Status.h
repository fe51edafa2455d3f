// Result codes of the layout code: 0 for success, negative for failures.
// The values are those the report kit answered; callers compare them.
#pragma once

#include <cstdint>

namespace report_layout {

using Status = std::int32_t;

namespace status {
inline constexpr Status kOk = 0;
inline constexpr Status kShortBlock = -1;  // a property block shorter than it says
inline constexpr Status kNotSupported = -2;
inline constexpr Status kBadPointer = -4;
inline constexpr Status kNoMemory = -5;
inline constexpr Status kNoSuchId = -6;     // property, name or operation unknown
inline constexpr Status kBadArgument = -7;  // wrong type, count or argument
inline constexpr Status kOutOfRange = -8;
inline constexpr Status kBadState = -9;
inline constexpr Status kNotAContainer = -10;
inline constexpr Status kEndOfChunk = -100;
inline constexpr Status kFileIo = -111;
inline constexpr Status kCannotOpen = -112;
inline constexpr Status kExists = -113;
inline constexpr Status kNotFound = -114;
inline constexpr Status kAccessDenied = -115;
inline constexpr Status kWrongDirection = -116;
inline constexpr Status kNewerVersion = -120;
inline constexpr Status kNameNotConvertible = -10003;
inline constexpr Status kNoObjectMemory = -10006;
inline constexpr Status kPaperSizeFixed = -10113;
inline constexpr Status kNotAFrame = -10305;  // also: a kind the object library cannot make
inline constexpr Status kNameNotFound = -10308;
inline constexpr Status kReportTableFull = -10312;
inline constexpr Status kStreamOpen = -19000;
inline constexpr Status kDamaged = -19001;
inline constexpr Status kNoFileName = -19002;
inline constexpr Status kObjectWrite = -19003;
inline constexpr Status kNoTempFile = -19004;
inline constexpr Status kReplaceFailed = -19005;
inline constexpr Status kObjectRead = -19006;
}  // namespace status

}  // namespace report_layout
