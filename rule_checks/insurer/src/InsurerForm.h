// The insurer form of one check call: item texts and their values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "TzMasterTblInfo.h"

namespace insurer {

struct InsurerForm {
    std::string prefecture;  // H01
    std::string category;    // H03
    double h01 = datachk::kNotSetValue;
    double h02 = datachk::kNotSetValue;
    double h03 = datachk::kNotSetValue;
    // Counts by their item number (index 0 unused; there is no T15).
    std::array<double, 21> k{};
    std::array<double, 17> i{};
    std::array<double, 17> t{};
    double h04 = datachk::kNotSetValue;
    double h05 = datachk::kNotSetValue;
    double h06 = datachk::kNotSetValue;
    double h07 = datachk::kNotSetValue;
};

// The state of the current call (one check at a time).
const InsurerForm& form();

// Resets the state and keeps the body's texts (read up to its terminator).
void unpack(const char* body);

// Read the items of one rule group: 0, or 6 when a text does not fit its
// conversion. A text that is not a number leaves its value not set.
int32_t convertIdentification();
int32_t convertCounts();
int32_t convertAmounts();

// The three rule groups in order: the first non-zero group result, or 5.
int32_t runRules();

}  // namespace insurer
