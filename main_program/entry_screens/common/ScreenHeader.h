// The top of every entry screen: the window title with the program's
// version, the year, prefecture and insurer in brackets, the form kind,
// and the work mode on its colour.
#pragma once

#include "entry/FormLabels.h"
#include "ui/ControlTable.h"

class QColor;
class QLabel;
class QWidget;

namespace ostrand::entry {

// Fills lblItem, lblList and lblSagyouKbn of `controls` and the title of
// `window` from the program state; lblUpdate and lblBango, where the screen
// has them, announce their captions and the values they show.
void showScreenHeader(QWidget& window, const ui::Controls& controls);

// Shows a form's labels: lblPrefecture, lblAssoc, lblErrKbn on its status
// colours, lblUpdate and lblBango.
void showFormLabels(const ui::Controls& controls, const FormLabels& labels);

// Paints a label's background and text.
void paintLabel(QLabel& label, const QColor& back, const QColor& text);

}  // namespace ostrand::entry
