/*
 * Converts between code page 932 and QString by way of UTF-8, strictly in both directions: one bad
 * character fails the whole text. fromCp932 and firstUnencodable fall back on going character by
 * character, the one to save what can be shown, the other to find the culprit that takeCp932 names
 * in its box.
 */
#include "ui/QtText.h"

#include <QList>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "platform/Cp932.h"

namespace ostrand::ui {

std::optional<QString> decodeCp932(std::string_view cp932) {
    const std::optional<std::string> utf8 = platform::cp932ToUtf8(cp932);
    if (!utf8) return std::nullopt;
    return QString::fromStdString(*utf8);
}

QString fromCp932(std::string_view cp932) {
    if (std::optional<QString> whole = decodeCp932(cp932)) return *whole;
    // Character by character, so that a byte that is no character (a field
    // cut inside a double-byte character, say) loses itself only.
    QString out;
    for (std::size_t i = 0; i < cp932.size();) {
        std::size_t n =
            platform::isLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2
                                                                                               : 1;
        std::optional<QString> ch = decodeCp932(cp932.substr(i, n));
        // Shrinks the step as well as the piece: for the bytes 82 41, which are no valid pair, 82
        // alone becomes U+FFFD and the next round still reads 41 as "A".
        if (!ch && n == 2) ch = decodeCp932(cp932.substr(i, n = 1));
        out += ch ? *ch : QString(QChar::ReplacementCharacter);
        i += n;
    }
    return out;
}

std::optional<std::string> toCp932(const QString& text) {
    return platform::utf8ToCp932(text.toStdString());
}

QString firstUnencodable(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested and returned whole, so that takeCp932 gets one code point
        // from it.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (!toCp932(ch)) return ch;
        i += n;
    }
    return {};
}

bool takeCp932(const QString& text, const QString& item, std::string& out) {
    if (const std::optional<std::string> bytes = toCp932(text)) {
        // `out` is written only here; a refused text leaves it as it was.
        out = *bytes;
        return true;
    }
    // The character itself cannot go into the message: its code point does.
    const QString code = QString::number(firstUnencodable(text).toUcs4().value(0), 16)
                             .toUpper()
                             .rightJustified(4, u'0');
    // Both places are filled by one arg call, so a "%2" inside the item name is not taken for the
    // code's place.
    const QString message = QStringLiteral(
                                "%1に使えない文字（U+%2）が含まれています。\r"
                                "シフトJISで表せる文字に直してください。")
                                .arg(item, code);
    msgbox::show(state().PG_NAME, toCp932(message).value_or(std::string()),
                 msgbox::Exclamation | msgbox::Ok);
    return false;
}

}  // namespace ostrand::ui
