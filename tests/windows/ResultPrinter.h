#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace testing_support {

// GoogleTest's printer hands every failure and skip to OutputDebugStringA as well, and under Wine
// on a machine that emulates 32-bit code that call corrupts the stack of the test program: a
// skipped or failed test then crashes the whole run. This printer is GoogleTest's own, but prints
// what a test reports itself, to the standard output alone.
class ResultPrinterWithoutDebugOutput : public testing::TestEventListener {
  public:
    explicit ResultPrinterWithoutDebugOutput(testing::TestEventListener* printer)
        : printer_(printer) {}

    void OnTestProgramStart(const testing::UnitTest& test) override {
        printer_->OnTestProgramStart(test);
    }
    void OnTestIterationStart(const testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationStart(test, iteration);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& test) override {
        printer_->OnEnvironmentsSetUpStart(test);
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& test) override {
        printer_->OnEnvironmentsSetUpEnd(test);
    }
    void OnTestSuiteStart(const testing::TestSuite& suite) override {
        printer_->OnTestSuiteStart(suite);
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseStart(const testing::TestCase& suite) override {
        printer_->OnTestCaseStart(suite);
    }
#endif
    void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestDisabled(const testing::TestInfo& test) override { printer_->OnTestDisabled(test); }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.type() == testing::TestPartResult::kSuccess) return;
        const char* kind = result.skipped() ? "Skipped" : "Failure";
        if (result.file_name() != nullptr) {
            std::printf("%s:%d: %s\n%s\n", result.file_name(), result.line_number(), kind,
                        result.message());
        } else {
            std::printf("%s\n%s\n", kind, result.message());
        }
        std::fflush(stdout);
    }
    void OnTestEnd(const testing::TestInfo& test) override { printer_->OnTestEnd(test); }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        printer_->OnTestSuiteEnd(suite);
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseEnd(const testing::TestCase& suite) override { printer_->OnTestCaseEnd(suite); }
#endif
    void OnEnvironmentsTearDownStart(const testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownStart(test);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownEnd(test);
    }
    void OnTestIterationEnd(const testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationEnd(test, iteration);
    }
    void OnTestProgramEnd(const testing::UnitTest& test) override {
        printer_->OnTestProgramEnd(test);
    }

  private:
    std::unique_ptr<testing::TestEventListener> printer_;
};

// Puts the printer above in the place of GoogleTest's own.
inline void printResultsWithoutDebugOutput() {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener* printer = listeners.default_result_printer();
    if (printer == nullptr) return;
    listeners.Release(printer);
    listeners.Append(new ResultPrinterWithoutDebugOutput(printer));
}

}  // namespace testing_support
