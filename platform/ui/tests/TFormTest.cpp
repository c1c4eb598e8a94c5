#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

#include "DialogAnswerer.h"
#include "QtTestMain.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/FormDescriptionError.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

using namespace platform;
using testing_support::DialogAnswerer;

// A form whose handlers fail, to show what the platform does with what escapes them.
class FailingForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(platform::TButton* Button1 MEMBER Button1)
    Q_PROPERTY(platform::TEdit* edit MEMBER edit)
  public:
    TButton* Button1 = nullptr;
    TEdit* edit = nullptr;
    int clicks = 0;

    Q_INVOKABLE void ThrowStandard(QObject*) {
        ++clicks;
        throw std::runtime_error("<b>broken</b> & gone");
    }
    Q_INVOKABLE void ThrowOther(QObject*) {
        ++clicks;
        throw 42;
    }
    Q_INVOKABLE void Count(QObject*) { ++clicks; }
};

namespace {

QByteArray descriptionWith(const QString& buttonHandler, const QString& extraControl = {},
                           const QString& formProperties = {}) {
    return QStringLiteral(R"({
        "object": "Failing", "class": "FailingForm",
        "properties": {"Left": 10, "Top": 10, "Width": 300, "Height": 200 %3},
        "controls": [
            {"object": "Button1", "class": "TButton",
             "properties": {"Left": 10, "Top": 10, "Width": 80, "Height": 30, "Caption": "Go"},
             "events": {"OnClick": "%1"}},
            {"object": "edit", "class": "TEdit", "properties": {"Left": 10, "Top": 50}} %2
        ]})")
        .arg(buttonHandler, extraControl, formProperties)
        .toUtf8();
}

}  // namespace

class TFormTest : public QObject {
    Q_OBJECT
  private slots:
    void anExceptionEscapingAHandlerIsReportedAndSurvived_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard") << "ThrowStandard"
                                  << "<b>broken</b> & gone";
        QTest::newRow("other") << "ThrowOther"
                               << "Unbekannter Fehler";
    }
    void anExceptionEscapingAHandlerIsReportedAndSurvived() {
        QFETCH(QString, handler);
        QFETCH(QString, message);
        FailingForm form;
        form.create(descriptionWith(handler));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(form.window()));

        DialogAnswerer answerer;
        QTest::mouseClick(form.Button1->pushButton(), Qt::LeftButton);
        QTest::mouseClick(form.Button1->pushButton(), Qt::LeftButton);

        QCOMPARE(form.clicks, 2);
        QCOMPARE(answerer.seen.size(), 2u);
        QCOMPARE(answerer.seen[0].text, message);  // plain text, never markup
        QCOMPARE(answerer.seen[0].title, QStringLiteral("Letterjig tests"));
        QCOMPARE(answerer.seen[0].buttons, QStringList{"OK"});
        QVERIFY(form.window()->isVisible());
    }

    void descriptionErrorsNameWhatIsWrong_data() {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown handler") << descriptionWith("Missing") << "Missing";
        QTest::newRow("unknown class")
            << descriptionWith("Count", R"(, {"object": "x", "class": "TMemo"})") << "TMemo";
        QTest::newRow("unknown field")
            << descriptionWith("Count", R"(, {"object": "stranger", "class": "TEdit"})")
            << "stranger";
        QTest::newRow("field of another class")
            << QByteArray(R"({"object": "f", "class": "FailingForm", "controls": [
                   {"object": "Button1", "class": "TEdit"}, {"object": "edit", "class": "TEdit"}]})")
            << "Button1";
        QTest::newRow("field without control")
            << QByteArray(R"({"object": "f", "class": "FailingForm", "controls": [
                   {"object": "Button1", "class": "TButton"}]})")
            << "edit";
        QTest::newRow("unknown control property")
            << QByteArray(R"({"object": "f", "class": "FailingForm", "controls": [
                   {"object": "Button1", "class": "TButton"},
                   {"object": "edit", "class": "TEdit", "properties": {"Colour": 3}}]})")
            << "Colour";
        QTest::newRow("unknown form property")
            << descriptionWith("Count", {}, R"(, "Shape": 1)") << "Shape";
        QTest::newRow("wrong kind of value")
            << descriptionWith("Count", {}, R"(, "Caption": 12)") << "Caption";
        QTest::newRow("unknown event")
            << QByteArray(R"({"object": "f", "class": "FailingForm", "controls": [
                   {"object": "Button1", "class": "TButton"},
                   {"object": "edit", "class": "TEdit", "events": {"OnHover": "Count"}}]})")
            << "OnHover";
        QTest::newRow("another class")
            << QByteArray(R"({"object": "f", "class": "TForm9"})") << "TForm9";
        QTest::newRow("no JSON") << QByteArray("{ not json") << "JSON";
    }
    void descriptionErrorsNameWhatIsWrong() {
        QFETCH(QByteArray, description);
        QFETCH(QString, named);
        FailingForm form;
        try {
            form.create(description);
            QFAIL("no error");
        } catch (const FormDescriptionError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(named), error.what());
        }
    }

    void theDescriptionSetsTheControls() {
        FailingForm form;
        form.create(descriptionWith("Count", {}, R"(, "Caption": "Caf\u00e9 \u20ac")"));
        QCOMPARE(form.window()->windowTitle(), QStringLiteral("Café €"));
        QCOMPARE(form.width(), 300);
        QCOMPARE(form.height(), 200);
        QCOMPARE(form.window()->size(), QSize(300, 200) - TForm::frameSize);
        QCOMPARE(form.Button1->pushButton()->geometry(), QRect(10, 10, 80, 30));
        QCOMPARE(form.Button1->pushButton()->text(), QStringLiteral("Go"));
        QVERIFY(!form.Button1->pushButton()->autoDefault());
        QCOMPARE(form.edit->objectName(), QStringLiteral("edit"));
    }

    void editFieldsHaveNoLengthLimit() {
        FailingForm form;
        form.create(descriptionWith("Count"));
        const Text longText(100000, 'x');
        form.edit->setText(longText);
        QCOMPARE(form.edit->text().size(), longText.size());
        form.edit->lineEdit()->setFocus();
        form.edit->lineEdit()->end(false);
        QTest::keyClicks(form.edit->lineEdit(), "yz");
        QCOMPARE(form.edit->text().size(), longText.size() + 2);
    }

    void platformTextsAreGerman() {
        // Qt's own German translations, where the system has them
        if (QCoreApplication::translate("QLineEdit", "&Undo") == u"&Undo") {
            QSKIP("Qt's German translations are not installed");
        }
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    }

    void conversionKeepsEveryByte() {
        Text everyByte;
        for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
        const QString unicode = toQString(everyByte);
        QCOMPARE(unicode.size(), 256);
        QCOMPARE(unicode[0x80], QChar(0x20AC));
        QCOMPARE(unicode[0x81], QChar(0x81));
        QCOMPARE(unicode[0xE4], QChar(0xE4));
        QVERIFY(toText(unicode) == everyByte);
    }

    void charactersTheCodePageLacksBecomeQuestionMarks() {
        QVERIFY(toText(u"a\u0100b") == "a?b");
        QVERIFY(toText(u"\U0001F600!") == "?!");         // one character, two UTF-16 units
        QVERIFY(toText(QString(QChar(0xD800))) == "?");  // a lone surrogate
        QVERIFY(toText(u"\u20ac\u0178") == "\x80\x9F");
    }
};

int main(int argc, char* argv[]) {
    return testing_support::runQtTests<TFormTest>(argc, argv, "Letterjig tests");
}

#include "TFormTest.moc"
