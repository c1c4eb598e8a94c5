// The Qt peer: what the class library's controls become as Qt widgets, and how they behave.
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <new>
#include <stdexcept>

#include "DialogAnswerer.h"
#include "QtTestMain.h"
#include "platform/ui/FormDescriptionError.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/qt/Cp1252QString.h"
#include "platform/ui/qt/DesktopPlatform.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtPeers.h"

using namespace platform;
using namespace platform::qt;
using testing_support::DialogAnswerer;

// A form whose handlers fail, to show what the platform does with what escapes them.
class FailingForm : public TForm {
  public:
    TButton* Button1 = nullptr;
    TEdit* edit = nullptr;
    int clicks = 0;

    void ThrowStandard(TObject*) {
        ++clicks;
        throw std::runtime_error("<b>broken</b> & gone");
    }
    void ThrowOther(TObject*) {
        ++clicks;
        throw 42;
    }
    void ThrowOutOfMemory(TObject*) {
        ++clicks;
        throw std::bad_alloc();
    }
    void Count(TObject*) { ++clicks; }

    const PublishedMembers& published() const override {
        static const PublishedMembers members = {
            "FailingForm",
            {Publish<FailingForm>::field("Button1", &FailingForm::Button1),
             Publish<FailingForm>::field("edit", &FailingForm::edit)},
            {Publish<FailingForm>::method("ThrowStandard", &FailingForm::ThrowStandard),
             Publish<FailingForm>::method("ThrowOther", &FailingForm::ThrowOther),
             Publish<FailingForm>::method("ThrowOutOfMemory", &FailingForm::ThrowOutOfMemory),
             Publish<FailingForm>::method("Count", &FailingForm::Count)},
        };
        return members;
    }
};

namespace {

std::string descriptionWith(const QString& buttonHandler, const QString& formProperties = {}) {
    return QStringLiteral(R"({
        "object": "Failing", "class": "FailingForm",
        "properties": {"Left": 10, "Top": 10, "Width": 300, "Height": 200 %2},
        "controls": [
            {"object": "Button1", "class": "TButton",
             "properties": {"Left": 10, "Top": 10, "Width": 80, "Height": 30, "Caption": "Go"},
             "events": {"OnClick": "%1"}},
            {"object": "edit", "class": "TEdit", "properties": {"Left": 10, "Top": 50}}
        ]})")
        .arg(buttonHandler, formProperties)
        .toStdString();
}

}  // namespace

class QtPeerTest : public QObject {
    Q_OBJECT
  private slots:
    void anExceptionEscapingAHandlerIsReportedAndSurvived_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard") << "ThrowStandard"
                                  << "<b>broken</b> & gone";
        QTest::newRow("other") << "ThrowOther"
                               << "Unbekannter Fehler";
        QTest::newRow("out of memory") << "ThrowOutOfMemory"
                                       << "Zu wenig Arbeitsspeicher";
    }
    void anExceptionEscapingAHandlerIsReportedAndSurvived() {
        QFETCH(QString, handler);
        QFETCH(QString, message);
        FailingForm form;
        form.create(descriptionWith(handler));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(windowOf(form)));

        DialogAnswerer answerer;
        QTest::mouseClick(pushButtonOf(*form.Button1), Qt::LeftButton);
        QTest::mouseClick(pushButtonOf(*form.Button1), Qt::LeftButton);

        QCOMPARE(form.clicks, 2);
        QCOMPARE(answerer.seen.size(), 2u);
        QCOMPARE(answerer.seen[0].text, message);  // plain text, never markup
        QCOMPARE(answerer.seen[0].title, QStringLiteral("Letterjig tests"));
        QCOMPARE(answerer.seen[0].buttons, QStringList{"OK"});
        QVERIFY(windowOf(form)->isVisible());
    }

    void theDescriptionSetsTheWidgets() {
        FailingForm form;
        form.create(descriptionWith("Count", R"(, "Caption": "Caf\u00e9 \u20ac")"));
        QCOMPARE(windowOf(form)->windowTitle(), QStringLiteral("Café €"));
        QCOMPARE(form.width(), 300);
        QCOMPARE(form.height(), 200);
        QCOMPARE(windowOf(form)->size(), QSize(300, 200) - frameSize);
        QCOMPARE(pushButtonOf(*form.Button1)->geometry(), QRect(10, 10, 80, 30));
        QCOMPARE(pushButtonOf(*form.Button1)->text(), QStringLiteral("Go"));
        QVERIFY(!pushButtonOf(*form.Button1)->isDefault());  // only while it has the focus
        QCOMPARE(lineEditOf(*form.edit)->pos(), QPoint(10, 50));
    }

    void aDescriptionTheProgramDoesNotCarryFailsLoudly() {
        FailingForm form;
        try {
            form.create();
            QFAIL("no error");
        } catch (const FormDescriptionError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("FailingForm"), error.what());
        }
    }

    void editFieldsHaveNoLengthLimit() {
        FailingForm form;
        form.create(descriptionWith("Count"));
        const Text longText(100000, 'x');
        form.edit->setText(longText);
        QCOMPARE(form.edit->text().size(), longText.size());
        QLineEdit* edit = lineEditOf(*form.edit);
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, "yz");
        QCOMPARE(form.edit->text().size(), longText.size() + 2);
    }

    void platformTextsAreGerman() {
        // Qt's own German translations, where the system has them
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(translations + QStringLiteral("/qtbase_de.qm"))) {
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

    // What Unicode composes is composed first; what has no composed form, or none in the code
    // page, stays apart, and only that becomes '?'.
    void decomposedLettersAreComposedFirst() {
        QVERIFY(toText(u"e\u0301") == "\xE9");
        QVERIFY(toText(u"Cafe\u0301 A\u030A u\u0308") == "Caf\xE9 \xC5 \xFC");
        QVERIFY(toText(u"\u212B") == "\xC5");          // the Angstrom sign is an A with a ring
        QVERIFY(toText(u"q\u0301") == "q?");           // no composed form
        QVERIFY(toText(u"e\u0301\u0302") == "\xE9?");  // the first accent only
        QVERIFY(toText(u"e\u0304") == "?");            // composed, but not in the code page
        QVERIFY(toText(u"\u0301e") == "?e");           // an accent before its letter
    }

    // The descriptions hold for the items set before and after them, an item beyond them has
    // none, and they are Windows-1252 like every text.
    void radioButtonsKeepTheirDescriptions() {
        QWidget form;
        QtRadioGroup group(&form);
        auto descriptions = [&group] {
            QStringList texts;
            for (QRadioButton* button : group.buttons()) texts << button->accessibleDescription();
            return texts;
        };
        group.setItems({"a", "b"});
        group.setItemDescriptions({"first", "zw\xF6lf"});
        QCOMPARE(descriptions(), QStringList({"first", u"zwölf"_qs}));
        group.setItems({"x", "y", "z"});
        QCOMPARE(descriptions(), QStringList({"first", u"zwölf"_qs, ""}));
        group.setItemDescriptions({});
        QCOMPARE(descriptions(), QStringList({"", "", ""}));
    }

    // Only GNOME on Wayland, which draws no frames for Wayland programs, sends the program to
    // its X11 display; a platform the user names and every other desktop keep Qt's choice.
    void theDesktopChoosesThePlatform_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("platform");
        const QStringList gnome = {"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME",
                                   "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"};
        QTest::newRow("GNOME on Wayland") << gnome << QByteArray("xcb;wayland");
        QTest::newRow("a GNOME of a distribution")
            << (QStringList(gnome) << "XDG_CURRENT_DESKTOP=ubuntu:GNOME")
            << QByteArray("xcb;wayland");
        QTest::newRow("GNOME Classic")
            << (QStringList(gnome) << "XDG_CURRENT_DESKTOP=GNOME-Classic:GNOME")
            << QByteArray("xcb;wayland");
        QTest::newRow("the user names Wayland")
            << (QStringList(gnome) << "QT_QPA_PLATFORM=wayland") << QByteArray();
        QTest::newRow("the user names XWayland")
            << (QStringList(gnome) << "QT_QPA_PLATFORM=xcb") << QByteArray();
        QTest::newRow("GNOME without XWayland")
            << (QStringList(gnome) << "DISPLAY=") << QByteArray();
        QTest::newRow("GNOME on X11")
            << (QStringList(gnome) << "XDG_SESSION_TYPE=x11") << QByteArray();
        QTest::newRow("a desktop named like GNOME")
            << (QStringList(gnome) << "XDG_CURRENT_DESKTOP=GNOMEish") << QByteArray();
        for (const char* desktop : {"KDE", "sway", "weston"}) {
            QTest::newRow(desktop)
                << (QStringList(gnome) << u"XDG_CURRENT_DESKTOP=%1"_qs.arg(desktop))
                << QByteArray();
        }
        QTest::newRow("no desktop named")
            << (QStringList(gnome) << "XDG_CURRENT_DESKTOP=") << QByteArray();
    }
    void theDesktopChoosesThePlatform() {
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, platform);
        // the last setting of a name counts
        const auto variable = [&environment](const char* name) {
            QByteArray value;
            for (const QString& setting : environment) {
                if (setting.section(u'=', 0, 0) == QLatin1String(name)) {
                    value = setting.section(u'=', 1).toUtf8();
                }
            }
            return value;
        };
        QCOMPARE(desktopPlatform(variable), platform);
    }
};

int main(int argc, char* argv[]) {
    return testing_support::runQtTests<QtPeerTest>(argc, argv, "Letterjig tests");
}

#include "QtPeerTest.moc"
