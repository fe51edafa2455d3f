// What the entry screens' tests share: a fresh program state with the boxes
// in the message journal, a copy of the laid-out demo installation, the
// screen opened in a work mode and shown (not modally), its controls found
// by name and pressed only when usable, and the last box's text.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "platform/Cp932.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/TempDir.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace ostrand::entry::test {

template <typename Screen>
class EntryScreenTest : public ::testing::Test {
  protected:
    EntryScreenTest() {
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
    }
    ~EntryScreenTest() override { closeScreen(); }

    // Copies the laid-out demo installation (its prefecture's copy when
    // `prefecture`) into a scratch folder; its root there.
    std::filesystem::path copyDemo(bool prefecture = false) {
        demoCopy_ = std::make_unique<testsupport::TempDir>();
        const std::filesystem::path demo = testsupport::demoRoot();
        EXPECT_FALSE(demo.empty());
        std::filesystem::copy(
            prefecture ? std::filesystem::path(demo.string() + "-prefecture") : demo, demoRoot(),
            std::filesystem::copy_options::recursive);
        return demoRoot();
    }
    std::filesystem::path demoRoot() const { return *demoCopy_ / "root"; }

    // A fresh screen in a work mode with its opener's captions, shown (not
    // modally); outside new mode the undo ring starts empty.
    Screen& openScreen(int32_t sagyoKbn) {
        closeScreen();
        ProgramState& s = state();
        s.CurrentSagyoKbn = sagyoKbn;
        static constexpr const char8_t* kCaptions[] = {u8"",       u8"新　規", u8"修　正",
                                                       u8"削　除", u8"照　会", u8"印　刷"};
        s.SagyoKbnCaption = sjis(kCaptions[sagyoKbn]);
        s.SagyoKbnColor = 0x00FFFFC0;
        if (sagyoKbn > 1) s.resetHistory();
        screen_ = std::make_unique<Screen>();
        screen_->show();
        return *screen_;
    }
    void closeScreen() {
        if (!screen_) return;
        screen_->CloseConfirmed = true;
        screen_->ScreenBusy = false;
        screen_->hide();
        screen_.reset();
    }

    // The last box as UTF-8.
    std::string lastMessage() const {
        const auto& boxes = msgbox::journal();
        return boxes.empty() ? std::string()
                             : platform::cp932ToUtf8(boxes.back().text).value_or("?");
    }

    template <typename T>
    T* find(const char* name) const {
        return screen_->template findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks a button after making sure it can be clicked.
    void press(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<Screen> screen_;
    std::unique_ptr<testsupport::TempDir> demoCopy_;
};

}  // namespace ostrand::entry::test
