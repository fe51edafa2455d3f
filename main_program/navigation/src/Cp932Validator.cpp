/*
 * An edit is refused outright while it contains even one character that code page 932 lacks.
 */
#include "Cp932Validator.h"

#include "ui/QtText.h"

namespace ostrand::nav {

QValidator::State Cp932Validator::validate(QString& input, int&) const {
    return ui::firstUnencodable(input).isEmpty() ? Acceptable : Invalid;
}

}  // namespace ostrand::nav
