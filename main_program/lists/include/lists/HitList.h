// The hit list of the list screens: a grid filled from search hits, one row
// per hit and at least a minimum of rows, with the check-status cell and the
// marked rows in their colours, the colour legend and the count beside the
// grid. Its header tips and header sorts are those of every list screen,
// and the rows find their hits again through the SEQ column whatever their
// order. The rules themselves are the window-free ones of HitRules.h.
#pragma once

#include <QObject>
#include <QString>
#include <span>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "grid/CellTypes.h"

class QLabel;

namespace grid {
class GridControl;
}

namespace ostrand::lists {

// What a column shows of a hit.
enum class HitField { InsurerNo, InsurerName, NumberingNo, ExtractionNo, Status, Updated, Seq };

struct HitColumn {
    HitField field;
    QString header;
    int widthTwips = 0;  // 0: the grid's default width
    grid::HAlign align = grid::HAlign::Left;
};

// Where a hit comes from, for lists over several insurers' files.
struct HitOrigin {
    std::string insurerNo;    // code page 932
    std::string insurerName;  // code page 932
};

struct HitListDesign {
    std::vector<HitColumn> columns;
    int minimumRows = 0;
    // Width of the extraction number, judged for the row colour; 0 when the
    // kind has none (the column then stays empty).
    int extractionWidth = 0;
    std::string mismatchCaption;       // legend, code page 932
    std::string badExtractionCaption;  // legend when no row is a mismatch
};

class HitList : public QObject {
    Q_OBJECT
  public:
    HitList(grid::GridControl& grid, QLabel& legend, QLabel& count, QObject* parent = nullptr);

    // Headers, widths and alignments of the columns, then an empty list.
    void design(HitListDesign design);
    const HitListDesign& currentDesign() const { return design_; }

    // The empty list: the minimum of rows, no text, white cells with black
    // text; the count empty and the legend hidden.
    void clear();

    // Fills the list with one row per hit in the given order (with its
    // origin when given), drawing off and one repaint at the end, no event
    // processed meanwhile; the legend and the count as the rules say.
    void fill(std::span<const rec::CyosaSearchRec> hits, std::span<const HitOrigin> origins = {});

    // Sorts the rows holding data by every column, first to last, ascending.
    void sortByAllColumns();

    // Header tips, and a click on a header sorts by its column unless the
    // header is blank.
    void allowHeaderSorts();

    // The hit positions (SEQ) of the rows holding data, top to bottom.
    std::vector<int> displayOrder() const;
    int dataRows() const;

    // Puts the active cell on (1, 1) and scrolls it to the top left.
    void showFirstCell();

  private:
    int columnOf(HitField field) const;
    QString statusName(const std::string& status);

    grid::GridControl& grid_;
    QLabel& legend_;
    QLabel& count_;
    HitListDesign design_;
};

}  // namespace ostrand::lists
