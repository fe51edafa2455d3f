/*
 * Finds the last person entered on a household line and writes the two person counts that follow
 * from it back into the line.
 */
#include "entry/HouseholdPersons.h"

#include "SurveyRecords.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::entry {

namespace {
namespace hh = rec::household;
using rec::inLine;
}  // namespace

// Only the part from kD02 on counts; anything in front of it does not make a person.
bool personHoldsData(std::string_view person) {
    return !blankTrimmed(person.substr(hh::kD02.offset)).empty();
}

void Set_D00_A17(std::string& line) {
    // Searching from the end makes the last filled place the count, gaps included: with places 1
    // and 3 filled, kD00 becomes "03" and kA17 "03", or "02" when kA06 is "1". Without any filled
    // place both fields stay as they are.
    for (int place = hh::kPersons - 1; place >= 0; --place) {
        const rec::Field person = inLine(hh::personField(place, {0, 0}));
        if (!personHoldsData(std::string_view(line).substr(person.offset, hh::kPersonSize)))
            continue;
        const bool deemed = rec::fieldAt(line, inLine(hh::kA06)) == "1";
        const auto put = [&line](rec::Field field, int count) {
            rec::putField(line.data(), line.size(), inLine(field),
                          tz_SetZero(std::to_string(count), 2));
        };
        put(hh::kD00, place + 1);
        put(hh::kA17, deemed ? place : place + 1);
        return;
    }
}

}  // namespace ostrand::entry
