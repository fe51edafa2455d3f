// A layout file from a readable description: the line format of
// LAYOUT_DESCRIPTION.md (paper, title, styles, labels and filled texts,
// boxes, frames with their children, lines, circles, repeats), built
// through the engine's own objects so that the file is what the engine
// writes. The same description always gives the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report_layout/Report.h"

namespace report_layout::tools {

struct DescriptionError {
    int line = 0;  // 1-based line of the description
    std::string message;
};

// Fills `report` (new and empty) from `description`; the first fault stops
// the build and is answered with its line.
std::optional<DescriptionError> buildFromDescription(std::string_view description, Report& report);

}  // namespace report_layout::tools
