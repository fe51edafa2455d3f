// The sheet screens' tests run on a copy of the laid-out demo installation
// (the insurer 新宿区 of 東京都, group B), its association copy or its
// prefecture copy, whose IN_DATA holds the submission files that the real
// submission writer made from the samples. Message boxes show the demo's
// texts; lastMessage() gives the last one in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "QtValuePrinting.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/TempDir.h"

namespace grid {
class GridControl;
}

namespace ostrand::sheets::test {

// A key of TZ_HF.ini and its value in UTF-8.
using Setting = std::pair<std::string, std::string>;

class SheetTest : public ::testing::Test {
  protected:
    SheetTest();
    ~SheetTest() override;

    // Starts the program on the demo copy with these settings changed.
    void startInsurer(const std::vector<Setting>& settings = {});
    // The association copy: the member form of 東京都医師国民健康保険組合.
    void startAssociation(const std::vector<Setting>& settings = {});
    // The prefecture copy with the samples' submission files received.
    void startPrefecture(const std::vector<Setting>& settings = {});

    // Store files of the form kinds made from the samples of the insurer.
    void storeSamples(const char* insurer, const std::vector<std::string>& samples);
    // The submission file of a form kind (1 to 3) in OUT_DATA, made by the
    // submission writer from the kind's store file.
    void makeSubmission(int kind);

    std::filesystem::path folder(const std::string& name) const { return dir_.path() / name; }
    void setIni(const std::vector<Setting>& settings);
    std::string lastMessage() const;
    int boxCount() const { return static_cast<int>(msgbox::journal().size()); }

    // Runs `act` on the next modal window once it is up.
    void onNextModal(std::function<void(QWidget*)> act);

  private:
    void restart();

    testsupport::TempDir dir_;
    QObject watchers_;
};

// Test helpers on a shown screen.
template <typename T>
T* child(const QWidget& screen, const char* name) {
    return screen.findChild<T*>(QString::fromLatin1(name));
}
// Clicks a button after making sure it can be clicked.
void press(QWidget& screen, const char* name);
// Types `text` into a cell of a grid and ends the edit with Enter.
void typeInto(grid::GridControl& grid, int col, int row, const QString& text);
// Each cell of the grid as "1" when the user may edit it, else "0", row by row.
std::string editableCells(const grid::GridControl& grid);
// The name of the widget holding the focus (a grid's view answers its grid's name).
QString focusName();
// Presses a key on the widget with the focus.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace ostrand::sheets::test
