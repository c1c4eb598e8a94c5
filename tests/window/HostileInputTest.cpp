// Ten mebibytes pasted into the input field: each kind still gives the right output, and the
// window goes on answering events.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include "DialogAnswerer.h"
#include "OpenWindow.h"
#include "OutputPastAnySize.h"
#include "QtTestMain.h"
#include "platform/ui/qt/Cp1252QString.h"
#include "transform/OutputKinds.h"

using testing_support::OpenWindow;

// QtTest runs each private slot as a test of its own, and each opens its own window.
class HostileInputTest : public QObject {
    Q_OBJECT
  private slots:
    void tenMebibytesPastedThenEachKind() {
        OpenWindow window;
        QVERIFY(window.ready);
        const QString pattern = QStringLiteral("Leet speak: äöü € ß ÿ 0123 ");
        QString pasted;
        // Sizes here count UTF-16 units: the pattern has 27, so 388361 copies make 10485747, just
        // under the limit.
        pasted.reserve(10 << 20);
        while (pasted.size() + pattern.size() <= (10 << 20)) pasted += pattern;
        QGuiApplication::clipboard()->setText(pasted);

        window.input()->setFocus(Qt::MouseFocusReason);
        // Selecting everything first lets the paste replace whatever the field holds.
        QTest::keyClick(window.input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.input(), Qt::Key_V, Qt::ControlModifier);
        // A QLineEdit takes 32767 characters unless told otherwise and cuts the rest, so equal
        // sizes show that nothing was lost.
        QCOMPARE(window.input()->text().size(), pasted.size());

        const platform::Text input = platform::qt::toText(pasted);
        for (int kind = 0; kind < int(transform::outputKinds.size()); ++kind) {
            window.choose(kind);
            window.pressDoIt();
            // The expected text comes from running the kind's chain directly on the same input,
            // without the window.
            QVERIFY2(window.output()->text() ==
                         platform::qt::toQString(transform::outputKindAt(kind)->chain(input)),
                     qPrintable(QStringLiteral("kind %1").arg(kind)));

            bool answered = false;
            // The timer fires only when the event loop gets its turn, so the flag shows that
            // events are still handled after the large output.
            QTimer::singleShot(0, [&answered] { answered = true; });
            QTRY_VERIFY(answered);
            // One click in the output field is expected to select all of its text, however long.
            QTest::mouseClick(window.output(), Qt::LeftButton, {}, QPoint(20, 10));
            QCOMPARE(window.output()->selectedText().size(), window.output()->text().size());
        }
    }

    // "Do it" on an output that can't be had: the platform reports it, the output field stays as
    // it was, and the window goes on.
    void anOutputThatCantBeHadIsReportedAndTheOutputStays() {
        if (const char* why = testing_support::whyNoOutputIsPastAnySize()) QSKIP(why);
        const std::string table = testing_support::tableAskingPastAnySize() + "\r\n";
        OpenWindow window(table.c_str());
        QVERIFY(window.ready);
        window.type(QString::fromStdString(testing_support::inputAskingPastAnySize()));
        // A text that no kind would make from this input shows later whether the field was
        // touched.
        window.output()->setText(QStringLiteral("as it was"));
        window.choose(3);
        // It must be waiting before the button is pressed: the message box is modal, and the
        // answerer's timer closes it from within the box's own event loop.
        testing_support::DialogAnswerer answerer;
        {
            // The limit covers the press alone and is lifted at the end of this block. 1100
            // replacements of 4 MiB need about 4.3 GiB, far more than the 1 GiB of room.
            const testing_support::RoomForNoLargeOutput room;
            QVERIFY(room.inForce());
            window.pressDoIt();
        }
        QCOMPARE(answerer.seen.size(), 1u);
        QCOMPARE(answerer.seen[0].text, QStringLiteral("Zu wenig Arbeitsspeicher"));
        QCOMPARE(answerer.seen[0].buttons, QStringList{"OK"});
        QCOMPARE(window.output()->text(), QStringLiteral("as it was"));
        // An ordinary short input afterwards, "aye" turned round to "eya", shows that the window
        // still works after the failure.
        window.type(QStringLiteral("aye"));
        window.choose(1);
        window.pressDoIt();
        QCOMPARE(window.output()->text(), QStringLiteral("eya"));
    }
};

int main(int argc, char* argv[]) {
    return testing_support::runQtTests<HostileInputTest>(argc, argv, "Orlvane's Letterjig");
}

#include "HostileInputTest.moc"
