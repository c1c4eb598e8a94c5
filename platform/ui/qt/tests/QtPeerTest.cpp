// The Qt peer: what the class library's controls become as Qt widgets, and how they behave.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCharFormat>
#include <limits>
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
#include "platform/ui/qt/LongLineEdit.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtPeers.h"

using namespace platform;
using namespace platform::qt;

// u"..."_s: Qt 6.4 has it, and later Qt deprecates the older _qs
using namespace Qt::Literals::StringLiterals;
using testing_support::DialogAnswerer;

// A form whose handlers fail, to show what the platform does with what escapes them.
class FailingForm : public TForm {
  public:
    // Both pointers are null until create() matches the object names of the description with the
    // fields listed in published(), so a test may dereference them only after create().
    TButton* Button1 = nullptr;
    TEdit* edit = nullptr;
    int clicks = 0;

    // The count goes up before the throw, so a handler that ran and failed can be told from one
    // that never ran. The text holds tags and an ampersand because a dialog that took it for rich
    // text would show something else.
    void ThrowStandard(TObject*) {
        ++clicks;
        throw std::runtime_error("<b>broken</b> & gone");
    }
    // An int is not a std::exception and has no what(), so this one reaches only a catch-all, and
    // the message has to be a general one.
    void ThrowOther(TObject*) {
        ++clicks;
        throw 42;
    }
    // std::bad_alloc derives from std::exception, so it gets its own message only if it is caught
    // before the standard exceptions; otherwise its what() would be shown.
    void ThrowOutOfMemory(TObject*) {
        ++clicks;
        throw std::bad_alloc();
    }
    void Count(TObject*) { ++clicks; }

    // The strings are the names a description uses, so each must match the "object" and "OnClick"
    // values in descriptionWith(). The table is built at the first call and lives on, which keeps
    // the returned reference valid.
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

// Under an emulator (a build for another processor) the long lines' tests take the shortest
// length that shows each fault: every length takes minutes there. A native build takes them all.
QList<int> longLines(QList<int> lengths) {
#if LETTERJIG_UNDER_EMULATOR
    return lengths.first(1);
#else
    return lengths;
#endif
}

// The handler's name replaces %1 and the extra form properties replace %2. Those follow directly
// after the height, so a caller that passes any must begin them with a comma; the empty default
// leaves valid JSON.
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

// A sentence of `length` characters, words of different widths, as wide as `length` characters
// of text usually are.
QString sentence(qsizetype length) {
    // One round is 47 characters long. sentence(120) therefore appends three rounds, 141
    // characters, and cuts the surplus, so that the text ends in "sit amet".
    static const QString words =
        QStringLiteral("Lorem ipsum dolor sit amet, consectetur W\u00e4lder ");
    QString text;
    while (text.size() < length) text += words;
    text.truncate(length);
    return text;
}

QStringList times(int count, const QString& key) {
    QStringList keys;
    for (int index = 0; index < count; ++index) keys << key;
    return keys;
}

// An edit field of the peer and Qt's own line edit, alike in all but the drawing, in one active
// window whose first focus goes to a button.
struct SideBySide {
    // Declared first, so that it is built before the widgets that take it as their parent and
    // destroyed after them. A parent that went first would delete children that are members here,
    // not heap objects.
    QWidget window;
    QPushButton first{QStringLiteral("first"), &window};
    QtEdit ours{&window, [] {}};
    QLineEdit qts{&window};

    // Both fields get the same left edge, width and height and differ only in their row, so their
    // images can be compared pixel by pixel and one x means the same place in both.
    SideBySide() {
        window.resize(260, 100);
        first.setGeometry(2, 70, 60, 25);
        ours.lineEdit()->setGeometry(2, 5, 235, 21);
        qts.setGeometry(2, 35, 235, 21);
        // A QLineEdit takes 32767 characters unless told otherwise; without the limit both fields
        // accept the same texts.
        qts.setMaxLength(std::numeric_limits<int>::max());
        window.show();
        window.activateWindow();
    }
    // To be called before a field is used: a line edit shows its caret only in the active window.
    // The button must hold the focus at that point, so that a field grabbed without any keys is
    // drawn unfocused.
    bool ready() { return QTest::qWaitForWindowActive(&window) && first.hasFocus(); }
    // Throughout these tests true stands for the peer's field and false for Qt's own.
    QLineEdit* edit(bool peer) { return peer ? ours.lineEdit() : &qts; }
    QImage drawn(bool peer) { return edit(peer)->grab().toImage(); }
    // glyphs that advance by whole pixels
    void hintFully() {
        QFont font = window.font();
        font.setHintingPreference(QFont::PreferFullHinting);
        window.setFont(font);
    }

    // Gives the field the focus by a click's reason, presses the keys, each a sequence such as
    // "Shift+Left", drawing the field after each key where asked to, and draws it.
    QImage drawnAfter(bool peer, const QStringList& keys, bool drawnBetween) {
        QLineEdit* field = edit(peer);
        // A QLineEdit selects its whole text when Tab brings the focus, but not for a mouse click.
        // With this reason the keys start from the caret that setText() left at the end, with
        // nothing selected.
        field->setFocus(Qt::MouseFocusReason);
        for (const QString& key : keys) {
            // Only the first combination of the sequence is used: "Shift+Left" gives the key Left
            // with the Shift modifier.
            const QKeyCombination combination = QKeySequence(key)[0];
            QTest::keyClick(field, combination.key(), combination.keyboardModifiers());
            // repaint() draws at once, where update() would merge several keys into one drawing. A
            // line edit adjusts its scroll as it paints, starting from the scroll it had, so
            // drawing at each key can end in another view than one drawing at the end.
            if (drawnBetween) field->repaint();
        }
        return field->grab().toImage();
    }
};

// The regions that a widget is painted in, outside of grabs.
class PaintsSeen : public QObject {
  public:
    explicit PaintsSeen(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;
    QImage grabbed() {
        grabbing_ = true;
        const QImage image = widget_->grab().toImage();
        grabbing_ = false;
        return image;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint && !grabbing_) {
            regions << static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

  private:
    QWidget* widget_;
    bool grabbing_ = false;
};

// How many pixels inside `rectangle` are darker than half.
int darkPixels(const QImage& image, const QRect& rectangle) {
    int count = 0;
    const QRect inside = rectangle & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++count;
        }
    }
    return count;
}

// Whether the images differ at a pixel outside `rectangle`.
bool differOutside(const QImage& one, const QImage& other, const QRect& rectangle) {
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (!rectangle.contains(x, y) && one.pixel(x, y) != other.pixel(x, y)) return true;
        }
    }
    return false;
}

// Clicks, drags, drops or pastes with the middle button at `x` in the field, as `action` says;
// a drag goes on to `toX`.
void actWithThePointer(QLineEdit* field, const QString& action, int x, int toX) {
    const QPoint at(x, field->height() / 2);
    const QPoint to(toX, at.y());
    if (action == u"click") {
        QTest::mouseClick(field, Qt::LeftButton, {}, at);
    } else if (action == u"shift-click") {
        QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, at);
    } else if (action == u"double click") {
        QTest::mouseDClick(field, Qt::LeftButton, {}, at);
    } else if (action == u"drag") {
        QTest::mousePress(field, Qt::LeftButton, {}, at);
        QTest::mouseMove(field, to);
        QTest::mouseRelease(field, Qt::LeftButton, {}, to);
    } else if (action == u"middle button") {
        QTest::mouseClick(field, Qt::MiddleButton, {}, at);
    } else {
        QMimeData dropped;
        dropped.setText(QStringLiteral("dropped"));
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
    }
}

// What a field holds and shows.
struct Seen {
    explicit Seen(QLineEdit* field)
        : text(field->text()),
          cursor(field->cursorPosition()),
          selectionStart(field->selectionStart()),
          selectionLength(field->selectionLength()),
          caret(field->inputMethodQuery(Qt::ImCursorRectangle).toRect()),
          drawn(field->grab().toImage()) {}
    QString text;
    int cursor;
    int selectionStart;
    int selectionLength;
    QRect caret;
    QImage drawn;
};

// An empty result means that the images are equal. The search runs row by row, so a difference at
// 9,0 is reported before one at 0,1. The sizes are compared first because the loops read both
// images at the coordinates of the first.
QByteArray whereTheyDiffer(const QImage& ours, const QImage& qts) {
    if (ours.size() != qts.size()) return "the sizes differ";
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != qts.pixel(x, y)) {
                return QStringLiteral("first at %1,%2").arg(x).arg(y).toUtf8();
            }
        }
    }
    return {};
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

        // Has to exist before the clicks, because the dialogs it records open while a click is
        // being handled.
        DialogAnswerer answerer;
        QTest::mouseClick(pushButtonOf(*form.Button1), Qt::LeftButton);
        // The second click shows that the button still calls its handler after the first failure
        // and that this failure is reported as well.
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
        // The described size is that of the whole window, frame included, while a widget's size()
        // leaves the frame out; hence the subtraction.
        QCOMPARE(windowOf(form)->size(), QSize(300, 200) - frameSize);
        QCOMPARE(pushButtonOf(*form.Button1)->geometry(), QRect(10, 10, 80, 30));
        QCOMPARE(pushButtonOf(*form.Button1)->text(), QStringLiteral("Go"));
        QVERIFY(!pushButtonOf(*form.Button1)->isDefault());  // only while it has the focus
        // The description gives this field no width or height, so only its position is compared.
        QCOMPARE(lineEditOf(*form.edit)->pos(), QPoint(10, 50));
    }

    void aDescriptionTheProgramDoesNotCarryFailsLoudly() {
        FailingForm form;
        try {
            // Without an argument create() has to find the description by the form's class. None
            // exists for this one, and the error must name the class so that the cause can be
            // found.
            form.create();
            QFAIL("no error");
        } catch (const FormDescriptionError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("FailingForm"), error.what());
        }
    }

    void editFieldsHaveNoLengthLimit() {
        FailingForm form;
        form.create(descriptionWith("Count"));
        // Well above the 32767 characters at which a QLineEdit cuts its text by default.
        const Text longText(100000, 'x');
        form.edit->setText(longText);
        QCOMPARE(form.edit->text().size(), longText.size());
        QLineEdit* edit = lineEditOf(*form.edit);
        edit->setFocus();
        // Moves the caret behind the last character without selecting, so that the typed letters
        // are added and replace nothing. Typing is tested besides setText() because a length limit
        // would stop both.
        edit->end(false);
        QTest::keyClicks(edit, "yz");
        QCOMPARE(form.edit->text().size(), longText.size() + 2);
    }

    // The field draws its line as Qt's own line edit draws it: the text, the scroll that keeps
    // the caret in view, the selection and the caret. Of a line too long to lay out whole it
    // lays out the part that shows; where each glyph advances by whole pixels, as with a font's
    // full hinting, that part comes out at the very pixels where Qt draws the whole line.
    void anEditFieldDrawsItsLineAsQtDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("drawnBetween");
        QTest::addColumn<bool>("fullHinting");
        const QString overflowing = sentence(120);
        const QString long_ = sentence(3000);
        const QStringList none;
        const QStringList end = {"End"};
        const auto row = [](const char* name, const QString& text, const QStringList& keys,
                            bool drawnBetween = false, bool fullHinting = false) {
            QTest::newRow(name) << text << keys << drawnBetween << fullHinting;
        };
        row("short, without the focus", "Output", none);
        row("short, the caret after two", "Output", {"Home", "Right", "Right"});
        row("short, all selected", "Output", {"Home", "Shift+End"});
        row("empty", "", none);
        row("control characters and a tab", u"a\tb\u0001c \u00e4\u00f6\u00fc \u20ac \u00df"_s, end);
        row("overflowing, the caret at the end", overflowing, end);
        row("overflowing, the caret back in view", overflowing, end + times(10, "Left"));
        row("overflowing, the caret back beyond the view", overflowing, end + times(70, "Left"));
        row("overflowing, the caret back, drawn at each key", overflowing, end + times(70, "Left"),
            true);
        row("overflowing, from the start on", overflowing,
            QStringList({"End", "Home"}) + times(50, "Right"), true);
        row("overflowing, the end pulled back by deleting", overflowing,
            end + times(30, "Left") + times(40, "Delete"), true);
        row("overflowing, a part selected", overflowing,
            end + times(20, "Left") + times(15, "Shift+Left"));
        row("overflowing, all selected", overflowing, {"Home", "Shift+End"});
        row("long, words back from the end", long_, end + times(150, "Ctrl+Left"));
        row("long, words back from the end, drawn at each key", long_,
            end + times(150, "Ctrl+Left"), true);
        row("long, selected by words", long_,
            end + times(40, "Ctrl+Left") + times(30, "Ctrl+Shift+Left"), true);

        const QString longer = sentence(6000);
        row("longer, the caret at the end", longer, end, false, true);
        row("longer, words back from the end", longer, end + times(300, "Ctrl+Left"), false, true);
        row("longer, words back from the end, drawn at each key", longer,
            end + times(300, "Ctrl+Left"), true, true);
        row("longer, from the start on, drawn at each key", longer,
            QStringList({"End", "Home"}) + times(600, "Right"), true, true);
        row("longer, typed into, drawn at each key", longer,
            end + times(200, "Ctrl+Left") + QStringList({"X", "Y", "Space", "Z"}), true, true);
        row("longer, deleted back, drawn at each key", longer,
            end + times(100, "Left") + times(40, "Backspace"), true, true);
        row("longer, selected by words", longer,
            end + times(100, "Ctrl+Left") + times(20, "Ctrl+Shift+Left"), true, true);
        row("longer, all selected", longer, {"Home", "Shift+End"}, false, true);
    }
    void anEditFieldDrawsItsLineAsQtDoes() {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(bool, drawnBetween);
        QFETCH(bool, fullHinting);
        SideBySide both;
        if (fullHinting) {
            QFont font = both.window.font();
            font.setHintingPreference(QFont::PreferFullHinting);
            both.window.setFont(font);
        }
        QVERIFY(both.ready());
        both.edit(true)->setText(text);
        both.edit(false)->setText(text);
        const bool focused = !keys.isEmpty() || text.isEmpty();
        const QImage ours =
            focused ? both.drawnAfter(true, keys, drawnBetween) : both.edit(true)->grab().toImage();
        const QImage qts = focused ? both.drawnAfter(false, keys, drawnBetween)
                                   : both.edit(false)->grab().toImage();
        QCOMPARE(both.edit(true)->cursorPosition(), both.edit(false)->cursorPosition());
        QCOMPARE(both.edit(true)->text(), both.edit(false)->text());
        QVERIFY2(ours == qts, whereTheyDiffer(ours, qts).constData());
    }

    // The field relies on pieces of Qt's that no interface promises; where one is missing it
    // leaves its line to Qt. This Qt has them all: the field draws its line itself, from the start
    // and once its caret blinks with the focus.
    void theQtPiecesTheFieldReliesOnAreFound() {
        SideBySide both;
        QVERIFY(both.ready());
        const auto* field = dynamic_cast<LongLineEdit*>(both.edit(true));
        QVERIFY(field);
        QVERIFY(field->drawsItsLine());
        both.edit(true)->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        QVERIFY(field->drawsItsLine());
    }

    // Idle with 10 MiB in the focused field, each blink draws the caret's rectangle alone, from
    // the part of the line laid out before, and the caret shows, goes and shows again.
    void aBlinkDrawsTheCaretAlone() {
        SideBySide both;
        QVERIFY(both.ready());
        QLineEdit* edit = both.edit(true);
        const auto* field = dynamic_cast<LongLineEdit*>(edit);
        QVERIFY(field);
        // ending in spaces, the caret stands clear of the glyphs
        edit->setText(sentence((10 << 20) - 2) + QStringLiteral("  "));
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();  // what the text and the focus leave to draw
        PaintsSeen paints(edit);
        const unsigned laidOut = field->partsLaidOut();
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QList<QImage> drawn = {paints.grabbed()};
        for (int blink = 1; blink <= 3; ++blink) {
            QTRY_VERIFY_WITH_TIMEOUT(paints.regions.size() >= blink, 10000);
            drawn << paints.grabbed();
        }
        for (const QRegion& region : std::as_const(paints.regions)) {
            QVERIFY2(caret.contains(region.boundingRect()),
                     qPrintable(QStringLiteral("a blink drew %1,%2 %3x%4")
                                    .arg(region.boundingRect().x())
                                    .arg(region.boundingRect().y())
                                    .arg(region.boundingRect().width())
                                    .arg(region.boundingRect().height())));
        }
        QCOMPARE(field->partsLaidOut(), laidOut);
        QVERIFY(darkPixels(drawn[0], caret) > darkPixels(drawn[1], caret));
        QVERIFY(drawn[2] == drawn[0]);
        QVERIFY(drawn[3] == drawn[1]);
        QVERIFY(!differOutside(drawn[0], drawn[1], caret));
        QVERIFY(field->drawsItsLine());  // Qt's drawing measures the whole line at each blink
    }

    // Qt's own line edit shows nothing beyond 2^23 pixels of its line, some million characters;
    // the field shows the end of a line of any length as Qt shows the end of a short one, and
    // its start, and moves its caret there.
    void aLineBeyondQtsReachShowsAsAShortOne_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("the end") << QStringList({"End"});
        QTest::newRow("back from the end") << QStringList({"End"}) + times(10, "Left");
        // The caret visits the end first, so the view has to come back across the whole line
        // instead of starting at its beginning.
        QTest::newRow("the start") << QStringList({"End", "Home"});
        QTest::newRow("on from the start") << QStringList({"End", "Home"}) + times(10, "Right");
    }
    void aLineBeyondQtsReachShowsAsAShortOne() {
        QFETCH(QStringList, keys);
        SideBySide both;
        both.hintFully();
        QVERIFY(both.ready());
        const QString end = QStringLiteral("ye END");
        // These are 3145728 letters and the ending; at 2.67 pixels or more for each x the line
        // passes 2^23 pixels, which are 8388608.
        both.edit(true)->setText(QString(3 << 20, u'x') + end);
        // A hundred letters are enough to overflow the field too. Around both ends the two lines
        // hold the same characters, so the parts in view have to look the same.
        both.edit(false)->setText(QString(100, u'x') + end);
        const QImage ours = both.drawnAfter(true, keys, true);
        const QImage qts = both.drawnAfter(false, keys, true);
        QVERIFY2(ours == qts, whereTheyDiffer(ours, qts).constData());
    }

    // In a line scrolled by the caret, the mouse and a drop act on the character drawn under
    // the pointer, as in Qt's own line edit, and an input method's window stands by the caret.
    void thePointerActsWhereTheLineShows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("toX");
        const QString overflowing = sentence(120);
        const QString longer = sentence(6000);
        const QStringList end = {"End"};
        QTest::newRow("click, scrolled to the end") << overflowing << end << "click" << 30 << 0;
        QTest::newRow("click, scrolled back")
            << longer << end + times(300, "Ctrl+Left") << "click" << 120 << 0;
        QTest::newRow("click, scrolled on from the start")
            << longer << QStringList({"End", "Home"}) + times(500, "Right") << "click" << 10 << 0;
        QTest::newRow("shift-click")
            << longer << end + times(50, "Ctrl+Left") << "shift-click" << 20 << 0;
        QTest::newRow("double click on a word") << overflowing << end << "double click" << 100 << 0;
        QTest::newRow("drag back")
            << longer << end + times(100, "Ctrl+Left") << "drag" << 200 << 40;
        QTest::newRow("drag beyond the right edge")
            << longer << end + times(100, "Ctrl+Left") << "drag" << 100 << 300;
        QTest::newRow("drop") << overflowing << end << "drop" << 60 << 0;
        QTest::newRow("drop, scrolled back")
            << longer << end + times(200, "Ctrl+Left") << "drop" << 150 << 0;
    }
    void thePointerActsWhereTheLineShows() {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QString, action);
        QFETCH(int, x);
        QFETCH(int, toX);
        SideBySide both;
        both.hintFully();
        QVERIFY(both.ready());
        const auto act = [&](bool peer) {
            QLineEdit* field = both.edit(peer);
            field->setText(text);
            both.drawnAfter(peer, keys, true);
            actWithThePointer(field, action, x, toX);
            return Seen(field);
        };
        const Seen ours = act(true);
        const Seen qts = act(false);
        QCOMPARE(ours.text, qts.text);
        QCOMPARE(ours.cursor, qts.cursor);
        QCOMPARE(ours.selectionStart, qts.selectionStart);
        QCOMPARE(ours.selectionLength, qts.selectionLength);
        QCOMPARE(ours.caret, qts.caret);
        QVERIFY2(ours.drawn == qts.drawn, whereTheyDiffer(ours.drawn, qts.drawn).constData());
    }

    // Beyond 2^23 pixels Qt's line edit folds every place of its line into one. There too the
    // mouse, the middle button and a drop act on the character drawn under the pointer, as in
    // Qt's own line edit on a short line that shows the same around its caret.
    void thePointerActsWhereTheLineShowsAtAnyLength_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("caret");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("toX");
        struct Action {
            const char* name;
            int x;
            int toX;
        };
        const Action actions[] = {
            {"click", 100, 0},      {"double click", 100, 0}, {"drag", 200, 40}, {"drag", 40, 200},
            {"shift-click", 20, 0}, {"middle button", 60, 0}, {"drop", 60, 0}};
        for (const int length : longLines({1500000, 5000000, 10 << 20})) {
            for (const char* caret : {"end", "middle", "start"}) {
                for (const Action& action : actions) {
                    QTest::addRow("%d, caret at the %s, %s %d to %d", length, caret, action.name,
                                  action.x, action.toX)
                        << length << QString::fromLatin1(caret) << QString::fromLatin1(action.name)
                        << action.x << action.toX;
                }
            }
        }
    }
    void thePointerActsWhereTheLineShowsAtAnyLength() {
        QFETCH(int, length);
        QFETCH(QString, caret);
        QFETCH(QString, action);
        QFETCH(int, x);
        QFETCH(int, toX);
        SideBySide both;
        both.hintFully();
        QVERIFY(both.ready());
        // what shows, between fillers that don't
        const QString shown = sentence(400);
        const qsizetype shortFiller = 100;
        const qsizetype longFiller = length - shown.size();
        QString ours;
        QString qts;
        qsizetype offset = 0;  // of the long line's places from the short one's
        qsizetype cursor = 0;  // in the short line
        if (caret == u"end") {
            ours = QString(longFiller, u'x') + shown;
            qts = QString(shortFiller, u'x') + shown;
            offset = longFiller - shortFiller;
            cursor = qts.size();
        } else if (caret == u"middle") {
            ours =
                QString(longFiller / 2, u'x') + shown + QString(longFiller - longFiller / 2, u'x');
            qts = QString(shortFiller, u'x') + shown + QString(shortFiller, u'x');
            offset = longFiller / 2 - shortFiller;
            cursor = shortFiller + 200;
        } else {
            ours = shown + QString(longFiller, u'x');
            qts = shown + QString(shortFiller, u'x');
        }
        QImage before[2];
        const auto act = [&](bool peer) {
            QLineEdit* field = both.edit(peer);
            field->setText(peer ? ours : qts);
            both.drawnAfter(peer, {}, false);  // from the end, where setText leaves the caret
            field->setCursorPosition(static_cast<int>(cursor + (peer ? offset : 0)));
            before[peer] = both.drawn(peer);
            actWithThePointer(field, action, x, toX);
            return Seen(field);
        };
        const Seen seenInOurs = act(true);
        const Seen seenInQts = act(false);
        QVERIFY2(before[true] == before[false],
                 whereTheyDiffer(before[true], before[false]).constData());
        QCOMPARE(seenInOurs.text.size() - seenInQts.text.size(), ours.size() - qts.size());
        QVERIFY(seenInOurs.text.mid(offset, seenInQts.text.size()) == seenInQts.text);
        QCOMPARE(seenInOurs.cursor - offset, seenInQts.cursor);
        QCOMPARE(seenInOurs.selectionLength, seenInQts.selectionLength);
        if (seenInQts.selectionLength > 0) {
            QCOMPARE(seenInOurs.selectionStart - offset, seenInQts.selectionStart);
        }
        QCOMPARE(seenInOurs.caret, seenInQts.caret);
        QVERIFY2(seenInOurs.drawn == seenInQts.drawn,
                 whereTheyDiffer(seenInOurs.drawn, seenInQts.drawn).constData());
    }

    // What an input method composes shows as in Qt's own line edit, in a scrolled line too,
    // and so does the line once the text is committed, or given up.
    void aTextBeingComposedShowsAsQtShowsIt_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("committed");
        // The caret walks from 0 to 60 and the line is drawn at each step, so it scrolls only as
        // far as needed and the caret ends at the right edge, where the composed text has no room
        // left.
        const QStringList atTheRightEdge = QStringList({"Home"}) + times(60, "Right");
        QTest::newRow("committed at the end") << QStringList({"End"}) << true;
        QTest::newRow("committed at the right edge") << atTheRightEdge << true;
        QTest::newRow("given up at the right edge") << atTheRightEdge << false;
    }
    void aTextBeingComposedShowsAsQtShowsIt() {
        QFETCH(QStringList, keys);
        QFETCH(bool, committed);
        SideBySide both;
        QVERIFY(both.ready());
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        const QString accents = QStringLiteral("\u00b4\u00b4\u00b4");
        // The format covers all three accents, from 0 on, and the caret stands behind them at 3;
        // its length of 1 makes it visible, since 0 would hide it.
        const QList<QInputMethodEvent::Attribute> attributes = {
            {QInputMethodEvent::TextFormat, 0, int(accents.size()), underlined},
            {QInputMethodEvent::Cursor, int(accents.size()), 1, QVariant()}};
        // Indexed by the loop's bool: [1] is the peer's image, [0] is Qt's.
        QImage composed[2];
        QImage after[2];
        for (const bool peer : {true, false}) {
            QLineEdit* field = both.edit(peer);
            field->setText(sentence(120));
            both.drawnAfter(peer, keys, true);
            QInputMethodEvent composing(accents, attributes);
            QApplication::sendEvent(field, &composing);
            composed[peer] = both.drawn(peer);
            // An event without any text ends the composition and inserts nothing. With a commit
            // string the é goes into the line where the accents were shown.
            QInputMethodEvent ending;
            if (committed) ending.setCommitString(QStringLiteral("\u00e9"));
            QApplication::sendEvent(field, &ending);
            after[peer] = both.drawn(peer);
        }
        // Composed text is not part of text() until it is committed, so this compares what stays
        // in the line at the end.
        QCOMPARE(both.edit(true)->text(), both.edit(false)->text());
        QVERIFY2(composed[true] == composed[false],
                 whereTheyDiffer(composed[true], composed[false]).constData());
        QVERIFY2(after[true] == after[false],
                 whereTheyDiffer(after[true], after[false]).constData());
    }

    // In a line of any length, what an input method composes shows at the caret, and the caret
    // and the text committed stay in view, as in Qt's own line edit on a short line that shows
    // the same around its caret; and so does the line once the composition is given up.
    void aTextBeingComposedInALongLineShowsAsInAShortOne_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("committed");
        const QStringList end = {"End"};
        const QStringList atTheLeftEdge = end + times(60, "Left");
        const QList<std::pair<const char*, QStringList>> carets = {
            {"at the end", end},
            {"at the left edge", atTheLeftEdge},
            {"inside the view", atTheLeftEdge + times(20, "Right")}};
        for (const int length : longLines({200000, 5000000, 10 << 20})) {
            for (const auto& [caret, keys] : carets) {
                for (const bool committed : {true, false}) {
                    QTest::addRow("%d, the caret %s, %s", length, caret,
                                  committed ? "committed" : "given up")
                        << length << keys << committed;
                }
            }
        }
    }
    void aTextBeingComposedInALongLineShowsAsInAShortOne() {
        QFETCH(int, length);
        QFETCH(QStringList, keys);
        QFETCH(bool, committed);
        SideBySide both;
        both.hintFully();
        QVERIFY(both.ready());
        const QString shown = sentence(400);
        const QString ours = QString(length - shown.size(), u'x') + shown;
        const QString qts = QString(100, u'x') + shown;
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        // as an input method composes a character by its code
        const QStringList steps = {QStringLiteral("u"), QStringLiteral("u00e9")};
        struct Drawn {
            QList<QImage> composed;
            QList<QRect> caret;
            QImage after;
        } drawn[2];
        for (const bool peer : {true, false}) {
            QLineEdit* field = both.edit(peer);
            field->setText(peer ? ours : qts);
            both.drawnAfter(peer, keys, true);
            for (const QString& step : steps) {
                const QList<QInputMethodEvent::Attribute> attributes = {
                    {QInputMethodEvent::TextFormat, 0, int(step.size()), underlined},
                    {QInputMethodEvent::Cursor, int(step.size()), 1, QVariant()}};
                QInputMethodEvent composing(step, attributes);
                QApplication::sendEvent(field, &composing);
                drawn[peer].caret << field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                drawn[peer].composed << both.drawn(peer);
            }
            QInputMethodEvent ending;
            if (committed) ending.setCommitString(QStringLiteral("\u00e9"));
            QApplication::sendEvent(field, &ending);
            drawn[peer].after = both.drawn(peer);
        }
        QVERIFY(both.edit(true)->text().mid(ours.size() - qts.size()) == both.edit(false)->text());
        QCOMPARE(both.edit(true)->cursorPosition() - (ours.size() - qts.size()),
                 both.edit(false)->cursorPosition());
        for (qsizetype step = 0; step < steps.size(); ++step) {
            QCOMPARE(drawn[true].caret[step], drawn[false].caret[step]);
            QVERIFY2(drawn[true].composed[step] == drawn[false].composed[step],
                     whereTheyDiffer(drawn[true].composed[step], drawn[false].composed[step])
                         .constData());
        }
        QVERIFY2(drawn[true].after == drawn[false].after,
                 whereTheyDiffer(drawn[true].after, drawn[false].after).constData());
    }

    void platformTextsAreGerman() {
        // Qt's own German translations, where the system has them
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without a loaded translation translate() returns its source, "&Undo". The test would
        // then fail for want of the file, so it is skipped.
        if (!QFile::exists(translations + QStringLiteral("/qtbase_de.qm"))) {
            QSKIP("Qt's German translations are not installed");
        }
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    }

    void conversionKeepsEveryByte() {
        Text everyByte;
        // The counter is an int because a char could not reach 256 and the loop would not end.
        // Byte 0 is included, so a conversion that stopped at a null character would fail the size
        // check.
        for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
        const QString unicode = toQString(everyByte);
        QCOMPARE(unicode.size(), 256);
        // Windows-1252 has the euro sign at 0x80 and no character at 0x81. That byte becomes the
        // control character of the same number, which is what lets it come back unchanged; from
        // 0xA0 on the numbers are the same in Unicode.
        QCOMPARE(unicode[0x80], QChar(0x20AC));
        QCOMPARE(unicode[0x81], QChar(0x81));
        QCOMPARE(unicode[0xE4], QChar(0xE4));
        QVERIFY(toText(unicode) == everyByte);
    }

    void charactersTheCodePageLacksBecomeQuestionMarks() {
        QVERIFY(toText(u"a\u0100b") == "a?b");
        QVERIFY(toText(u"\U0001F600!") == "?!");         // one character, two UTF-16 units
        QVERIFY(toText(QString(QChar(0xD800))) == "?");  // a lone surrogate
        // The way back for characters whose number in Unicode is not their byte: € becomes 0x80
        // and Ÿ becomes 0x9F.
        QVERIFY(toText(u"\u20ac\u0178") == "\x80\x9F");
    }

    // What Unicode composes is composed first; what has no composed form, or none in the code
    // page, stays apart, and only that becomes '?'.
    void decomposedLettersAreComposedFirst() {
        QVERIFY(toText(u"e\u0301") == "\xE9");
        QVERIFY(toText(u"Cafe\u0301 A\u030A u\u0308") == "Caf\xE9 \xC5 \xFC");
        QVERIFY(toText(u"\u212B") == "\xC5");          // the Angstrom sign is an A with a ring
        QVERIFY(toText(u"q\u0301") == "q?");           // no composed form
        // The order of the accents matters: é followed by a circumflex has no composed form, while
        // ê followed by an acute has one.
        QVERIFY(toText(u"e\u0301\u0302") == "\xE9?");  // the first accent only
        // A single '?' shows that the letter and its accent became one character, ē, first; left
        // apart they would give "e?".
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
        QCOMPARE(descriptions(), QStringList({"first", u"zwölf"_s}));
        group.setItems({"x", "y", "z"});
        QCOMPARE(descriptions(), QStringList({"first", u"zwölf"_s, ""}));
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
                << (QStringList(gnome) << u"XDG_CURRENT_DESKTOP=%1"_s.arg(desktop)) << QByteArray();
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
    // The name given here is also the dialog title that the test of escaping exceptions expects.
    return testing_support::runQtTests<QtPeerTest>(argc, argv, "Letterjig tests");
}

#include "QtPeerTest.moc"
