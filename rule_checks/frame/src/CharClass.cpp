// The character-class check of a check body.
#include "CheckFrame.h"

namespace checkframe {

int32_t CharChk(int32_t flags, const char* text, int32_t length) {
    struct CharClass {
        int32_t bit;
        bool (*holds)(unsigned char);
    };
    static constexpr CharClass kClasses[] = {
        {0x001, [](unsigned char c) { return c <= 0x1F || c == 0x7F; }},
        {0x002, [](unsigned char c) { return c >= 0x20 && c <= 0x7E; }},
        {0x004, [](unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }},
        {0x008, [](unsigned char c) { return c >= 0x21 && c <= 0x7E; }},
        {0x010,
         [](unsigned char c) {
             return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
                    (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
         }},
        {0x020,
         [](unsigned char c) { return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A); }},
        {0x040, [](unsigned char c) { return c >= 0x41 && c <= 0x5A; }},
        {0x080, [](unsigned char c) { return c >= 0x61 && c <= 0x7A; }},
        {0x100, [](unsigned char c) { return c >= 0x30 && c <= 0x39; }},
        {0x200, [](unsigned char c) { return c >= 0xA1 && c <= 0xDF; }},
    };
    if (flags == 0 || length < 1 || text == nullptr) return -1;
    bool anyChosen = false;
    for (const CharClass& k : kClasses) anyChosen = anyChosen || (flags & k.bit) != 0;
    if (!anyChosen) return -1;
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '-') continue;
        bool accepted = false;
        for (const CharClass& k : kClasses)
            accepted = accepted || ((flags & k.bit) != 0 && k.holds(c));
        if (!accepted) return -2;
    }
    return 0;
}

}  // namespace checkframe
