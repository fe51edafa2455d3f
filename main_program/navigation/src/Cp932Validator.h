// Refuses text that code page 932 cannot hold, typed or pasted, so that
// everything an entry field gives the program can be stored as it is.
#pragma once

#include <QValidator>

namespace ostrand::nav {

class Cp932Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace ostrand::nav
