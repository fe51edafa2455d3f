// A window showing what the grid draws: two heading rows with joined cells,
// several kinds of cell, the screens' colours and a row of sums.
// grid_demo [--screenshot <png>] saves a picture of itself and ends.
#include "grid/GridControl.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

using namespace grid;

namespace {

// One sample row. The group is an index into the combo list that fill sets up, from 0 for its
// blank entry to 4 for "D 特定".
struct Insurer {
    const char* number;
    const char* name;
    int group;
    int forms;
    int errors;
};

// Array order gives the grid rows, the first entry landing in row 1. fill also colours cells in
// rows 2, 4, 5 and 6 by fixed number, so reordering the entries moves those marks to other
// insurers.
const Insurer kInsurers[] = {
    {"101", "札幌市", 0, 12, 0},
    {"102", "函館市", 1, 8, 2},
    {"103", "小樽市", 0, 0, 0},
    {"305", "北海道医師国民健康保険組合", 2, 1234, 5},
    {"106", "表町（ソ―テスト）", 4, 3, 1},
    {"107", "ｶﾅ町", 3, 44, 0},
};

void fill(GridControl& g) {
    const int rows = static_cast<int>(std::size(kInsurers));
    g.setReDraw(false);
    g.setMaxCols(9);
    // One row more than there are insurers, for the sums: with six insurers they stand in row 7.
    g.setMaxRows(rows + 1);
    g.setHeadingRowCount(2);
    const char* top[] = {"", "保険者番号", "保険者名", "群別", "保険者票",
                         "", "世帯票",     "",         "削除"};
    for (int col = 1; col <= 9; ++col) {
        g.setText(col, 0, QString::fromUtf8(top[col - 1]));
        g.setText(col, kHeading + 1, QString());
    }
    g.setText(5, kHeading + 1, QStringLiteral("受付枚数"));
    g.setText(6, kHeading + 1, QStringLiteral("ｴﾗｰ枚数"));
    g.setText(7, kHeading + 1, QStringLiteral("受付枚数"));
    g.setText(8, kHeading + 1, QStringLiteral("ｴﾗｰ枚数"));
    g.setText(0, 0, QStringLiteral("No."));
    // These columns have a single heading, joined over both heading rows. Columns 5 and 6, and 7
    // and 8, are joined across the top row instead and keep their own texts below.
    for (int col : {0, 1, 2, 3, 4, 9}) g.addSpan({col, 0, col, kHeading + 1});
    g.addSpan({5, 0, 6, 0});
    g.addSpan({7, 0, 8, 0});
    g.setText(0, rows + 1, QStringLiteral("計"));

    const int widths[] = {36, 24, 70, 190, 70, 70, 70, 70, 70, 44};
    for (int col = 0; col <= 9; ++col) g.setColumnWidth(col, widths[col]);
    g.setRowHeight(0, 22);
    g.setRowHeight(kHeading + 1, 22);

    // The counts reach into the sum row, while the combo and button ranges stop at the last
    // insurer.
    const CellRange counts{5, 1, 8, rows + 1};
    g.setNumberCell(counts, {0, 99999999, 0, true});
    g.setHAlign(counts, HAlign::Right);
    g.setComboCell({4, 1, 4, rows}, {{"", "A 一般", "B 組合", "C 退職", "D 特定"}, false, 1, true});
    g.setHAlign({2, 1, 2, rows + 1}, HAlign::Center);
    g.setButtonCell({9, 1, 9, rows}, QStringLiteral("削"), 13160660);
    for (int r = 0; r < rows; ++r) {
        const Insurer& in = kInsurers[r];
        const int row = r + 1;
        g.setText(2, row, QString::fromUtf8(in.number));
        g.setText(3, row, QString::fromUtf8(in.name));
        g.setComboIndex(4, row, in.group);
        g.setText(5, row, QString::number(in.forms));
        g.setText(6, row, QString::number(in.errors));
        g.setText(7, row, QString::number(in.forms * 3));
        g.setText(8, row, QString::number(in.errors));
        if (in.forms == 0) g.setBackColor(CellRange::cell(1, row), 255);
        if (in.errors > 0) g.setForeColor({6, row, 6, row}, 255);
    }
    // %1 stands twice and takes the column name, %2 and %3 the first and last insurer row, so
    // column 5 adds rows 1 to 6: 12 + 8 + 0 + 1234 + 3 + 44 = 1301.
    for (int col = 5; col <= 8; ++col)
        g.setFormula(
            col, rows + 1,
            QStringLiteral("SUM(%1%2:%1%3)").arg(CellSheet::columnName(col)).arg(1).arg(rows));
    g.setText(1, 5, QStringLiteral("!"));
    // Colours are 0x00BBGGRR: 16711680 is 0xFF0000, blue, and the 255 used above is red.
    g.setBackColor(CellRange::cell(1, 5), 16711680);
    g.setForeColor({2, 5, 4, 5}, 16711680);
    g.setBold({2, 5, 4, 5}, true);
    g.setBackColor({2, 2, 9, 2}, 12648384);           // a chosen row
    g.setBackColor(CellRange::cell(7, 4), 8421631);   // error cell
    g.setBackColor(CellRange::cell(8, 4), 8454143);   // warning cell
    g.setBackColor(CellRange::cell(7, 6), 16776960);  // most findings
    g.setBackColor({1, rows + 1, 9, rows + 1}, colors::ButtonFace);
    g.setLocked({1, rows + 1, 9, rows + 1}, true);
    g.setReDraw(true);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    QWidget window;
    window.setWindowTitle(QStringLiteral("保険者一覧"));
    auto* grid = new GridControl(&window);
    grid->setObjectName(QStringLiteral("ssList"));
    grid->setHeadingFont(QFont(QStringLiteral("IPAPGothic"), 9));
    fill(*grid);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    window.resize(760, 280);
    window.show();

    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--screenshot"));
    if (at < 0) return app.exec();
    // The option came last, with no file name after it.
    if (at + 1 >= args.size()) return 2;
    const QString path = args.at(at + 1);
    // Stays 1 when the window is closed before the timer fires, so the exit code tells that no
    // picture was saved.
    int result = 1;
    // Runs inside the app.exec() below, so the locals it captures by reference are still alive.
    // The delay gives the event loop time to show and paint the window first.
    QTimer::singleShot(300, &window, [&] {
        result = window.grab().save(path) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
