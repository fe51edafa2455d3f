/*
 * Switches an entry screen's frames and option controls on or off in one walk over all its
 * descendants, telling them apart by widget class first and by object name where the class is not
 * enough.
 */
#include "ui/ControlLock.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "grid/GridControl.h"
#include "ostrand/SysErr.h"

namespace ostrand::ui {
namespace {

void paintButtonFace(QWidget& w) {
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    w.setPalette(palette);
    // A child widget does not paint its palette's Window colour by itself; auto-fill makes the new
    // colour show.
    w.setAutoFillBackground(true);
}

}  // namespace

bool tz_CtlRock(bool enable, QWidget& screen) {
    return trapped({"tz_CtlRock", u8"画面ｺﾝﾄﾛｰﾙのﾛｯｸ", u8""}, [&] {
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            if (qobject_cast<grid::GridControl*>(w) != nullptr) continue;
            if (qobject_cast<QGroupBox*>(w) != nullptr) {
                // Only the frame itself is skipped: check boxes and radio buttons inside it are
                // still visited on their own.
                if (w->objectName() == QLatin1String("fraErr")) continue;
                w->setEnabled(enable);
                if (enable) paintButtonFace(*w);
            } else if (qobject_cast<QCheckBox*>(w) != nullptr) {
                w->setEnabled(enable);
                if (enable) paintButtonFace(*w);
            } else if (qobject_cast<QRadioButton*>(w) != nullptr) {
                w->setEnabled(enable);
            } else if (w->objectName() == QLatin1String("picInput") && enable) {
                paintButtonFace(*w);
            }
        }
        return true;
    });
}

}  // namespace ostrand::ui
