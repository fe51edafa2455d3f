// What one household check works out from the record in work, the settings
// and the tables, which stay as they are while it runs: the reference
// dates, the persons' ages, the household items read as numbers and the
// codes of the code table. The check builds it at its start and hands it to
// every stage; it ends with the check, so no check sees what an earlier one
// worked out. Only the numbers of the other households outlast a check:
// they belong to the check session (CheckSession.h), which lends them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"

namespace ostrand {

// An age as tz_GetAge gives it: whether the call answered true, and the
// whole years when it is determined.
struct Age {
    bool answered = false;
    std::optional<int32_t> years;
};

// The numbers A21, B44 and E44 of one other household of the store file.
struct OtherHouseholdNumbers {
    double a21, b44, e44;
};

class HouseholdCheckInput {
  public:
    // Takes the codes of the code table now; the rest is worked out when a
    // stage first asks for it.
    HouseholdCheckInput();
    HouseholdCheckInput(const HouseholdCheckInput&) = delete;
    HouseholdCheckInput& operator=(const HouseholdCheckInput&) = delete;

    // The reference date R (era form GYYMMDD: the survey's era and year, the
    // month of VAL_USED_YEAR, day 30) and R' a month earlier. Forming R'
    // raises TypeMismatch when the month is no number.
    const std::string& referenceDate();
    const std::string& previousMonthReference();

    // The age of a person at a reference date, born in the month D05 (day 01
    // added unless `monthOnly`). An answered age is kept with the LastRtn
    // tz_GetAge left, which is set again whenever the age is asked again; an
    // age not answered may have been reported as a failure, and asked again
    // it is worked out (and reported) again.
    Age ageAt(int32_t person, const std::string& reference, bool monthOnly = false);

    // An item of the household part read as a number, each item once.
    NumberReading partReading(rec::Field field);

    // True when `text`, compared unchanged, is a code of `codeKind` in the
    // code table as it was when the check began.
    bool isCode(std::string_view codeKind, std::string_view text) const;

    // The numbers of the households that OtherSetaiList is taken from, by
    // position (OtherHouseholdList::positionOf).
    const std::vector<OtherHouseholdNumbers>& otherNumbers() const;

  private:
    struct KnownAge {
        Age age;
        int32_t lastRtn = 0;
    };
    // The persons' ages at one reference date.
    struct AgesAt {
        std::string reference;
        bool monthOnly = false;
        std::array<std::optional<KnownAge>, rec::household::kPersons> persons{};
    };
    struct KnownReading {
        uint8_t width = 0;  // 0: not read
        NumberReading reading;
    };

    std::vector<std::pair<std::string_view, std::string_view>> codes_;
    std::optional<std::string> referenceDate_;
    std::optional<std::string> previousMonthReference_;
    std::vector<AgesAt> ages_;
    std::array<KnownReading, rec::household::kPartSize> readings_{};
};

}  // namespace ostrand
