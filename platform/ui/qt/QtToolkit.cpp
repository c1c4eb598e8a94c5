// The Qt 6 Widgets peer of the class library: the toolkit that a Linux build links.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Cp1252QString.h"
#include "DesktopPlatform.h"
#include "QtControls.h"
#include "QtForm.h"
#include "QtPeers.h"
#include "StartMessages.h"
#include "platform/ui/FormDescriptionError.h"

namespace platform::qt {
namespace {

// Qt ends the process with abort() and several lines of toolkit talk when it can't reach the
// display. While it starts, its messages wait here: a fatal one becomes one plain line, with
// the first warning that led to it, and an ordinary exit; otherwise they are passed on. Both
// are set before the handler is installed, and only read while it is.
StartMessages startMessages;
QtMessageHandler passMessageOn = nullptr;
std::string startingProgram;

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (!startMessages.hold(message)) passMessageOn(type, context, message);
        return;
    }
    const QString reason = startMessages.reason(message);
    std::fprintf(stderr, "%s cannot show its window: %s\n", startingProgram.c_str(),
                 qPrintable(reason.section(QLatin1Char('\n'), 0, 0)));
    std::_Exit(1);
}

class QtApplication final : public ApplicationPeer {
  public:
    explicit QtApplication(const std::string& programName) : programName_(programName) {
        // Without a display Qt would abort with a toolkit error; one plain line says it better.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "%s needs a graphical desktop, and DISPLAY is not set.\n",
                         programName_.c_str());
            std::exit(1);
        }
        // On Wayland the window's app id; on X11 the desktop entry names the window's class,
        // which is the application's title.
        QGuiApplication::setDesktopFileName(QStringLiteral(PLATFORM_UI_DESKTOP_ENTRY));
        arguments_[0] = programName_.data();
        platform_ = desktopPlatform([](const char* name) { return qgetenv(name); });
        if (!platform_.isEmpty()) {
            arguments_[argumentCount_++] = platformOption_;
            arguments_[argumentCount_++] = platform_.data();
        }
        startingProgram = programName_;
        passMessageOn = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(holdStartMessage);
        application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
        // from here on a message goes straight on, from whichever thread it comes
        for (const QString& message : startMessages.release()) {
            qWarning().noquote() << message;
        }
        qInstallMessageHandler(passMessageOn);
    }

    // Qt 6.4's Wayland plugin has been seen to hang for ever in its teardown, when it joins its
    // event thread while that thread waits in wl_display_read_events. On Wayland the
    // application object is left to the end of the process, which needs nothing of it.
    ~QtApplication() override {
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            static_cast<void>(application_.release());
        }
    }

    void initialize() override {
        if (translator_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&translator_);
        }
        if (QFile::exists(QStringLiteral(":/MAINICON"))) {
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
        }
    }

    void setTitle(const Text& title) override {
        QCoreApplication::setApplicationName(toQString(title));
    }

    void setVersion(const Text& version) override {
        QCoreApplication::setApplicationVersion(toQString(version));
    }

    int run(FormPeer& mainForm) override {
        mainForm.show();
        return QApplication::exec();
    }

  private:
    std::string programName_;
    // QApplication keeps references to argc and argv for as long as it lives; the program
    // takes no command line, so Qt sees only the program's name and the platform that the
    // desktop calls for.
    QByteArray platform_;
    char platformOption_[10] = "-platform";
    int argumentCount_ = 1;
    char* arguments_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
    QTranslator translator_;
};

// Qt places a dialog without a parent where the window manager likes, often off centre;
// this one puts itself in the middle of the screen once it knows its own size. It asks for a
// title and a close button alone; a window manager that offers to minimise it all the same
// (openbox does, for every dialog) gets it back at once, since while it is up it may be the
// program's only window.
class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox() {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }

  protected:
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                showNormal();
                activateWindow();
            });
        }
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

class QtToolkit final : public Toolkit {
  public:
    std::unique_ptr<ApplicationPeer> makeApplication(const std::string& programName) override {
        return std::make_unique<QtApplication>(programName);
    }

    std::unique_ptr<FormPeer> makeForm(std::function<void(Size outer)> onResized) override {
        return std::make_unique<QtForm>(std::move(onResized));
    }

    // The program carries its form descriptions as the resources ":/forms/<class name>.json".
    std::string formDescription(std::string_view className) override {
        const QString resource =
            QStringLiteral(":/forms/%1.json")
                .arg(QString::fromLatin1(className.data(), qsizetype(className.size())));
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly)) {
            failDescription(className, resource.toStdString(), "no form description");
        }
        return file.readAll().toStdString();
    }

    void showMessage(const Text& caption, const Text& text) override {
        CentredMessageBox box;
        box.setWindowTitle(toQString(caption));
        box.setTextFormat(Qt::PlainText);  // the text is shown as it is, never as markup
        box.setText(toQString(text));
        box.setIcon(QMessageBox::NoIcon);
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        ok->setIcon(QIcon());
        box.setDefaultButton(ok);
        box.exec();
    }
};

}  // namespace

QWidget* windowOf(const TForm& form) { return dynamic_cast<QtForm&>(form.peer()).window(); }

QLineEdit* lineEditOf(const TEdit& edit) { return dynamic_cast<QtEdit&>(edit.peer()).lineEdit(); }

QGroupBox* groupBoxOf(const TRadioGroup& group) {
    return dynamic_cast<QtRadioGroup&>(group.peer()).groupBox();
}

std::vector<QRadioButton*> buttonsOf(const TRadioGroup& group) {
    return dynamic_cast<QtRadioGroup&>(group.peer()).buttons();
}

QPushButton* pushButtonOf(const TButton& button) {
    return dynamic_cast<QtButton&>(button.peer()).pushButton();
}

}  // namespace platform::qt

platform::Toolkit& platform::toolkit() {
    static qt::QtToolkit toolkit;
    return toolkit;
}
