#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <vector>

namespace testing_support {

// What a message box showed when it came up.
struct SeenDialog {
    QString title;
    QString text;
    QStringList buttons;
    bool hasIcon = false;
    bool aButtonHasIcon = false;
    bool centred = false;
    QStringList otherVisibleWindows;
};

// While it lives, waits for modal message boxes, notes what each showed and presses its first
// button with the mouse, as a user would.
class DialogAnswerer : public QObject {
  public:
    DialogAnswerer() {
        connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::answer);
        timer_.start(5);
    }

    std::vector<SeenDialog> seen;

  private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) {
            return;
        }
        SeenDialog dialog;
        dialog.title = box->windowTitle();
        dialog.text = box->text();
        dialog.hasIcon = box->icon() != QMessageBox::NoIcon || !box->iconPixmap().isNull();
        for (QAbstractButton* button : box->buttons()) {
            dialog.buttons << button->text();
            dialog.aButtonHasIcon = dialog.aButtonHasIcon || !button->icon().isNull();
        }
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        dialog.centred = (box->frameGeometry().center() - screenCentre).manhattanLength() <= 2;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != box && window->isVisible())
                dialog.otherVisibleWindows << window->objectName();
        }
        seen.push_back(dialog);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    }

    QTimer timer_;
};

}  // namespace testing_support
