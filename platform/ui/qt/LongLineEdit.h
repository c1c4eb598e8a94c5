#pragma once

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <memory>
#include <optional>

namespace platform::qt {

// A QLineEdit that lays out and draws only the part of its line that shows. Qt 6.4's line edit
// measures and draws the whole line on every paint, for each blink of the caret too: a line of
// some MiB then keeps the processor busy for as long as the field has the focus, and what lies
// beyond 2^23 pixels from the line's start never shows. Here the text, its editing, the keys,
// the clipboard and the input methods stay Qt's; the drawing is this class's, as Qt's line edit
// draws, and the mouse's places are carried over to where Qt keeps the line, and beyond 2^23
// pixels, where Qt folds them all into one, taken from what is drawn. What an input method
// composes is drawn here too, at the caret, as Qt's line control draws it.
// It relies on pieces of Qt's that no interface promises: the line control that Qt's line edit
// keeps as its child, the blink timer of that control, and the margins and the caret's rectangle
// that Qt's line edit draws by. Where one of them isn't found, the field says so once on standard
// error and leaves its drawing and its mouse to Qt's line edit.
class LongLineEdit : public QLineEdit {
  public:
    explicit LongLineEdit(QWidget* parent);
    ~LongLineEdit() override;

    // Whether the field draws its own line, Qt's pieces that it relies on found.
    bool drawsItsLine() const { return ownDrawing_; }
    // How many parts of its line it has laid out, for what a blink costs.
    unsigned partsLaidOut() const { return partsLaidOut_; }

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The part of the line laid out for the drawing, and what it was laid out for.
    struct Part {
        std::unique_ptr<QTextLayout> layout;
        qsizetype start = 0;
        qsizetype end = 0;
        int cursor = -1;
        int lineWidth = -1;
        unsigned generation = 0;
        int height = 0;  // of the line's rectangle

        // where an input method's composition shows, at the caret, and its caret in it
        qsizetype composedAt = -1;
        int composedLength = 0;
        int composedCaret = 0;

        bool holds(qsizetype position) const { return start <= position && position <= end; }
        // whether it reaches `reach` pixels from `position` on either side, or the line's end
        bool covers(qsizetype position, qreal reach, qsizetype lineLength) const;
        // the place in the layout of a place in the line, before what is composed there
        int index(qsizetype position) const;
        qreal x(qsizetype position) const;
        // of the caret as drawn at `at`, in what is composed there
        int caretIndex(qsizetype at) const;
        qreal caretX(qsizetype at) const;
        int caretIndex() const { return caretIndex(cursor); }
        qreal caretX() const { return caretX(cursor); }
    };

    // What an input method composes, shown at the caret until it is committed or given up.
    struct Composition {
        QString text;
        int caret = 0;
        bool caretShown = true;
        QList<QTextLayout::FormatRange> formats;  // from the text's start
    };
    void endComposition();

    // Lays out the part of the line around the caret where the text changed or the caret left
    // it, and scrolls the line as Qt does where it draws: the caret stays in view.
    void layOut(int lineLeft, int lineWidth, bool scrolling = true);
    Part partAround(const QString& line, qsizetype cursor, qreal reach) const;
    void scroll(const Part& part, qsizetype lineLength, int lineWidth);
    bool showsCaretOnFocus() const;
    bool blinksOverASelection() const;
    void showCaretNow();
    // Leaves the line to Qt's line edit, saying once which of Qt's pieces is missing.
    void leaveToQt(const char* missing);
    // Leaves the line to Qt where Qt has just started its blink timer and none runs.
    void checkTheBlink();
    // whether the line control has the blink timer, or is it, `timerId`
    bool isTheBlink(std::optional<int> timerId) const;
    template <class Event, class Handler>
    void inQtsPlace(Event* event, Handler handler);
    QRect lineContents(QStyleOptionFrame& panel) const;

    // The place drawn under `x`, from the part laid out.
    int drawnAt(int x);
    // The place drawn under `x` and the one Qt takes for it, where they differ: beyond 2^23
    // pixels Qt folds every place of its line into one.
    struct Places {
        int drawn;
        int qts;
    };
    std::optional<Places> placeQtMisses(int x);
    // As Qt's line control moves its caret; with `mark`, as the selection's moving end.
    void moveCaretTo(int position, bool mark);
    void selectWordAt(int position);
    void dropAt(QDropEvent* event, int position);

    QObject* lineControl_ = nullptr;
    bool ownDrawing_ = true;
    unsigned partsLaidOut_ = 0;
    Part part_;
    QString line_;  // as the part was laid out from it
    int lineLeft_ = 0;
    bool scrolled_ = true;     // the caret kept in view since the part was last laid out
    unsigned generation_ = 1;  // of the text, counted up at each change
    // Where the caret was drawn, from the left of the line's rectangle, and by how far that
    // drawing lies right of where Qt keeps the line.
    int caretX_ = 0;
    int shift_ = 0;
    int lineTop_ = 0;
    QRect caretRect_;  // what a blink draws anew
    bool drawn_ = false;
    // Qt has drawn the line itself since this class last did: its scroll is taken over.
    bool followQt_ = true;
    bool composing_ = false;
    Composition composition_;
    bool inInputMethodEvent_ = false;
    // Whether the caret shows, as Qt has it for its own: while the field has the focus, over a
    // selection only where the style blinks it there, and while a drag would drop its text here.
    bool caretVisible_ = false;
    bool caretOn_ = true;  // between two blinks
    // Qt's line edit selects all at a press soon after a double click and near it.
    QDeadlineTimer tripleClickUntil_;
    QPoint tripleClickAt_;
    int pressedY_ = 0;
};

}  // namespace platform::qt
