/*
 * Drives the program's window with simulated keys, mouse events, clipboard and drops, then
 * compares what its widgets show with what is expected. Each test builds its own OpenWindow, so no
 * typed text or chosen kind carries over from one test to the next. The usual path is to type an
 * input, choose a kind by its index, press the button and read the output field. Qt's widgets are
 * reached through window.input() and its like, the form behind them through window->. A slot whose
 * name ends in _data fills the rows that the slot of the same name fetches, one run for each row.
 */
#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <utility>

#include "DialogAnswerer.h"
#include "OpenWindow.h"
#include "QtTestMain.h"
#include "transform/OutputKinds.h"

using testing_support::DialogAnswerer;
using testing_support::OpenWindow;

// Qt Test finds the private slots by name through the meta-object, so a new test needs no
// registration. QVERIFY and QCOMPARE return from the slot when they fail, which is why
// window.ready is checked before a widget is touched.
class Unit1Test : public QObject {
    Q_OBJECT
  private slots:
    // A null table stands for a missing file. The answerer has to exist before the window, because
    // the message comes up while the window is still being constructed and is already recorded
    // when the constructor returns.
    void withoutTableTheMessageComesBeforeTheWindow() {
        DialogAnswerer answerer;
        OpenWindow window(nullptr);
        QVERIFY(window.ready);
        QCOMPARE(answerer.seen.size(), 1u);
        // Taking the front element is valid because the size check above has already left the slot
        // if nothing was recorded.
        const testing_support::SeenDialog& message = answerer.seen.front();
        QCOMPARE(message.title, QStringLiteral("Orlvane's Letterjig"));
        QCOMPARE(message.text, QStringLiteral("Keine Tabelle gefunden, Leet nicht verfügbar"));
        QCOMPARE(message.buttons, QStringList{"OK"});
        QVERIFY(!message.hasIcon);
        QVERIFY(!message.aButtonHasIcon);
        QVERIFY(message.centred);
        // An empty list shows that the main window wasn't visible yet when the message appeared.
        // On failure the names of the windows that were visible are printed.
        QVERIFY2(message.otherVisibleWindows.isEmpty(),
                 qPrintable(message.otherVisibleWindows.join(',')));

        // the leet kind then empties the output
        window.type("hello");
        window.choose(3);
        window.pressDoIt();
        // The field starts out as "Output", so an empty text proves that the press wrote a result
        // and didn't just leave the field alone.
        QCOMPARE(window.output()->text(), QString());
    }

    // The counterpart of the test above: OpenWindow's default argument supplies a table, so the
    // answerer must have recorded nothing.
    void withATableNoMessageIsShown() {
        DialogAnswerer answerer;
        OpenWindow window;
        QVERIFY(window.ready);
        QCOMPARE(answerer.seen.size(), 0u);
    }

    void theWindowOpensAsLaidOut() {
        OpenWindow window;
        QVERIFY(window.ready);
        QCOMPARE(window.window()->windowTitle(), QStringLiteral("Orlvane's Letterjig"));
        QCOMPARE(window.group()->title(), QStringLiteral("What kind of output?"));
        QStringList captions;
        for (QRadioButton* button : window.kinds()) {
            captions << button->text();
            QVERIFY(!button->isChecked());
        }
        QCOMPARE(captions,
                 (QStringList{"SiZeFuN", "drawkcaB", "nUfEzIs dRaWkCaB", "|_ € € + 5 |° € 4 |<"}));
        // one item for each output kind
        QCOMPARE(std::size_t(captions.size()), transform::outputKinds.size());
        // An index of -1 means that no kind is chosen, which agrees with the unchecked buttons
        // above.
        QCOMPARE(window->rgaction->itemIndex(), -1);
        QCOMPARE(window.doIt()->text(), QStringLiteral("Do it"));
        QCOMPARE(window.input()->text(), QStringLiteral("Input"));
        QCOMPARE(window.output()->text(), QStringLiteral("Output"));
        QVERIFY(!window.output()->isReadOnly());
        // the first resize, before the window is shown, widened it from 236 to 245
        QCOMPARE(window->width(), 245);
        // The height stays at 244 because it isn't below 242, where a resize starts to correct it;
        // the width of 236 was below that, hence the 245.
        QCOMPARE(window->height(), 244);
        // The edits are 10 narrower than the form: 245 - 10 = 235. Their left edge, top and height
        // don't depend on its size.
        QCOMPARE(window.input()->geometry(), QRect(2, 0, 235, 21));
        QCOMPARE(window.output()->geometry(), QRect(2, 192, 235, 21));
        QCOMPARE(window.group()->geometry(), QRect(8, 32, 153, 153));
        QCOMPARE(window.doIt()->geometry(), QRect(168, 88, 57, 33));
        // pixelSize() gives -1 for a font set in points, so this also checks that the size was set
        // in pixels.
        QCOMPARE(window.window()->font().pixelSize(), 11);
        QVERIFY(!window.window()->windowIcon().isNull());
        // the first control has the focus, with its text selected
        QCOMPARE(QApplication::focusWidget(), window.input());
        // The selection matters to the keyboard tests: the first key typed into a fresh window
        // replaces "Input".
        QCOMPARE(window.input()->selectedText(), QStringLiteral("Input"));
    }

    void everyControlHasAnAccessibleName() {
        OpenWindow window;
        QVERIFY(window.ready);
        // A widget without an accessible interface gives an empty name here, so the comparison
        // fails with a readable message where a null pointer would end the whole run.
        auto nameOf = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible ? accessible->text(QAccessible::Name) : QString();
        };
        auto roleOf = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible ? accessible->role() : QAccessible::NoRole;
        };
        QCOMPARE(nameOf(window.input()), QStringLiteral("Input"));
        QCOMPARE(nameOf(window.output()), QStringLiteral("Output"));
        QCOMPARE(roleOf(window.input()), QAccessible::EditableText);
        QCOMPARE(nameOf(window.doIt()), QStringLiteral("Do it"));
        QCOMPARE(roleOf(window.doIt()), QAccessible::Button);
        // a kind keeps its caption as its name, and its description says what it is
        const QStringList descriptions = {"alternating case", "reversal",
                                          "reversal, then alternating case", "leet"};
        // The sizes are compared first because the loop uses an index into the buttons to read the
        // descriptions as well.
        QCOMPARE(window.kinds().size(), std::size_t(descriptions.size()));
        for (std::size_t index = 0; index < window.kinds().size(); ++index) {
            QRadioButton* kind = window.kinds()[index];
            QCOMPARE(nameOf(kind), kind->text());
            QCOMPARE(roleOf(kind), QAccessible::RadioButton);
            // This pointer can't be null here: nameOf would have returned an empty string, and the
            // comparison with the caption would have ended the test.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(kind);
            QCOMPARE(accessible->text(QAccessible::Description),
                     descriptions[static_cast<qsizetype>(index)]);
        }
        // The input field has a name but no description, unlike the kinds.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(window.input())->text(QAccessible::Description),
            QString());
        QCOMPARE(nameOf(window.group()), QStringLiteral("What kind of output?"));
        QCOMPARE(nameOf(window.window()), QStringLiteral("Orlvane's Letterjig"));
        // the main window is a frame to a screen reader, not a filler
        QCOMPARE(roleOf(window.window()), QAccessible::Window);
    }

    // With no kind chosen the index is still -1, and the press must neither empty the output nor
    // fall back on some first kind.
    void doItWithoutAKindLeavesTheOutput() {
        OpenWindow window;
        QVERIFY(window.ready);
        window.type("something");
        window.pressDoIt();
        QCOMPARE(window.output()->text(), QStringLiteral("Output"));
    }

    // The number in the first column is the button's index from the top, 0 to 3. In the
    // alternating case the letters at odd positions, counted from 0, become capitals, and a space
    // takes a position too: in "sizefun äöü" the space is 7, so ä at 8 stays small and ö at 9
    // becomes Ö.
    void eachKindThroughTheButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("alternating case") << 0 << "sizefun äöü"
                                          << "sIzEfUn äÖü";
        QTest::newRow("reversal") << 1 << "Backward"
                                  << "drawkcaB";
        // The order of the two steps shows in this row. "Backward SizeFun" has 16 characters, so
        // reversing first gives a small n at position 0, while alternating first would make that
        // last letter a capital N and put it in front.
        QTest::newRow("reversal, alternating") << 2 << "Backward SizeFun"
                                               << "nUfEzIs dRaWkCaB";
        // Letters without a rule in the table pass through unchanged, here L, t, S, p and k.
        QTest::newRow("leet") << 3 << "Leet Speak"
                              << "L33t Sp34k";
        QTest::newRow("empty, alternating") << 0 << ""
                                            << "";
        QTest::newRow("empty, reversal") << 1 << ""
                                         << "";
        QTest::newRow("empty, both") << 2 << ""
                                     << "";
        QTest::newRow("empty, leet") << 3 << ""
                                     << "";
        // Ā isn't in code page 1252 and comes out as '?', while € is in it and survives the
        // reversal.
        QTest::newRow("outside the code page") << 1 << "a\u0100€"
                                               << "€?a";
    }
    void eachKindThroughTheButtons() {
        QFETCH(int, kind);
        QFETCH(QString, input);
        QFETCH(QString, output);
        OpenWindow window;
        QVERIFY(window.ready);
        // Typing replaces what the field held. The empty rows depend on this: a leftover "Input"
        // would come out of the reversal as "tupnI".
        window.type(input);
        window.choose(kind);
        // Confirms that the click on the button reached the form's own index, so a wrong output
        // below points at the conversion and not at the choice.
        QCOMPARE(window->rgaction->itemIndex(), kind);
        window.pressDoIt();
        QCOMPARE(window.output()->text(), output);
        // a second press gives the same: the output is never fed back
        window.pressDoIt();
        QCOMPARE(window.output()->text(), output);
    }

    // The table is read once, when the window is created: a change to the file, or its removal,
    // shows only at the next start.
    void theTableIsReadOnlyWhenTheWindowIsCreated() {
        DialogAnswerer answerer;
        // A line of the table holds the small letter, the capital and the replacement. Both forms
        // of the letter are replaced, as "Elk" shows further down when it becomes "3lk".
        OpenWindow window("a A 4\r\ne E 3\r\n");
        QVERIFY(window.ready);
        window.choose(3);
        // a new input at each step, so that each output is that step's own
        window.type("Leet");
        window.pressDoIt();
        QCOMPARE(window.output()->text(), QStringLiteral("L33t"));

        {
            // Binary mode writes the CR LF pairs as they stand on every platform. The enclosing
            // block closes the stream before the file is removed, which some systems refuse while
            // it is open.
            std::ofstream changed(window.tableFile(), std::ios::binary | std::ios::trunc);
            changed << "a A @\r\ne E 9\r\n";
            QVERIFY(changed.flush());
        }
        window.type("Speak");
        window.pressDoIt();
        // If the changed file were read again, this would be "Sp9@k".
        QCOMPARE(window.output()->text(), QStringLiteral("Sp34k"));

        // remove() returns false when there was no such file, so this also checks that the path
        // was a real file up to now.
        QVERIFY(std::filesystem::remove(window.tableFile()));
        window.type("Elk");
        window.pressDoIt();
        QCOMPARE(window.output()->text(), QStringLiteral("3lk"));
        // The missing file must not bring up the message either, even though the leet kind has
        // just been used.
        QCOMPARE(answerer.seen.size(), 0u);
    }

    // What the field shows is what the program reads: a character that code page 1252 lacks
    // is a '?' as soon as it comes in, whichever way it comes.
    void charactersTheCodePageLacksBecomeQuestionMarksAsTheyComeIn_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("foreign");
        QTest::addColumn<QString>("shown");
        // These are the bytes the form hands on, in code page 1252, where € is the single byte
        // 0x80. The literals below are split after \x80 because a following b would be read as
        // another hexadecimal digit.
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QString>("reversed");
        // a control character such as U+0081 can't be typed; the stand-in of an undefined byte
        // is the code page's own and stays
        QTest::newRow("typed") << "typed" << QStringLiteral("a\u03A9\u20ACb\U0001F600")
                               << QStringLiteral("a?\u20ACb?")
                               << QByteArray(
                                      "a?\x80"
                                      "b?")
                               << QStringLiteral("?b\u20AC?a");
        // U+1F600 takes two UTF-16 units but must give one '?', not two. U+0081 goes in, becomes
        // the byte 0x81 and comes back out of the reversal as the same character.
        for (const char* way : {"pasted", "input method", "set"}) {
            QTest::newRow(way) << way << QStringLiteral("a\u03A9\u20ACb\U0001F600\u0081")
                               << QStringLiteral("a?\u20ACb?\u0081")
                               << QByteArray(
                                      "a?\x80"
                                      "b?\x81")
                               << QStringLiteral("\u0081?b\u20AC?a");
        }
        // a letter and a combining accent are composed first; what has no composed form
        // becomes '?', the accent only
        for (const char* way : {"typed", "pasted", "input method", "set"}) {
            // Composing has to come before the replacement: e and its accent become é, the byte
            // 0xE9, where the other order would leave "e?". The q has no such form, so the letter
            // stays and the accent turns into '?'.
            QTest::addRow("%s, decomposed", way)
                << way << QStringLiteral("Cafe\u0301 q\u0301 A\u030A")
                << QStringLiteral("Caf\u00E9 q? \u00C5") << QByteArray("Caf\xE9 q? \xC5")
                << QStringLiteral("\u00C5 ?q \u00E9faC");
        }
    }
    void charactersTheCodePageLacksBecomeQuestionMarksAsTheyComeIn() {
        QFETCH(QString, way);
        QFETCH(QString, foreign);
        QFETCH(QString, shown);
        QFETCH(QByteArray, read);
        QFETCH(QString, reversed);
        OpenWindow window;
        QVERIFY(window.ready);
        if (way == u"typed") {
            window.type(foreign);
        } else if (way == u"pasted") {
            // Ctrl+A selects the initial text, so the paste replaces it and the field holds
            // nothing but the pasted characters.
            QGuiApplication::clipboard()->setText(foreign);
            window.input()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(window.input(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window.input(), Qt::Key_V, Qt::ControlModifier);
        } else if (way == u"input method") {
            window.input()->setFocus(Qt::MouseFocusReason);
            // A commit string is inserted at the caret, so the field is emptied first to keep the
            // initial text out of the result.
            window.input()->clear();
            QInputMethodEvent commit;
            commit.setCommitString(foreign);
            // sendEvent delivers the event before it returns and doesn't take ownership, so the
            // event can live on the stack.
            QApplication::sendEvent(window.input(), &commit);
        } else {
            // The remaining way, "set", is a change by code without any key or event from the
            // user.
            window.input()->setText(foreign);
        }
        QCOMPARE(window.input()->text(), shown);
        // The form's text must agree with what the field shows, since the conversions work on
        // these bytes.
        QCOMPARE(QByteArray::fromStdString(window->edttext->text()), read);
        window.choose(1);
        window.pressDoIt();
        QCOMPARE(window.output()->text(), reversed);
    }

    // Replacing a character rewrites the text of the field, and the caret must not jump to the end
    // when that happens.
    void aCharacterTheCodePageLacksKeepsTheCaretWhereItWasTyped() {
        OpenWindow window;
        QVERIFY(window.ready);
        window.type(QStringLiteral("ab"));
        QTest::keyClick(window.input(), Qt::Key_Home);
        QTest::keyClick(window.input(), Qt::Key_Right);
        // typeHere inserts at the caret, in contrast to type, which replaces the whole text. The
        // caret stands between a and b at this point.
        window.typeHere(QStringLiteral("\U0001F600"));
        QCOMPARE(window.input()->text(), QStringLiteral("a?b"));
        // The caret moves from 1 to 2, by the one '?' that is shown, although the typed character
        // consists of two UTF-16 units.
        QCOMPARE(window.input()->cursorPosition(), 2);
        // the accent typed after its letter: the two become one character, the caret after it
        window.typeHere(QStringLiteral("e\u0301"));
        QCOMPARE(window.input()->text(), QStringLiteral("a?\u00E9b"));
        QCOMPARE(window.input()->cursorPosition(), 3);
    }

    // The input is one line: a text of several lines that comes in keeps its first line, at
    // the caret as any insertion, whichever way it comes; what the line holds stays as it is.
    void aTextOfSeveralLinesKeepsItsFirstLine_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("coming");
        QTest::addColumn<QString>("kept");
        // The last text has no line break and must come in whole: a tab and a control byte don't
        // end a line. The empty first line keeps nothing, so the field stays "Input".
        const std::tuple<const char*, QString, QString> texts[] = {
            {"CR LF", QStringLiteral("abc\r\ndef"), QStringLiteral("abc")},
            {"LF", QStringLiteral("abc\ndef\n"), QStringLiteral("abc")},
            {"CR", QStringLiteral("abc\rdef"), QStringLiteral("abc")},
            {"an empty first line", QStringLiteral("\r\nabc"), QString()},
            {"a tab and a control byte", QStringLiteral("a\tb\u0001c \u00E9"),
             QStringLiteral("a\tb\u0001c \u00E9")},
        };
        // Five ways with five texts give 25 rows, each named after both.
        for (const char* way :
             {"Ctrl+V", "Shift+Insert", "context menu", "middle click", "dropped"}) {
            for (const auto& [name, coming, kept] : texts) {
                QTest::addRow("%s, %s", way, name) << way << coming << kept;
            }
        }
    }
    void aTextOfSeveralLinesKeepsItsFirstLine() {
        QFETCH(QString, way);
        QFETCH(QString, coming);
        QFETCH(QString, kept);
        OpenWindow window;
        QVERIFY(window.ready);
        QLineEdit* input = window.input();
        QCOMPARE(input->text(), QStringLiteral("Input"));
        // Home drops the selection that the first focus made; otherwise the insertion would
        // replace "Input". Two steps to the right then put the caret at 2, between "In" and "put".
        QTest::keyClick(input, Qt::Key_Home);
        QTest::keyClick(input, Qt::Key_Right);
        QTest::keyClick(input, Qt::Key_Right);
        // The middle click and the drop insert at the mouse position and not at the caret, so they
        // are aimed at the caret's own rectangle to give the same place as the other ways.
        const QPoint caret = input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (way == u"Ctrl+V") {
            clipboard->setText(coming);
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        } else if (way == u"Shift+Insert") {
            clipboard->setText(coming);
            QTest::keyClick(input, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == u"context menu") {
            clipboard->setText(coming);
            // The caller owns the menu that createStandardContextMenu returns, hence the
            // unique_ptr. It is created after the clipboard is filled, because Paste is disabled
            // when there is nothing to paste.
            const std::unique_ptr<QMenu> menu(input->createStandardContextMenu());
            // the menu's own Paste, in the language of the menu
            const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
            // The list is kept in a variable so that begin() and end() belong to the same
            // container and the iterator found stays valid.
            const QList<QAction*> actions = menu->actions();
            // The caption is compared by its start because Qt may append the shortcut to the text
            // of the action.
            const auto paste = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
                return action->text().startsWith(caption);
            });
            // Triggering a disabled action does nothing, so its state is checked here to make the
            // cause of a failure plain.
            QVERIFY(paste != actions.end() && (*paste)->isEnabled());
            (*paste)->trigger();
        } else if (way == u"middle click") {
            // The selection is a second clipboard that not every platform has; without it these
            // rows are skipped, not failed.
            if (!clipboard->supportsSelection()) QSKIP("this display server has no selection");
            clipboard->setText(coming, QClipboard::Selection);
            QTest::mouseClick(input, Qt::MiddleButton, {}, caret);
        } else {
            // The enter event and the drop come in the order of a real drag. Both are delivered at
            // once, so the data on the stack outlives them.
            QMimeData dragged;
            dragged.setText(coming);
            QDragEnterEvent enter(caret, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(input, &enter);
            QDropEvent drop(caret, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(input, &drop);
            QVERIFY(drop.isAccepted());
        }
        // With "abc\r\ndef" coming in, the field reads "Inabcput", the caret is at 2 + 3 = 5 and
        // the reversal gives "tupcbanI".
        QCOMPARE(input->text(), QStringLiteral("In") + kept + QStringLiteral("put"));
        QCOMPARE(input->cursorPosition(), 2 + kept.size());
        window.choose(1);
        window.pressDoIt();
        // The expected output is built from the kept part, so a line that was hidden but still
        // held by the form would show up as a difference.
        QString reversed = kept;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(window.output()->text(), QStringLiteral("tup") + reversed + QStringLiteral("nI"));
    }

    // The input field selects its whole text when it takes the focus other than by a click,
    // and coming back to the window keeps the selection the user made.
    void theWayTheFocusComesDecidesTheSelection_data() {
        // "np" is the selection of length 2 from position 1 in "Input". The row "first show" has
        // no branch in the test, since opening the window is already the whole action.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Tab") << "Tab"
                             << "Input";
        QTest::newRow("Backtab") << "Backtab"
                                 << "Input";
        QTest::newRow("first show") << "first show"
                                    << "Input";
        QTest::newRow("coming back") << "coming back"
                                     << "np";
        QTest::newRow("click") << "click" << QString();
    }
    void theWayTheFocusComesDecidesTheSelection() {
        QFETCH(QString, way);
        QFETCH(QString, selected);
        OpenWindow window;
        QVERIFY(window.ready);
        QLineEdit* input = window.input();
        if (way == u"Tab") {
            // The button is the last stop in the tab order, so Tab from it wraps round to the
            // input. The mouse reason keeps this preparation apart from the keyboard focus under
            // test.
            window.doIt()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(window.doIt(), Qt::Key_Tab);
        } else if (way == u"Backtab") {
            window.output()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(window.output(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == u"coming back") {
            // The field already has the focus from the first show, so a part of its text can be
            // selected directly.
            input->setSelection(1, 2);
            QWidget other;
            other.show();
            other.activateWindow();
            // Activation goes through the window system and takes time, so both changes of window
            // are waited for. The other window stays open until this branch ends, so coming back
            // is due to activateWindow and not to its closing.
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!input->hasFocus());
            window.window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.window()));
        } else if (way == u"click") {
            // The click has to remove the selection from the first show, which is why the row
            // expects an empty text.
            QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 10));
        }
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(input->selectedText(), selected);
    }

    // Tab and Shift+Tab select the whole text also where the field still holds a selection of
    // part of it (Qt's own line edit selects all only where nothing is selected).
    void tabSelectsAllOverAPartialSelection_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Tab into the output") << "Tab";
        QTest::newRow("Shift+Tab into the input") << "Backtab";
    }
    void tabSelectsAllOverAPartialSelection() {
        QFETCH(QString, way);
        OpenWindow window;
        QVERIFY(window.ready);
        const bool forward = way == u"Tab";
        QLineEdit* from = forward ? window.input() : window.output();
        QLineEdit* into = forward ? window.output() : window.input();
        // The focus starts in the neighbour, so that one key moves it into the field under test.
        from->setFocus(Qt::MouseFocusReason);
        into->setSelection(1, 2);
        // Makes sure that a partial selection really exists before the key is pressed; without it
        // the test would show nothing beyond Qt's own behaviour.
        QCOMPARE(into->selectedText().size(), 2);
        if (forward) {
            QTest::keyClick(from, Qt::Key_Tab);
        } else {
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), into);
        QCOMPARE(into->selectedText(), into->text());
    }

    // A press in the output that is released outside it is no click: what the drag selected
    // stays selected, wherever outside the release comes.
    void aPressReleasedOutsideTheOutputIsNoClick_data() {
        // The points are relative to the output field, which is 235 wide and 21 high, so y of -20
        // or 40 and x of -5 lie outside it.
        QTest::addColumn<QPoint>("release");
        QTest::newRow("above") << QPoint(30, -20);
        QTest::newRow("below") << QPoint(30, 40);
        QTest::newRow("left") << QPoint(-5, 10);
    }
    void aPressReleasedOutsideTheOutputIsNoClick() {
        QFETCH(QPoint, release);
        OpenWindow window;
        QVERIFY(window.ready);
        window.type("Hello there");
        window.choose(1);
        window.pressDoIt();
        QLineEdit* output = window.output();
        QVERIFY(!output->rect().contains(release));
        QTest::mousePress(output, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(output, QPoint(30, 10));
        const QString dragged = output->selectedText();
        // The drag must have selected something, but not everything, or the comparison after the
        // release would prove nothing.
        QVERIFY(!dragged.isEmpty());
        QCOMPARE_NE(dragged, output->text());
        QTest::mouseRelease(output, Qt::LeftButton, {}, release);
        QCOMPARE_NE(output->selectedText(), output->text());
    }

    void aClickIntoTheOutputSelectsItWhole() {
        OpenWindow window;
        QVERIFY(window.ready);
        window.type("Hello there");
        window.choose(1);
        window.pressDoIt();
        // Nothing is selected after the result is written, so the selection found below comes from
        // the click.
        QCOMPARE(window.output()->selectedText(), QString());

        QLineEdit* output = window.output();
        QTest::mouseClick(output, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(output->selectedText(), QStringLiteral("ereht olleH"));

        // a drag across part of it ends with all of it selected too
        QTest::mouseClick(window.input(), Qt::LeftButton);
        QTest::mousePress(output, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(output, QPoint(30, 10));
        // While the button is held the drag selects a part as usual; the whole text is selected
        // when the release comes inside the field.
        QCOMPARE_NE(output->selectedText(), QStringLiteral("ereht olleH"));
        QTest::mouseRelease(output, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(output->selectedText(), QStringLiteral("ereht olleH"));

        // a click into the input field only places the caret
        QTest::mouseClick(window.input(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(window.input()->selectedText(), QString());
    }

    void enterPressesDoItOnlyWhileItHasTheFocus() {
        OpenWindow window;
        QVERIFY(window.ready);
        window.type("abc");
        window.choose(1);
        // The kind in this list is the chosen one, so giving it the focus doesn't alter the
        // choice.
        QWidget* others[] = {window.input(), window.output(), window.kind(1)};
        for (QWidget* focus : others) {
            focus->setFocus(Qt::TabFocusReason);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                QTest::keyClick(focus, key);
            }
        }
        // One press of the button among these nine keys would have turned the output into "cba".
        QCOMPARE(window.output()->text(), QStringLiteral("Output"));

        // on the focused button, which then shows the default's frame, Escape presses nothing;
        // Enter, the keypad's Enter and Space do
        window.doIt()->setFocus(Qt::TabFocusReason);
        QVERIFY(window.doIt()->isDefault());
        QTest::keyClick(window.doIt(), Qt::Key_Escape);
        QCOMPARE(window.output()->text(), QStringLiteral("Output"));
        // The inputs differ so that each output can come from its own key alone, not from an
        // earlier press.
        const std::tuple<Qt::Key, QString, QString> presses[] = {{Qt::Key_Return, "abc", "cba"},
                                                                 {Qt::Key_Enter, "xy", "yx"},
                                                                 {Qt::Key_Space, "pq", "qp"}};
        for (const auto& [key, input, output] : presses) {
            window.type(input);
            // The focus is set again for each key, so the test doesn't depend on where typing
            // leaves it.
            window.doIt()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window.doIt(), key);
            QCOMPARE(window.output()->text(), output);
        }
        window.input()->setFocus(Qt::TabFocusReason);
        // The default state goes away with the focus, so Enter in another control has no default
        // button to press.
        QVERIFY(!window.doIt()->isDefault());
    }

    void tabGoesThroughTheControlsInOrder() {
        OpenWindow window;
        QVERIFY(window.ready);
        QCOMPARE(QApplication::focusWidget(), window.input());
        // The group counts as one stop: while no kind is checked, Tab lands on the first and then
        // leaves for the button. After the button it wraps round to the input.
        const QList<QWidget*> expected = {window.output(), window.kind(0), window.doIt(),
                                          window.input()};
        for (QWidget* next : expected) {
            // Each key goes to the widget that has the focus now, so a wrong stop is reported
            // where it happens.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Tab selects the whole text of an edit field
        QCOMPARE(window.input()->selectedText(), QStringLiteral("Input"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(window.output()->selectedText(), QStringLiteral("Output"));

        // once a kind is chosen, Tab lands on it; the arrows move between the kinds
        window.choose(2);
        window.input()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.input(), Qt::Key_Tab);
        QTest::keyClick(window.output(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.kind(2));
        QTest::keyClick(window.kind(2), Qt::Key_Down);
        QCOMPARE(window->rgaction->itemIndex(), 3);
    }

    // From a fresh window by keyboard alone: Tab to the kinds, where none is checked yet; the
    // arrows check the kind they move to from the first press, round the group; Tab and Space
    // on "Do it" then give that kind's output.
    void theArrowsCheckTheKindTheyMoveTo_data() {
        // The first kind has the focus but isn't checked when the keys begin. The first Down
        // therefore goes to 1 and doesn't check 0, and the first Up goes from 0 round to 3.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("output");
        QTest::newRow("Down from the first") << QList<int>{Qt::Key_Down} << 1 << "teeL";
        QTest::newRow("Up from none wraps to the last") << QList<int>{Qt::Key_Up} << 3 << "L33t";
        QTest::newRow("Down from the last wraps to the first")
            << QList<int>{Qt::Key_Up, Qt::Key_Down} << 0 << "lEeT";
        // Right, Right, Left goes 1, 2, 1.
        QTest::newRow("Right and Left as Down and Up")
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1 << "teeL";
        QTest::newRow("Space checks the first") << QList<int>{Qt::Key_Space} << 0 << "lEeT";
        QTest::newRow("Down, then Up back to the first")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << 0 << "lEeT";
    }
    void theArrowsCheckTheKindTheyMoveTo() {
        QFETCH(QList<int>, keys);
        QFETCH(int, kind);
        QFETCH(QString, output);
        OpenWindow window;
        QVERIFY(window.ready);
        QCOMPARE(QApplication::focusWidget(), window.input());
        // The whole text is selected in a fresh window, so these keys replace "Input" without
        // clearing it first.
        QTest::keyClicks(window.input(), QStringLiteral("Leet"));
        QTest::keyClick(window.input(), Qt::Key_Tab);
        QTest::keyClick(window.output(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.kind(0));
        // Tab alone must not check the kind it lands on; that is left to the arrows and Space.
        QCOMPARE(window->rgaction->itemIndex(), -1);
        for (const int key : keys) {
            // An arrow moves the focus along with the check, so the next key has to go to the new
            // widget.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
        QCOMPARE(QApplication::focusWidget(), window.kind(kind));
        QCOMPARE(window->rgaction->itemIndex(), kind);
        QVERIFY(window.kind(kind)->isChecked());
        QTest::keyClick(window.kind(kind), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.doIt());
        QTest::keyClick(window.doIt(), Qt::Key_Space);
        QCOMPARE(window.output()->text(), output);
    }

    // Width and height are corrected separately, and 242 is the threshold for both: a smaller
    // width becomes 245 and a smaller height 243, while 242 itself stays. So 241 by 400 ends as
    // 245 by 400.
    void resizingKeepsTheMinimumAndStretchesTheEdits_data() {
        QTest::addColumn<QSize>("dragged");
        QTest::addColumn<QSize>("ends");
        QTest::newRow("too small") << QSize(200, 200) << QSize(245, 243);
        QTest::newRow("just large enough") << QSize(243, 242) << QSize(243, 242);
        QTest::newRow("both at the threshold") << QSize(242, 242) << QSize(242, 242);
        QTest::newRow("too narrow") << QSize(241, 400) << QSize(245, 400);
        QTest::newRow("too low") << QSize(400, 241) << QSize(400, 243);
        QTest::newRow("wider") << QSize(500, 300) << QSize(500, 300);
    }
    void resizingKeepsTheMinimumAndStretchesTheEdits() {
        QFETCH(QSize, dragged);
        QFETCH(QSize, ends);
        OpenWindow window;
        QVERIFY(window.ready);
        window.dragTo(dragged);
        // A resize passes through the window system and may arrive later, so the sizes are polled
        // until they match or the time runs out.
        QTRY_COMPARE(QSize(window->width(), window->height()), ends);
        // The form's size includes the frame and the Qt widget's doesn't, so the frame is
        // subtracted before the two are compared.
        QTRY_COMPARE(window.window()->size(), ends - platform::qt::frameSize);
        // Just the width of the edits follows the form, so a width of 500 gives 490; the group and
        // the button keep their place and size.
        QCOMPARE(window.input()->geometry(), QRect(2, 0, ends.width() - 10, 21));
        QCOMPARE(window.output()->geometry(), QRect(2, 192, ends.width() - 10, 21));
        QCOMPARE(window.group()->geometry(), QRect(8, 32, 153, 153));
        QCOMPARE(window.doIt()->geometry(), QRect(168, 88, 57, 33));
    }

    void maximisingStretchesTheEdits() {
        OpenWindow window;
        QVERIFY(window.ready);
        window.window()->showMaximized();
        // The form opens 245 wide, so a width above 400 shows that maximising has taken effect;
        // the exact size depends on the screen.
        QTRY_VERIFY(window->width() > 400);
        QTRY_COMPARE(window.input()->width(), window->width() - 10);
        QCOMPARE(window.output()->width(), window->width() - 10);
        QCOMPARE(window.doIt()->geometry(), QRect(168, 88, 57, 33));
    }
};

// The .moc file is included after main because the class with Q_OBJECT is defined in this source
// file and not in a header; without it the meta-object wouldn't link.
int main(int argc, char* argv[]) {
    return testing_support::runQtTests<Unit1Test>(argc, argv, "Orlvane's Letterjig");
}

#include "Unit1Test.moc"
