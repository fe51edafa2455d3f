// The makers of each kind of report object. A new kind is a file with its
// maker and one line in the kind table (ObjectLibraryImpl.cpp).
#pragma once

#include <memory>

#include "report_layout/ReportObject.h"

namespace report_layout::objects {

std::unique_ptr<ReportObject> makeBox();
std::unique_ptr<ReportObject> makeFrame();
std::unique_ptr<ReportObject> makeCircle();
std::unique_ptr<ReportObject> makeLine();

}  // namespace report_layout::objects
