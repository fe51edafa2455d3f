// How GoogleTest prints the Qt values that screen tests compare: a QString
// as its text, not as its bytes.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
