#pragma once

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "ProgramWindow.h"
#include "platform/ui/qt/QtPeers.h"

namespace testing_support {

// The window as the program makes it, shown and active.
class OpenWindow {
  public:
    explicit OpenWindow(const char* table = "a A 4\r\ne E 3\r\n") : program_(table) {
        window()->activateWindow();
        ready = QTest::qWaitForWindowExposed(window()) && QTest::qWaitForWindowActive(window());
    }

    TForm1* operator->() const { return &program_.form(); }
    QWidget* window() const { return platform::qt::windowOf(program_.form()); }
    QLineEdit* input() const { return platform::qt::lineEditOf(*program_.form().edttext); }
    QLineEdit* output() const { return platform::qt::lineEditOf(*program_.form().edttextout); }
    std::vector<QRadioButton*> kinds() const {
        return platform::qt::buttonsOf(*program_.form().rgaction);
    }
    QRadioButton* kind(int index) const { return kinds().at(static_cast<std::size_t>(index)); }
    QGroupBox* group() const { return platform::qt::groupBoxOf(*program_.form().rgaction); }
    QPushButton* doIt() const { return platform::qt::pushButtonOf(*program_.form().Button1); }
    std::filesystem::path tableFile() const { return program_.tableFile(); }

    void type(const QString& text) const {
        input()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input(), Qt::Key_Delete);
        typeHere(text);
    }
    // Types at the caret.
    void typeHere(const QString& text) const {
        // QTest types Latin-1 only; other characters arrive as key events that carry them, one
        // event a character, however many UTF-16 units it takes
        for (const char32_t character : text.toUcs4()) {
            const QString typed = QString::fromUcs4(&character, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(input(), &press);
            QApplication::sendEvent(input(), &release);
        }
    }
    void choose(int index) const {
        // on the indicator: a click beside a short caption would miss the button
        QTest::mouseClick(kind(index), Qt::LeftButton, {}, QPoint(6, kind(index)->height() / 2));
    }
    void pressDoIt() const { QTest::mouseClick(doIt(), Qt::LeftButton); }

    // What the user does to the window frame: the new size comes from the window system.
    void dragTo(QSize outer) const {
        window()->windowHandle()->resize(outer - platform::qt::frameSize);
    }

    bool ready = false;

  private:
    ProgramWindow program_;
};

}  // namespace testing_support
