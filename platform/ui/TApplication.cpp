#include "TApplication.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "Conversion.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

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
    application_ = std::make_unique<QApplication>(argumentCount, arguments);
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
