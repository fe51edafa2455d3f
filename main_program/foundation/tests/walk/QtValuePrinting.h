// How GoogleTest prints the Qt values that screen tests compare: a QString
// as its text, places and sizes as their numbers, not as their bytes.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QPoint& point, std::ostream* os) {
    *os << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << "x" << size.height();
}
inline void PrintTo(const QRect& rect, std::ostream* os) {
    PrintTo(rect.size(), os);
    *os << " at ";
    PrintTo(rect.topLeft(), os);
}
