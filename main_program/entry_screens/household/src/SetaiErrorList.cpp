// The household screen's side of the error list: the shared frame built
// with the household's table and grids, the list shown or hidden, and the
// input area scrolled to the cells the list points at.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "SetaiGridLayout.h"
#include "common/ErrorListFrame.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenLook.h"

namespace ostrand::household {

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The five labels at the top right that make room for the error list.
// The widest text each gets (a date, a ten-digit number); null for a
// caption or a box, whose own size counts.
struct LabelBesideErrList {
    const char* name;
    const char* widestText;
};
constexpr LabelBesideErrList kLabelsBesideErrList[] = {{"lblErrKbn", nullptr},
                                                       {"lblUpdateTitle", nullptr},
                                                       {"lblUpdate", "0000/00/00"},
                                                       {"lblBangoTitle", nullptr},
                                                       {"lblBango", "0000000000"}};
constexpr int kErrListShift = 4050;

// After all findings are marked, the input area scrolls to the end that
// shows the first cell named most often: each grid needs the right end from
// a column on (the key grid 0 stands above the scrolled frame).
void scrollToOverlap(QScrollBar& bar, int grid, int col) {
    constexpr int kRightFrom[] = {0, 14, 9, 9, 9, 15};
    if (grid < 1 || grid > 5 || col < 1) return;
    bar.setValue(col >= kRightFrom[grid] ? bar.maximum() : bar.minimum());
}

}  // namespace

void frmSetai::layOutErrorList() {
    for (const auto& [name, widestText] : kLabelsBesideErrList)
        designedX_.insert(controls_[u(name)], controls_[u(name)]->x());

    // The error list covers the input area it stands over; the user may
    // hide it.
    entry::ErrorListParams params;
    params.table = &state().ChkErrMsgTableSE;
    params.grids = {{ssSetai_.begin(), ssSetai_.end()},
                    {ssErrCntSetai_.begin(), ssErrCntSetai_.end()},
                    {ssSeqSetai_.begin(), ssSeqSetai_.end()}};
    params.statusLabel = controls_.get<QLabel>("lblErrKbn");
    params.hideable = true;
    params.readOnlyPick = entry::ReadOnlyPick::RevealCell;
    // The person numbers and the total row keep their colours.
    params.resetEntryCells = [this] {
        for (int i = 0; i < kGridCount; ++i) {
            grid::GridControl& g = *ssSetai_[i];
            g.setBackColor(i == household::kPersonGrid
                               ? grid::CellRange{3, 1, g.maxCols(), kPersonRows}
                               : g.allCells(),
                           grid::colors::White);
        }
    };
    entry::ErrorListFrame& list = EntryScreen::buildErrorList(std::move(params));
    connect(&list, &entry::ErrorListFrame::allSelected, handlers(), [this](int grid, int col, int) {
        if (errListShown()) scrollToOverlap(*controls_.get<QScrollBar>("hsbCyosa"), grid, col);
        BackTabToLastCell = 0;
    });
    connect(controls_.get<QPushButton>("cmdErrList"), &QPushButton::clicked, this,
            &frmSetai::cmdErrList_Click);
}

bool frmSetai::errListShown() const { return errorList().isShown(); }

void frmSetai::cmdErrList_Click() {
    const bool shown = errListShown();
    auto* hsb = qobject_cast<QScrollBar*>(controls_["hsbCyosa"]);
    if (shown) hsb->setValue(0);
    controls_["fraErr"]->setVisible(!shown);
    hsb->setVisible(!shown);
    controls_.get<QPushButton>("cmdErrList")
        ->setText(u(shown ? "エラーリスト表示" : "エラーリスト非表示"));
    placeLabelsBesideErrList(!shown);
}

void frmSetai::placeLabelsBesideErrList(bool listShown) {
    // Shown, the list would cover the ends of the labels' texts in this
    // font: they move left of it. Hidden, it leaves its room to them, as far
    // as their texts stay inside the window.
    int right = 0;
    for (const auto& [name, widestText] : kLabelsBesideErrList) {
        const auto* label = controls_.get<QLabel>(name);
        const int textWidth =
            widestText ? label->fontMetrics().horizontalAdvance(u(widestText)) + 2 * label->margin()
                       : label->sizeHint().width();
        const bool box = label->frameShape() != QFrame::NoFrame;
        right = std::max(right, designedX_.value(label) +
                                    (box ? label->width() : std::min(label->width(), textWidth)));
    }
    const int margin = ui::px(60);
    const int offset =
        listShown ? std::min(0, controls_["fraErr"]->x() - margin - right)
                  : std::clamp(formSize().width() - margin - right, 0, ui::px(kErrListShift));
    for (const auto& [name, widestText] : kLabelsBesideErrList) {
        QWidget* label = controls_[u(name)];
        label->move(designedX_.value(label) + offset, label->y());
    }
}

}  // namespace ostrand::household
