#pragma once

#include <QTest>

#include "platform/ui/TApplication.h"

namespace testing_support {

// Runs a QtTest object inside the application object the program itself would have, with the
// German texts loaded and the given title on every message dialog.
template <class Test>
int runQtTests(int argc, char* argv[], const char* title) {
    platform::TApplication application(argv[0]);
    application.Initialize();
    application.setTitle(title);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace testing_support
