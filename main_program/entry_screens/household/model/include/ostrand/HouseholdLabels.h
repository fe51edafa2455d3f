// The header labels the household screen shows for a record line.
#pragma once

#include <string_view>

#include "entry/FormLabels.h"

namespace ostrand::household {

// The labels of a record line (code page 932) by its header, A01 and A02.
entry::FormLabels householdLabels(std::string_view line);

}  // namespace ostrand::household
