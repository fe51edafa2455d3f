// Date texts: a western date with dashes or slashes, an era date in the four
// forms of the built-in eras.
#include "Brn_Date.h"
#include "DateRules.h"
#include "DateTexts.h"
#include "RecordFields.h"

using namespace brn_date;

// Reads the number slots and writes only the text slot, so the same record can be formatted again
// in the other form.
TZ_EXPORT int32_t BND_YearForm(int32_t form, char* western) {
    if (western == nullptr) return -1;
    DateFields date{};
    if (const int32_t status = readWesternDate(western, &date); status != 0) {
        // A text too long for its slot stays -1; a slot that is not numeric (-7) becomes -2.
        return status == -1 ? -1 : -2;
    }
    // The month check goes first because validDay uses the month as an index into its month
    // lengths.
    if (!validMonth(date.month) || !validDay(date.year, date.month, date.day)) return -1;
    if (form != 1 && form != 2) return -1;
    const char separator = form == 1 ? '-' : '/';
    formatInto(western, WesternDateRecord::Text, "%04.f%c%02.f%c%02.f", date.year, separator,
               date.month, separator, date.day);
    return 0;
}

TZ_EXPORT int32_t BND_EraForm(int32_t form, int32_t /*unused1*/, int32_t /*unused2*/, char* era) {
    if (era == nullptr) return -1;
    DateFields date{};
    if (const int32_t status = readEraDate(era, &date); status != 0) {
        return status == -1 ? -1 : -2;
    }
    const auto builtIn = builtInEra(era);
    if (!builtIn) return -1;
    const double year = date.year + builtIn->baseYear;
    const double number = dateNumber(year, date.month, date.day);
    // Both ends are inclusive: era 4 year 1 month 1 day 7 gives 19890107, one short of the first
    // day 19890108, and is refused.
    if (number < builtIn->firstDay || number > builtIn->lastDay || !validMonth(date.month) ||
        !validDay(year, date.month, date.day)) {
        return -1;
    }
    const int eraYear = static_cast<int>(date.year);
    switch (form) {
        case 1:
            formatInto(era, EraDateRecord::Text,
                       "%s%02d" BND_NEN "%02.f" BND_GATSU "%02.f" BND_NICHI, builtIn->name, eraYear,
                       date.month, date.day);
            return 0;
        case 2:
            formatInto(era, EraDateRecord::Text, "%s%02d.%02.f.%02.f", builtIn->mark, eraYear,
                       date.month, date.day);
            return 0;
        case 3:
            formatInto(era, EraDateRecord::Text, "%s%02d" BND_NEN "%02.f" BND_GATSU, builtIn->name,
                       eraYear, date.month);
            return 0;
        case 4: {
            // The fiscal year starts in April.
            const int fiscalYear = date.month < 4 ? eraYear - 1 : eraYear;
            // Era 4 year 17 month 3 prints fiscal year 16. In era year 1, January to March print
            // 00, not the last year of the era before.
            formatInto(era, EraDateRecord::Text,
                       "%s%02d" BND_NENDO " %02d" BND_NEN "%02.f" BND_GATSU, builtIn->name,
                       fiscalYear, eraYear, date.month);
            return 0;
        }
        // An unknown form is noticed only after the date has passed, so a date that is not numeric
        // gives -2 whatever the form.
        default:
            return -1;
    }
}
