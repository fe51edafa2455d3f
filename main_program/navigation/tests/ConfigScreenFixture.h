// The basic settings screen on a started installation, with its controls
// found by name.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "NavigationInstall.h"
#include "navigation/frmConfig.h"

namespace ostrand::nav::test {

class ConfigScreenTest : public NavigationTest {
  protected:
    // Made at first use, so a test can prepare the installation before the screen reads it. The
    // callback given to the screen counts its calls in ends.
    frmConfig& screen() {
        if (!screen_) screen_ = std::make_unique<frmConfig>([this] { ++ends; });
        return *screen_;
    }
    // A missing control is recorded as a failure but does not stop the test; null is returned.
    template <typename W>
    W* find(const char* name) {
        W* w = screen().findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* list(const char* name) { return find<QComboBox>(name); }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    bool menuOn() { return button("cmdMenu")->isEnabled() && !button("cmdUpdate")->isEnabled(); }
    bool updateOn() { return button("cmdUpdate")->isEnabled() && !button("cmdMenu")->isEnabled(); }

    int ends = 0;
    // Declared after ends and so destroyed before it, which keeps the counter alive for the
    // callback.
    std::unique_ptr<frmConfig> screen_;
};

}  // namespace ostrand::nav::test
