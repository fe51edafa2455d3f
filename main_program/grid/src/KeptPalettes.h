// The palettes the grid hands to the style: one kept for each colour of a
// cell, a button or an editor. The style caches what it draws under the
// palette's key, and Qt keeps a small record of every cache entry it ever
// evicted: a palette made anew at each paint would add to the heap for good.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

namespace grid {

class KeptPalettes {
  public:
    // `base` with `roles` in `colour` in every colour group, in the colour
    // group `base` is in: the same palette, and so the same key, each time
    // for the same base palette, roles and colour.
    QPalette with(const QPalette& base, std::initializer_list<QPalette::ColorRole> roles,
                  const QColor& colour);

  private:
    // The palettes made from one base palette; a new base (the view's
    // palette changed) starts them afresh.
    qint64 m_baseKey = 0;
    std::map<std::pair<std::uint64_t, QRgb>, QPalette> m_kept;
};

}  // namespace grid
