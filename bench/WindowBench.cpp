// "Do it" in the running window with a 1 MiB input, from the click to the output field holding
// the result, beside a bare QLineEdit::setText of the same result.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <climits>
#include <cstdio>

#include "Summary.h"
#include "TemporaryDirectory.h"
#include "Texts.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/TApplication.h"
#include "transform/OutputKinds.h"
#include "window/Unit1.h"

namespace {

const platform::Text& input() {
    static const platform::Text text = bench::sampleText(1 << 20);
    return text;
}

void DoIt(benchmark::State& state, TForm1* form) {
    const int kind = static_cast<int>(state.range(0));
    form->edttext->setText(input());
    form->rgaction->buttons().at(kind)->click();
    const QString expected = platform::toQString(*transform::outputOfKind(kind, input()));
    // The field is set to another text between the runs: Qt skips a text it already shows.
    for (auto _ : state) {
        state.PauseTiming();
        form->edttextout->setText("Output");
        state.ResumeTiming();
        form->Button1->pushButton()->click();
    }
    if (form->edttextout->lineEdit()->text() != expected) {
        state.SkipWithError("the output field does not hold the result");
    }
}

void BareSetText(benchmark::State& state, QLineEdit* edit) {
    const QString result =
        platform::toQString(*transform::outputOfKind(static_cast<int>(state.range(0)), input()));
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
    if (!QTest::qWaitForWindowExposed(form.window())) return 1;

    QLineEdit bare;
    bare.setMaxLength(INT_MAX);
    bare.resize(form.edttextout->lineEdit()->size());
    bare.setFont(form.edttextout->lineEdit()->font());  // text layout costs differ by font
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) return 1;

    for (int kind = 0; kind < transform::OutputKindCount; ++kind) {
        benchmark::RegisterBenchmark("DoIt", DoIt, &form)->Arg(kind);
        benchmark::RegisterBenchmark("BareSetText", BareSetText, &bare)->Arg(kind);
    }
    benchmark::Initialize(&argc, argv);
    bench::Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);

    std::printf(
        "\nFigures as ratios of time to the floor measured in the same run (lower is faster)\n");
    for (int kind = 0; kind < transform::OutputKindCount; ++kind) {
        const std::string arg = "/" + std::to_string(kind);
        summary.printRatio("Do it, kind " + std::to_string(kind) + ", 1 MiB vs bare setText",
                           "DoIt" + arg, "BareSetText" + arg, 1.2);
    }
    return 0;
}
