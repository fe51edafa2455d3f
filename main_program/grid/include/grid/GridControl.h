// GridControl: the spreadsheet grid of every screen.
//
// A widget over a Qt table view. The cells and everything about them (texts,
// kinds of cell with their limits, colours, locks, headings, joined cells,
// sum cells, sorting) are the CellSheet that GridControl is; this class adds
// the view: sizes, the active cell and scrolling, block selections, drawing
// suspension, editing and the events the screens handle.
//
// Addresses count from 1; row 0 and column 0 are the headings (see
// CellSheet). Colours are 0x00BBGGRR integers kept exactly as set.
//
// Events reach the screens as signals. The active cell moves through the
// leave-cell event, which may cancel the move. Moves made by the program
// (setActiveCell) raise none, but leave a cell holding the clerk's typing
// as any move leaves it. Key events come first to the screen, which
// may swallow a key so that the grid does nothing with it. Keys are Windows
// virtual-key codes with a shift state (KeyCodes.h).
#pragma once

#include "grid/CellSheet.h"
#include "grid/GridModel.h"

#include <QFont>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QTableView;

namespace grid {

class GridView;
class GridSelectionModel;
class CellDelegate;
class HeadingView;
class HeadingCorner;

class GridControl : public QWidget, public CellSheet {
    Q_OBJECT
  public:
    explicit GridControl(QWidget* parent = nullptr, int cols = 1, int rows = 1);
    ~GridControl() override;

    GridModel* model() const { return m_model; }
    QTableView* view() const;

    // --- drawing ---------------------------------------------------------
    // Off: changes are gathered and the grid repaints once when it is
    // switched on again.
    void setReDraw(bool on);
    bool reDraw() const { return m_reDraw; }

    // --- sizes -----------------------------------------------------------
    // Column 0 is the row-heading column (0 wide hides it).
    void setColumnWidth(int col, int pixels);
    int columnWidth(int col) const;
    void setColumnHidden(int col, bool hidden);
    // Row 0 / kHeading + k are the heading rows.
    void setRowHeight(int row, int pixels);
    int rowHeight(int row) const;
    void setDefaultRowHeight(int pixels);
    void setHeadingFont(const QFont& font);
    QFont headingFont() const { return m_headingFont; }

    // --- active cell and scrolling -----------------------------------------
    // (-1, -1) leaves the grid without an active cell. No leave-cell event
    // asks for the move; but a cell whose open editor holds the clerk's
    // typing is left once the cursor is off it (leaveCell to no cell), as
    // the clerk's move would leave it: its typing reaches it and the cell
    // shows what the screen makes of it, not the typing as typed.
    void setActiveCell(int col, int row);
    int activeCol() const;
    int activeRow() const;
    // Scrolls so that the cell stands at the top left, as far as the grid
    // can scroll.
    void scrollToCell(int col, int row);
    int topRow() const;
    int leftCol() const;
    // Rows the grid shows at once at its present size.
    int visibleRowCount() const;

    // --- block selection -----------------------------------------------------
    // None: the user selects nothing (the active cell only). Single: one
    // block at a time. With multiple blocks allowed, selectBlock adds a block
    // and the user adds blocks with Ctrl.
    enum class Selection { None, Single };
    void setSelection(Selection mode);
    void setAllowMultiBlocks(bool on);
    bool allowMultiBlocks() const { return m_multiBlocks; }
    void selectBlock(const CellRange& block);
    void clearSelection();
    QList<CellRange> selectedBlocks() const;
    bool isBlockSelected() const { return !selectedBlocks().isEmpty(); }

    // --- editing ---------------------------------------------------------------
    // Permanent: the active cell of a focused grid is always in edit mode
    // (typing replaces its text either way).
    void setEditModePermanent(bool on);
    bool editModePermanent() const { return m_permanentEdit; }
    // True while an editor is open on the active cell.
    bool isEditing() const;
    // The typing in the open editor reaches the cell, and the cell is left
    // where it is (leaveCell to no cell), as leaving it would give it; the
    // editor stays open with its text and cursor. For what reads the cells
    // while the clerk may still be typing, as a closing window does; the
    // keyboard going to another window (another program's, or a box of the
    // program) does the same. A text the cell
    // refuses leaves the cell as it was, with a beep. Esc in the editor
    // then takes the typing back, and leaves the cell again.
    void commitTyping();
    // A click on a column heading sorts the rows holding data by that
    // column, ascending, then descending on the next click; beforeUserSort
    // may cancel it.
    void setUserSortEnabled(bool on) { m_userSort = on; }
    void setTextTipsEnabled(bool on) { m_textTips = on; }
    // The tip shown for a cell: asks the screen (textTipRequested) after
    // taking the cell's own tip; nothing when tips are off or not shown. A
    // multi-line tip wraps at its width.
    std::optional<TextTip> tipFor(int col, int row);

  Q_SIGNALS:
    // Row 0 for a click on any heading row, column 0 on the row headings.
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    // The user changed a cell's value.
    void changed(int col, int row);
    // The active cell is about to move from (col, row) to (newCol, newRow);
    // -1 where there is no cell. Setting *cancel keeps it where it is. Also
    // to no cell while the cursor stays, when typing reached the cell
    // without a move (commitTyping), and once the program moved the cursor
    // off a cell holding typing (setActiveCell): *cancel is then without
    // effect.
    void leaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    // The user picked from a combo list.
    void comboCloseUp(int col, int row, bool selectionChanged);
    void buttonClicked(int col, int row);
    // Setting *swallow keeps the key from the grid.
    void keyDown(int keyCode, int shift, bool* swallow);
    void keyPress(int charCode, bool* swallow);
    void keyUp(int keyCode, int shift);
    void textTipRequested(int col, int row, TextTip* tip);
    // Before a sort by a heading click; setting *cancel refuses it.
    void beforeUserSort(int col, bool* cancel);
    // The focus moving between the grid and the other controls of its
    // window. Another window taking the keyboard and giving it back (a box
    // of the program, or another program's window) is neither: the active
    // cell and its editor wait as they were.
    void gotFocus();
    void lostFocus();

  private:
    friend class GridView;
    friend class GridSelectionModel;
    friend class CellDelegate;
    friend class HeadingView;
    friend class HeadingCorner;

    // Hooks of the view parts.
    bool approveMove(int col, int row, int newCol, int newRow);
    // The cell left where the cursor stays: its typing reached it, or went
    // back, without the clerk leaving it.
    void leaveInPlace(QPoint cell);
    bool keyEvent(QKeyEvent* event);
    void headingClicked(int col, int row, bool twice);
    void syncHeadings();
    void syncCorner();
    int headingHeight(int k) const;
    int headingsHeight() const;
    int rowHeadingWidth() const { return m_rowHeadingWidth; }
    void showTip(int col, int row, const QPoint& globalPos);
    void focusMoved(QWidget* old, QWidget* now);
    bool within(const QWidget* w) const;

    GridModel* m_model = nullptr;
    GridView* m_view = nullptr;
    CellDelegate* m_delegate = nullptr;
    HeadingView* m_columnHeadings = nullptr;
    HeadingView* m_rowHeadings = nullptr;
    HeadingCorner* m_corner = nullptr;
    QFont m_headingFont;
    QList<int> m_headingHeights;
    int m_rowHeadingWidth = 40;
    bool m_reDraw = true;
    Selection m_selectionMode = Selection::Single;
    bool m_multiBlocks = false;
    bool m_permanentEdit = false;
    bool m_userSort = false;
    bool m_textTips = true;
    bool m_programMove = false;
    // Whether the focus is in the grid as the got- and lost-focus events
    // last told the screen.
    bool m_hasFocus = false;
    const QKeyEvent* m_reportedKey = nullptr;
    int m_sortCol = 0;
    SortOrder m_sortOrder = SortOrder::Ascending;
};

}  // namespace grid
