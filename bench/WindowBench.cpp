// "Do it" in the running window with a 1 MiB input, from the click to the output field holding
// the result, beside a bare QLineEdit::setText of the same result. Then a big text, with a
// table line whose replacement is 10 MiB: "Do it" on that output until the output field has
// been drawn, beside the bare setText, and the processor time the window takes while it sits
// idle with a big text in the focused output field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "ProgramWindow.h"
#include "Summary.h"
#include "Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/qt/Cp1252QString.h"
#include "platform/ui/qt/QtPeers.h"
#include "transform/OutputKinds.h"
#include "window/Unit1.h"

namespace {

constexpr int leetKind = 3;
constexpr std::size_t bigSize = 10 << 20;
constexpr int idleSeconds = 10;
// the texts that the idle window holds in its focused output
constexpr std::size_t idleSizes[] = {200000, bigSize};

// A table whose only line replaces 'a' and 'A' with 10 MiB of 'x', and the input that makes a
// 10 MiB output of it.
const std::string& bigTable() {
    static const std::string table = "a A " + std::string(bigSize, 'x');
    return table;
}
const platform::Text bigInput = "aye";

// The input field holds a single line: the sample's line ends become spaces, so that the field
// holds all of it.
const platform::Text& input() {
    static const platform::Text text = [] {
        platform::Text sample = bench::sampleText(1 << 20);
        std::replace(sample.begin(), sample.end(), '\n', ' ');
        return sample;
    }();
    return text;
}

void DoIt(benchmark::State& state, TForm1* form) {
    const int kind = static_cast<int>(state.range(0));
    form->edttext->setText(input());
    platform::qt::buttonsOf(*form->rgaction).at(static_cast<std::size_t>(kind))->click();
    const QString expected = platform::qt::toQString(transform::outputKindAt(kind)->chain(input()));
    // The field is set to another text between the runs: Qt skips a text it already shows.
    for (auto _ : state) {
        state.PauseTiming();
        form->edttextout->setText("Output");
        state.ResumeTiming();
        platform::qt::pushButtonOf(*form->Button1)->click();
    }
    if (platform::qt::lineEditOf(*form->edttextout)->text() != expected) {
        state.SkipWithError("the output field does not hold the result");
    }
}

void BareSetText(benchmark::State& state, QLineEdit* edit) {
    const QString result = platform::qt::toQString(
        transform::outputKindAt(static_cast<int>(state.range(0)))->chain(input()));
    for (auto _ : state) {
        state.PauseTiming();
        edit->setText(QStringLiteral("Output"));
        state.ResumeTiming();
        edit->setText(result);
    }
}

// Processor time, not the time on the clock: with a second or more for each run, what else the
// machine does would count more than the difference between the two.
double processorSecondsSince(std::clock_t start) {
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// From the click on "Do it" until the output field has been drawn: what the user waits for.
void DoItOnABigOutput(benchmark::State& state, TForm1* form) {
    QLineEdit* output = platform::qt::lineEditOf(*form->edttextout);
    form->edttext->setText(bigInput);
    platform::qt::buttonsOf(*form->rgaction).at(leetKind)->click();
    for (auto _ : state) {
        form->edttextout->setText("Output");
        output->repaint();
        const std::clock_t start = std::clock();
        platform::qt::pushButtonOf(*form->Button1)->click();
        output->repaint();
        state.SetIterationTime(processorSecondsSince(start));
    }
    if (form->edttextout->text() != transform::outputKindAt(leetKind)->chain(bigInput)) {
        state.SkipWithError("the output field does not hold the result");
    }
}

void BareSetTextOfABigOutput(benchmark::State& state, QLineEdit* edit) {
    const QString result =
        platform::qt::toQString(transform::outputKindAt(leetKind)->chain(bigInput));
    for (auto _ : state) {
        edit->setText(QStringLiteral("Output"));
        const std::clock_t start = std::clock();
        edit->setText(result);
        state.SetIterationTime(processorSecondsSince(start));
    }
}

// The event loop as the program runs it, with nothing to do but what the window does by itself.
double processorPercentWhileIdle(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const std::clock_t before = std::clock();
    wall.start();
    loop.exec();
    return 100 * processorSecondsSince(before) * 1000 / double(wall.elapsed());
}

// A text of `state.range(0)` characters in the output field, which the user has clicked into.
void IdleWithABigFocusedOutput(benchmark::State& state, TForm1* form) {
    QLineEdit* output = platform::qt::lineEditOf(*form->edttextout);
    form->edttextout->setText(platform::Text(static_cast<std::size_t>(state.range(0)), 'x'));
    QTest::mouseClick(output, Qt::LeftButton, {}, QPoint(20, 10));
    if (!output->hasFocus() || output->selectedText().size() != state.range(0)) {
        state.SkipWithError("the click did not select the output");
        return;
    }
    processorPercentWhileIdle(1);  // what the click itself leaves to draw
    for (auto _ : state) {
        state.counters["processor_percent"] = processorPercentWhileIdle(idleSeconds);
    }
}

// The program's window, shown, with the given table.
std::unique_ptr<testing_support::ProgramWindow> openWindow(const char* table) {
    auto window = std::make_unique<testing_support::ProgramWindow>(table);
    if (!QTest::qWaitForWindowExposed(platform::qt::windowOf(window->form()))) return nullptr;
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::TApplication application(argv[0]);
    application.Initialize();
    application.setTitle("Orlvane's Letterjig");

    std::unique_ptr<testing_support::ProgramWindow> window =
        openWindow("a A 4\r\ne E 3\r\ni I 1\r\no O 0\r\nl L |_\r\nk K |<\r\n");
    if (!window) return 1;
    TForm1* form = &window->form();

    QLineEdit bare;
    bare.setMaxLength(INT_MAX);
    bare.resize(platform::qt::lineEditOf(*form->edttextout)->size());
    bare.setFont(
        platform::qt::lineEditOf(*form->edttextout)->font());  // text layout costs differ by font
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) return 1;

    for (int kind = 0; kind < int(transform::outputKinds.size()); ++kind) {
        benchmark::RegisterBenchmark("DoIt", DoIt, form)->Arg(kind);
        benchmark::RegisterBenchmark("BareSetText", BareSetText, &bare)->Arg(kind);
    }
    benchmark::Initialize(&argc, argv);
    bench::Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);

    // The window reads its table once, when it is made: the big table takes a window of its own.
    window.reset();
    window = openWindow(bigTable().c_str());
    if (!window) return 1;
    form = &window->form();
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("DoItOnABigOutput", DoItOnABigOutput, form)->UseManualTime();
    benchmark::RegisterBenchmark("BareSetTextOfABigOutput", BareSetTextOfABigOutput, &bare)
        ->UseManualTime();
    benchmark::internal::Benchmark* idle =
        benchmark::RegisterBenchmark("IdleWithABigFocusedOutput", IdleWithABigFocusedOutput, form);
    for (const std::size_t size : idleSizes) idle->Arg(static_cast<std::int64_t>(size));
    idle->Iterations(1)->Repetitions(1);
    benchmark::RunSpecifiedBenchmarks(&summary);

    std::printf(
        "\nFigures as ratios of time to the floor measured in the same run (lower is faster)\n");
    for (int kind = 0; kind < int(transform::outputKinds.size()); ++kind) {
        const std::string arg = "/" + std::to_string(kind);
        summary.printRatio("Do it, kind " + std::to_string(kind) + ", 1 MiB vs bare setText",
                           "DoIt" + arg, "BareSetText" + arg, 1.2);
    }
    summary.printRatio("Do it, 10 MiB output drawn vs bare setText", "DoItOnABigOutput/manual_time",
                       "BareSetTextOfABigOutput/manual_time", 1.2);
    for (const std::size_t size : idleSizes) {
        const std::string count = std::to_string(size);
        summary.printCounter(
            "Idle " + std::to_string(idleSeconds) + " s, " + count + " chars in focused output",
            "IdleWithABigFocusedOutput/" + count + "/iterations:1/repeats:1", "processor_percent",
            "% of a core", 1);
    }
    return 0;
}
