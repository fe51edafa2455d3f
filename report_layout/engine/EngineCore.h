// The engine over a given object library: the shared library passes the one
// it loads from its folder, a program that links the object library's code
// in passes that one.
#pragma once

#include <memory>

#include "report_layout/Report.h"

namespace report_layout {

std::unique_ptr<Engine> makeEngineWith(const ObjectLibrary* library);

}  // namespace report_layout
