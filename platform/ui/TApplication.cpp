#include "TApplication.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Conversion.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Qt ends the process with abort() and several lines of toolkit talk when it can't reach the
// display. While it starts, its messages wait here: a fatal one becomes one plain line, with
// the first warning that led to it, and an ordinary exit; otherwise they are passed on.
QStringList startMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        startMessages << message;
        return;
    }
    const QString reason = startMessages.isEmpty() ? message : startMessages.front();
    std::fprintf(stderr, "Letterjig cannot show its window: %s\n",
                 qPrintable(reason.section(QLatin1Char('\n'), 0, 0)));
    std::_Exit(1);
}

// QApplication keeps references to argc and argv for as long as it lives.
int argumentCount = 1;
char* arguments[] = {nullptr, nullptr};

}  // namespace

TApplication::TApplication(const char* programName) {
    // Without a display Qt would abort with a toolkit error; one plain line says it better.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Letterjig needs a graphical desktop, and DISPLAY is not set.\n", stderr);
        std::exit(1);
    }
    arguments[0] = const_cast<char*>(programName);
    qInstallMessageHandler(holdStartMessage);
    application_ = std::make_unique<QApplication>(argumentCount, arguments);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::exchange(startMessages, {})) {
        qWarning().noquote() << message;
    }
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {
    if (translator_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
    }
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    }
}

void TApplication::setTitle(const Text& title) {
    title_ = title;
    QCoreApplication::setApplicationName(toQString(title));
}

void TApplication::setVersion(const Text& version) {
    QCoreApplication::setApplicationVersion(toQString(version));
}

void TApplication::adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    try {
        created->create();
        if (mainForm_ == nullptr) {
            mainForm_ = created;
        }
    } catch (...) {
        handleEscapedException();
        startFailed_ = true;
    }
}

int TApplication::Run() {
    if (startFailed_ || mainForm_ == nullptr) {
        return 1;
    }
    mainForm_->show();
    return QApplication::exec();
}

}  // namespace platform
