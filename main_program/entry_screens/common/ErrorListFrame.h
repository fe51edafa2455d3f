// The error list of an entry screen: the frame "エラーリスト" with its list
// of the last check run's findings, the counters, the chosen entry's
// message and detail text, and the button "全部選択". One class serves the
// household, insurer and member screens; what differs between them comes
// in as parameters, what the screen must do in answer comes out as signals.
//
// Use: build it in the screen's constructor (it adds its controls, named
// fraErr, ssErrLst, lblErrCnt0, lblErrCnt1, cmdErrALL, lblErrMsg1, picErr,
// lblErrMsg2, vsbErrMsg ..., to the screen's Controls), call clear() when a
// record is laid out, fill() after every successful tz_DataCheck, and
// selectAll() where the screen marks all findings. Clicks and the ↑/↓ keys
// of the list and the button are wired by the frame itself.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ostrand/TableTypes.h"
#include "ui/ControlTable.h"
#include "ui/ErrorCells.h"

class QLabel;
class QWidget;

namespace grid {
class GridControl;
}

namespace ostrand::entry {

// What picking an entry does to the cursor in the read-only work modes
// (delete, inquiry, print); in new and modify mode the cursor always moves
// to the entry's cell.
enum class ReadOnlyPick {
    KeepCursor,  // colour only
    RevealCell,  // bring the cell into view (enteringCell), no active cell in grids 1 on
};

struct ErrorListParams {
    // The screen's name ("frmSetai") for the run-time error reports.
    std::string screenName;
    // The check-message table of the screen's form kind, in the program state.
    const ChkErrMsgTable* table = nullptr;
    // The entry grids with their item-number and count twins.
    ui::ErrorGrids grids;
    // The check-status label at the top of the screen (lblErrKbn).
    QLabel* statusLabel = nullptr;
    // Place and height of the frame on the screen, in twips.
    int left = 11160;
    int top = 300;
    int height = 10005;
    // True when the user may hide the list: filling then leaves it as it
    // is; false: every fill shows it.
    bool hideable = false;
    // Whether the amount placeholders of a detail text are replaced.
    bool replacePlaceholders = true;
    ReadOnlyPick readOnlyPick = ReadOnlyPick::KeepCursor;
    // Paints the entry cells that a finding can colour white again before
    // each fill (each screen keeps some fixed cells in their colour).
    std::function<void()> resetEntryCells;
    // Colours the cells of one table row and records the cell to move to
    // in ErrJumpTarget's first three fields; false with the item code that
    // no cell carries. Empty: tz_GetSsItemNo for one message.
    std::function<bool(int32_t tableRow, std::string& missingCode)> markRow;
};

class ErrorListFrame : public QObject {
    Q_OBJECT
  public:
    // Builds the frame's controls on `window` and adds them to `controls`.
    ErrorListFrame(QWidget& window, ui::Controls& controls, ErrorListParams params);

    grid::GridControl& list() const { return *list_; }
    bool isShown() const;
    // Number of listed entries.
    int listedRows() const;

    // Empties the list, the counters, the chosen entry and the status label.
    void clear();
    // Empties the chosen entry and the list and paints the entry cells white.
    void clearFindings();
    // Lists the fired rows of the table for the user type, shows the fired
    // row count, and sets the counters, the status label and the record's
    // CheckStatus; false after a reported run-time error.
    bool fill(int32_t firedRows);
    // "全部選択": chooses every entry and colours every cell they concern,
    // then emits allSelected. Nothing before the first fill.
    void selectAll();
    // Shows the entry of list row `row`: message, detail text, its cells
    // coloured and the cursor moved by the work mode.
    void pick(int col, int row);

  Q_SIGNALS:
    // At the start of every pick, before anything moves.
    void picking();
    // The screen's cell-entering handling for a picked entry's cell (its
    // leave-cell event from no cell): scroll the entry area to it. In new and
    // modify mode the cell is the grid's active cell already and the grid
    // gets the focus afterwards.
    void enteringCell(int grid, int col, int row);
    // After "全部選択": the first of the cells with the most findings (row 0
    // when no cell has more than one).
    void allSelected(int grid, int col, int row);

  private:
    void keyDown(int keyCode, bool* swallow);
    void showDetail(const std::string& detail);
    void jumpTo(int grid, int col, int row);
    void reportMissingCode(const std::string& code);

    ErrorListParams params_;
    ui::Controls& controls_;
    grid::GridControl* list_ = nullptr;
};

}  // namespace ostrand::entry
