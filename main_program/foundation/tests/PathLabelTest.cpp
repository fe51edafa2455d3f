#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "ui/PathLabel.h"
#include "ui/ScreenLook.h"

namespace ostrand::ui {
namespace {

const QChar kEllipsis(0x2026);

// A framed label of the screens' font, `rows` lines high and `width`
// pixels wide.
struct Shown {
    Shown(int width, int rows) {
        label.setFont(screenFont(9.75));
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const QFontMetrics m = label.fontMetrics();
        label.resize(width, (rows - 1) * m.lineSpacing() + m.height() + 2 * label.frameWidth());
        label.show();
    }
    // A path of `folders` folders of `each` letters, ending in `file`.
    QString path(int folders, int each, const QString& file) const {
        QString p;
        for (int i = 0; i < folders; ++i) p += u'/' + QString(each, QChar(u'a' + i % 26));
        return p + u'/' + file;
    }
    int widest() const {
        int w = 0;
        for (const QString& line : label.shownLines())
            w = std::max(w, label.fontMetrics().horizontalAdvance(line));
        return w;
    }
    PathLabel label;
};

TEST(PathLabelTest, ShowsPathsWholeWhereTheyFitAndShortenedInTheMiddleWhereNot) {
    const QString file = QStringLiteral("TZ_R05_13_101_SE.txt");
    const QString household = QStringLiteral("【 世　 帯 】 ");
    const QString person = QStringLiteral("【 世帯員 】 ");
    struct Case {
        const char* what;
        int rows;
        int folders, each;  // of the path
        bool twoPaths;      // the path twice, on two lines, behind the captions
        bool folder;        // the path of a folder, ending in a separator
        qsizetype lines;    // shown
        bool shortened;
    };
    const Case cases[] = {
        {"short", 2, 2, 4, false, false, 1, false},
        {"broken at a separator", 2, 6, 8, false, false, 2, false},
        {"a folder wider than a line", 3, 1, 80, false, false, 3, false},
        {"too long for two lines", 2, 12, 14, false, false, 2, true},
        {"too long for one line", 1, 12, 14, false, false, 1, true},
        {"a folder too long for one line", 1, 12, 14, false, true, 1, true},
        {"two paths, a line each", 2, 12, 14, true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown(300, c.rows);
        const QString path = shown.path(c.folders, c.each, c.folder ? QString() : file);
        const QString text =
            c.twoPaths ? household + path + QStringLiteral("\r\n") + person + path : path;
        shown.label.setText(text);
        // What the screen reads back is what it set.
        EXPECT_EQ(shown.label.text(), text);
        const QStringList& lines = shown.label.shownLines();
        ASSERT_EQ(lines.size(), c.lines) << lines.join(u'|').toStdString();
        EXPECT_LE(shown.widest(), shown.label.contentsRect().width());
        EXPECT_EQ(shown.label.shortened(), c.shortened);
        if (!c.shortened) {
            EXPECT_EQ(lines.join(QString()), text);
            for (qsizetype i = 0; i + 1 < lines.size() && c.folders > 1; ++i)
                EXPECT_TRUE(lines[i].endsWith(u'/')) << lines[i].toStdString();
            EXPECT_EQ(shown.label.accessibleDescription(), QString());
            continue;
        }
        // Shortened: the start and the file name stay, the cut is marked, and
        // the whole text is at hand.
        if (c.twoPaths) {
            EXPECT_TRUE(lines[0].startsWith(household + u'/')) << lines[0].toStdString();
            EXPECT_TRUE(lines[1].startsWith(person + u'/')) << lines[1].toStdString();
        } else {
            EXPECT_TRUE(lines[0].startsWith(path.left(4))) << lines[0].toStdString();
        }
        // The last line of each path ends in its last name whole.
        const QString last = c.folder ? QString(c.each, QChar(u'a' + c.folders - 1)) + u'/' : file;
        for (const QString& line : c.twoPaths ? lines : QStringList{lines.back()}) {
            EXPECT_TRUE(line.endsWith(kEllipsis + (u'/' + last))) << line.toStdString();
        }
        EXPECT_EQ(shown.label.accessibleDescription(), text);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(&shown.label)
                        ->text(QAccessible::Name)
                        .contains(text));
    }
}

// The tip the label shows when the pointer rests on it.
QString tipShown(PathLabel& label) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &help);
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    return tip;
}

TEST(PathLabelTest, FollowsItsTextAndSizeAndTellsTheWholePathInItsTip) {
    Shown shown(300, 2);
    shown.label.setToolTip(QStringLiteral("ファイルの場所を表示します"));
    const QString path = shown.path(12, 14, QStringLiteral("a.txt"));
    auto tipShown = [&] { return ui::tipShown(shown.label); };
    shown.label.setText(path);
    EXPECT_TRUE(shown.label.shortened());
    EXPECT_EQ(tipShown(), QStringLiteral("ファイルの場所を表示します\n") + path);

    // Wide enough: whole again, and its tip is its own.
    shown.label.resize(shown.label.fontMetrics().horizontalAdvance(path) + 40,
                       shown.label.height());
    EXPECT_FALSE(shown.label.shortened());
    EXPECT_EQ(shown.label.shownLines(), QStringList{path});
    EXPECT_EQ(shown.label.accessibleDescription(), QString());
    EXPECT_EQ(tipShown(), QStringLiteral("ファイルの場所を表示します"));

    shown.label.clear();
    EXPECT_EQ(shown.label.shownLines(), QStringList{QString()});
}

// A caller that holds the label as a QLabel sets its text past anything of
// the label's own: the tip, the lines and the description follow the text
// all the same, at their next use or once the label is drawn anew.
TEST(PathLabelTest, TipAndDescriptionFollowATextSetThroughQLabel) {
    Shown shown(300, 1);
    const QString ownTip = QStringLiteral("ファイルの場所を表示します");
    shown.label.setToolTip(ownTip);
    QLabel& asQLabel = shown.label;
    const QString path = shown.path(12, 14, QStringLiteral("a.txt"));
    for (const QString& text : {path, QStringLiteral("/short/a.txt"), path, QString()}) {
        SCOPED_TRACE(text.toStdString());
        asQLabel.setText(text);
        const QString whole = text == path ? path : QString();
        EXPECT_EQ(tipShown(shown.label).toStdString(),
                  (whole.isEmpty() ? ownTip : ownTip + u'\n' + whole).toStdString());
        EXPECT_EQ(shown.label.accessibleDescription().toStdString(), whole.toStdString());
        EXPECT_EQ(shown.label.shortened(), !whole.isEmpty());
    }
    asQLabel.setText(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.label.accessibleDescription() == path; }));
}

}  // namespace
}  // namespace ostrand::ui
