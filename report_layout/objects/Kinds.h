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
std::unique_ptr<ReportObject> makeText();
std::unique_ptr<ReportObject> makeNumber();
std::unique_ptr<ReportObject> makeDocument();
std::unique_ptr<ReportObject> makeImage();
std::unique_ptr<ReportObject> makeBarcode();

}  // namespace report_layout::objects
