// What the insurer's and the prefecture's processing menus share: the
// heading, the red title line of the survey year and the installation, the
// menu's own content, and "戻る" (back to the settings screen) and "終了"
// (the end of the program, pressed by Esc too) under it. The first display
// runs InitDisp and centres the menu on the screen, fixed at the size its
// controls then take; on a screen too small for it, it scrolls as every
// screen of a fixed size does (ScreenFit.h).
#pragma once

#include <string>

#include "ui/ModalScreen.h"
#include "ui/ScreenDirectory.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ostrand::nav {

// A work button of a menu and the screen it opens.
struct WorkButton {
    const char* caption;
    const char* tip;
    ui::ScreenName screen;   // none for a button that opens its screen itself
    bool picksFile = false;  // the screen's file picker picks a file
};

class ProcessingMenu : public ui::ModalScreen {
    Q_OBJECT
  public:
    // First display, and every refresh the menu makes.
    virtual bool InitDisp() = 0;
    // Opens the work screen of a work button.
    virtual void openWork(int index) = 0;

  protected:
    ProcessingMenu(const char* name, int spacingTwips, QWidget* parent);

    bool firstDisplay() override;

    // The caption of the program, and the title line: the survey year and
    // the prefecture, followed by `more` (code page 932).
    void showTitles(const std::string& more);

    // Work button `index` ("cmdMenu<index>") of `parent`, opening its work.
    QPushButton* makeWorkButton(QWidget* parent, int index, const WorkButton& work, double points);

    // Where the menu puts its own controls, between the title line and the
    // end buttons.
    QWidget* body() const { return body_; }
    QVBoxLayout* content() const { return content_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdEnd() const { return cmdEnd_; }

  private:
    QWidget* body_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QLabel* lblItem_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
};

}  // namespace ostrand::nav
