#include "MessageDialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "Conversion.h"
#include "TApplication.h"

namespace platform {
namespace {

// Qt places a dialog without a parent where the window manager likes, often off centre;
// this one puts itself in the middle of the screen once it knows its own size.
class CentredMessageBox : public QMessageBox {
  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

}  // namespace

void showMessage(const Text& message) {
    CentredMessageBox box;
    box.setWindowTitle(toQString(Application ? Application->title() : Text()));
    box.setTextFormat(Qt::PlainText);  // the text is shown as it is, never as markup
    box.setText(toQString(message));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setIcon(QIcon());
    box.setDefaultButton(ok);
    box.exec();
}

}  // namespace platform
