// "Do it" in the running window with a 1 MiB input, from the click to the output field holding
// the result, beside a bare QLineEdit::setText of the same result.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <climits>
#include <cstdio>

#include "Summary.h"
#include "TemporaryDirectory.h"
#include "Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/qt/Cp1252QString.h"
#include "platform/ui/qt/QtPeers.h"
#include "transform/OutputKinds.h"
#include "window/Unit1.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::TApplication application(argv[0]);
    application.Initialize();
    application.setTitle("Orlvane's Letterjig");

    testing_support::TemporaryDirectory directory;
    directory.write("LeetTable.txt", "a A 4\r\ne E 3\r\ni I 1\r\no O 0\r\nl L |_\r\nk K |<\r\n");
    testing_support::WorkingDirectory inside(directory.path());
    TForm1 form;
    Form1 = &form;
    form.create();
    form.show();
    if (!QTest::qWaitForWindowExposed(platform::qt::windowOf(form))) return 1;

    QLineEdit bare;
    bare.setMaxLength(INT_MAX);
    bare.resize(platform::qt::lineEditOf(*form.edttextout)->size());
    bare.setFont(
        platform::qt::lineEditOf(*form.edttextout)->font());  // text layout costs differ by font
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) return 1;

    for (int kind = 0; kind < int(transform::outputKinds.size()); ++kind) {
        benchmark::RegisterBenchmark("DoIt", DoIt, &form)->Arg(kind);
        benchmark::RegisterBenchmark("BareSetText", BareSetText, &bare)->Arg(kind);
    }
    benchmark::Initialize(&argc, argv);
    bench::Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);

    std::printf(
        "\nFigures as ratios of time to the floor measured in the same run (lower is faster)\n");
    for (int kind = 0; kind < int(transform::outputKinds.size()); ++kind) {
        const std::string arg = "/" + std::to_string(kind);
        summary.printRatio("Do it, kind " + std::to_string(kind) + ", 1 MiB vs bare setText",
                           "DoIt" + arg, "BareSetText" + arg, 1.2);
    }
    return 0;
}
