#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "TemporaryDirectory.h"
#include "transform/Leet.h"
#include "window/Unit1.h"

namespace testing_support {

// The window as the program makes it, in a working directory of its own, with or without a
// table file.
class OpenWindow {
  public:
    explicit OpenWindow(const char* table = "a A 4\r\ne E 3\r\n") {
        if (table != nullptr) directory_.write("LeetTable.txt", table);
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->create();
        form_->show();
        form_->window()->activateWindow();
        ready = QTest::qWaitForWindowExposed(form_->window()) &&
                QTest::qWaitForWindowActive(form_->window());
    }
    ~OpenWindow() {
        Form1 = nullptr;
        transform::LeetTable.reset();
    }

    TForm1* operator->() const { return form_.get(); }
    QLineEdit* input() const { return form_->edttext->lineEdit(); }
    QLineEdit* output() const { return form_->edttextout->lineEdit(); }
    QRadioButton* kind(int index) const { return form_->rgaction->buttons().at(index); }
    QPushButton* doIt() const { return form_->Button1->pushButton(); }

    void type(const QString& text) const {
        input()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input(), Qt::Key_Delete);
        // QTest types Latin-1 only; other characters arrive as key events that carry them
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                              QString(character));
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
        form_->window()->windowHandle()->resize(outer - platform::TForm::frameSize);
    }

    bool ready = false;

  private:
    TemporaryDirectory directory_;
    WorkingDirectory inside_{directory_.path()};
    std::unique_ptr<TForm1> form_;
};

}  // namespace testing_support
