/*
 * Looks a palette up by its roles and colour, and colours a copy of the base only on the first
 * request.
 */
#include "KeptPalettes.h"

namespace grid {

QPalette KeptPalettes::with(const QPalette& base, std::initializer_list<QPalette::ColorRole> roles,
                            const QColor& colour) {
    if (base.cacheKey() != m_baseKey) {
        m_kept.clear();
        m_baseKey = base.cacheKey();
    }
    std::uint64_t roleBits = 0;
    for (const QPalette::ColorRole role : roles) roleBits |= std::uint64_t{1} << role;
    auto [kept, made] = m_kept.try_emplace({roleBits, colour.rgba()}, base);
    if (made)
        for (const QPalette::ColorRole role : roles) kept->second.setColor(role, colour);
    QPalette palette = kept->second;
    // Set on the copy, since calls with bases in different groups may share the kept palette.
    palette.setCurrentColorGroup(base.currentColorGroup());
    return palette;
}

}  // namespace grid
