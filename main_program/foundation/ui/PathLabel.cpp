#include "ui/PathLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <vector>

namespace ostrand::ui {
namespace {

bool endsAPiece(QChar c) { return c == u'/' || c.isSpace(); }

// The pieces a line may break after: each runs up to and with a folder
// separator or a blank.
QStringList piecesOf(const QString& paragraph) {
    QStringList pieces;
    QString piece;
    for (const QChar c : paragraph) {
        piece += c;
        if (endsAPiece(c)) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

// The longest start of `text` no wider than `width`, at least one
// character, never half a surrogate pair.
qsizetype fittingStart(const QString& text, const QFontMetrics& metrics, int width) {
    qsizetype n = text.size();
    while (n > 1 && metrics.horizontalAdvance(text.left(n)) > width) --n;
    if (n > 1 && n < text.size() && text[n - 1].isHighSurrogate()) --n;
    return n;
}

// `paragraph` over lines no wider than `width`: broken after a separator
// or blank where the next piece would not fit, inside a piece that is
// wider than a whole line where the line is full.
QStringList wrapped(const QString& paragraph, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& piece : piecesOf(paragraph)) {
        // A piece wider than a whole line goes on where the line stands.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width &&
            metrics.horizontalAdvance(piece) <= width) {
            lines << line;
            line.clear();
        }
        line += piece;
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            const qsizetype n = fittingStart(line, metrics, width);
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// `text` in one line of `width`, its middle left out for an ellipsis: the
// last name of the path (a file's, or a folder's before a closing
// separator) stays whole where it fits, and the start takes the room left.
QString shortenedInTheMiddle(const QString& text, const QFontMetrics& metrics, int width) {
    const qsizetype cut = text.size() < 2 ? -1 : text.lastIndexOf(u'/', text.size() - 2);
    const QString tail = QChar(0x2026) + text.mid(cut);
    if (cut <= 0 || metrics.horizontalAdvance(tail) > width)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    qsizetype n = cut;
    while (n > 0 && metrics.horizontalAdvance(text.left(n) + tail) > width) --n;
    if (n > 0 && text[n - 1].isHighSurrogate()) --n;
    return text.left(n) + tail;
}

struct Fit {
    QStringList lines;
    bool shortened = false;
};

// The paragraphs of `text` in at most `rows` lines of `width`. Where they
// need more, the paragraph needing most gives up a line first; one that
// gets fewer than it needs keeps its first lines whole and its last line
// holds the rest shortened in the middle.
Fit fitted(const QString& text, const QFontMetrics& metrics, int width, int rows) {
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
    std::vector<QStringList> paragraphs;
    std::vector<qsizetype> room;
    qsizetype needed = 0;
    for (const QString& p : text.split(kLineEnd)) {
        paragraphs.push_back(wrapped(p, metrics, width));
        room.push_back(paragraphs.back().size());
        needed += room.back();
    }
    while (needed > rows) {
        const auto widest = std::max_element(room.begin(), room.end());
        if (*widest <= 1) break;
        --*widest;
        --needed;
    }
    Fit fit;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const QStringList& lines = paragraphs[i];
        if (room[i] >= lines.size()) {
            fit.lines << lines;
            continue;
        }
        fit.lines << lines.first(room[i] - 1);
        fit.lines << shortenedInTheMiddle(lines.sliced(room[i] - 1).join(QString()), metrics,
                                          width);
        fit.shortened = true;
    }
    // More paragraphs than lines: the last one shown says that more follow.
    if (fit.lines.size() > rows) {
        fit.lines.resize(std::max(rows, 1));
        fit.lines.back() =
            metrics.elidedText(fit.lines.back() + QChar(0x2026), Qt::ElideRight, width);
        fit.shortened = true;
    }
    return fit;
}

}  // namespace

PathLabel::PathLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { follow(); }

const QStringList& PathLabel::shownLines() const {
    follow();
    return shown_;
}

bool PathLabel::shortened() const {
    follow();
    return shortened_;
}

QRect PathLabel::textBox() const {
    QRect box = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    // As QLabel does: a framed label keeps half an "x" from its frame.
    const int inset = indent() >= 0      ? indent()
                      : frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 - margin()
                                         : 0;
    if (inset > 0) {
        box.adjust(inset, 0, -inset, 0);
        if (alignment() & Qt::AlignTop) box.setTop(box.top() + inset);
        if (alignment() & Qt::AlignBottom) box.setBottom(box.bottom() - inset);
    }
    return box;
}

void PathLabel::follow() const {
    Fitted now{text(), textBox(), font()};
    if (fittedFor_ == now) return;
    const QFontMetrics metrics = fontMetrics();
    const int rows =
        std::max(1, (now.box.height() - metrics.height()) / std::max(1, metrics.lineSpacing()) + 1);
    Fit fit = fitted(now.text, metrics, std::max(1, now.box.width()), rows);
    shown_ = std::move(fit.lines);
    shortened_ = fit.shortened;
    // No path label is made const, so the description can be kept with the
    // fit even when a const look asked for it.
    const_cast<PathLabel*>(this)->setAccessibleDescription(shortened_ ? now.text : QString());
    fittedFor_ = std::move(now);
}

bool PathLabel::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && shortened()) {
        const QString tip = toolTip().isEmpty() ? text() : toolTip() + u'\n' + text();
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(e);
}

void PathLabel::paintEvent(QPaintEvent*) {
    follow();
    QPainter painter(this);
    drawFrame(&painter);
    const QFontMetrics metrics = fontMetrics();
    const QRect box = textBox();
    const int block =
        static_cast<int>(shown_.size() - 1) * metrics.lineSpacing() + metrics.height();
    int top = box.top();
    if (alignment() & Qt::AlignBottom)
        top = box.bottom() + 1 - block;
    else if (!(alignment() & Qt::AlignTop))
        top = box.top() + (box.height() - block) / 2;
    const int across = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& line : shown_) {
        style()->drawItemText(&painter, QRect(box.left(), top, box.width(), metrics.height()),
                              across | Qt::AlignVCenter, palette(), isEnabled(), line,
                              foregroundRole());
        top += metrics.lineSpacing();
    }
}

void PathLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    follow();
}

void PathLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
        e->type() == QEvent::ContentsRectChange)
        follow();
}

}  // namespace ostrand::ui
