#include "LongLineEdit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

namespace platform::qt {

namespace {

// What QLineEdit keeps between its contents' rectangle and its line, and how its cursorRect()
// lies about the caret: from 5 pixels left of it, 9 pixels wider; the same in every Qt 5 and 6.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
constexpr int cursorRectLead = 5;
constexpr int cursorRectWidening = 9;

// A line up to this long is laid out whole, and drawn exactly as Qt draws it. Of a longer one
// the part laid out reaches from the caret at least the line's width and a line's height more
// on either side, or to the line's end, so that it covers what shows wherever the caret stands.
// Its ends lie on multiples of a step, and it stays while the caret moves within it, so that
// the glyphs keep their places as the caret moves and as text is typed. It begins a step away
// from the caret on each side and doubles where that is too narrow, up to the most, beyond which
// a line of characters without width shows cut short.
constexpr qsizetype wholeLine = 4096;
constexpr qsizetype step = 256;
constexpr qsizetype mostReach = qsizetype(1) << 16;

// A line laid out as QLineEdit lays out its line.
std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font,
                                     Qt::LayoutDirection direction, int composedAt = -1,
                                     const QString& composed = {},
                                     const QList<QTextLayout::FormatRange>& formats = {}) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    if (composedAt >= 0) layout->setPreeditArea(composedAt, composed);
    layout->setFormats(formats);
    QTextOption option = layout->textOption();
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// Qt's own line edit, drawn with its caret at the start of a line aligned to the top left and at
// the end of one aligned to the bottom right: whether its caret's rectangle lies where the
// margins and the rectangle's offsets above put it.
bool qtDrawsByTheseMargins() {
    struct Probe : QLineEdit {
        using QLineEdit::cursorRect;
        using QLineEdit::initStyleOption;
    } probe;
    probe.resize(200, 40);
    probe.setText(QStringLiteral("Mi"));
    QStyleOptionFrame panel;
    probe.initStyleOption(&panel);
    const QRect contents =
        probe.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &probe);
    const int caretWidth = probe.style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, &probe);
    const std::unique_ptr<QTextLayout> layout =
        laidOut(probe.text(), probe.font(), probe.layoutDirection());
    const QTextLine line = layout->lineAt(0);
    const QFontMetrics metrics = probe.fontMetrics();
    const int height = std::max(metrics.boundingRect(probe.text()).height(), metrics.height());
    const int lineLeft = contents.x() + horizontalMargin;
    const int lineWidth = contents.width() - 2 * horizontalMargin;
    const int end = qRound(line.cursorToX(static_cast<int>(probe.text().size())));
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    struct Case {
        Qt::Alignment alignment;
        int cursor;
        QPoint caret;
    };
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, 0, {lineLeft, contents.y() + verticalMargin}},
        {Qt::AlignRight | Qt::AlignBottom,
         static_cast<int>(probe.text().size()),
         {lineLeft + end - (widthUsed - lineWidth + 1),
          contents.bottom() + 1 - height - verticalMargin}},
    };
    QImage image(probe.size(), QImage::Format_ARGB32_Premultiplied);
    for (const Case& probed : cases) {
        probe.setAlignment(probed.alignment);
        probe.setCursorPosition(probed.cursor);
        probe.render(&image);  // Qt scrolls its line as it draws it
        const QRect expected(probed.caret.x() - cursorRectLead, probed.caret.y(),
                             caretWidth + cursorRectWidening, static_cast<int>(line.height() + 1));
        if (probe.cursorRect() != expected) return false;
    }
    return true;
}

// Gives `event` the answer that Qt gave to `moved`, its copy at another place.
void takeAnswer(QDropEvent* event, const QDropEvent& moved) {
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
}

}  // namespace

LongLineEdit::LongLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's line edit blinks its caret by a timer of its line control, which at each blink
    // measures the line up to the caret: milliseconds on a line of some MiB. The caret drawn here
    // blinks by that timer's ticks instead, which never reach the control. Qt starts the timer anew
    // where the caret is to show at once, by a key, the focus or the field shown, and so does this
    // class.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            lineControl_ = child;
        }
    }
    static const bool marginsHold = qtDrawsByTheseMargins();
    if (!lineControl_) {
        leaveToQt("the line control of its line edit, a QWidgetLineControl");
    } else if (!marginsHold) {
        leaveToQt("the margins and the caret's rectangle of its line edit");
    } else {
        lineControl_->installEventFilter(this);
    }
    connect(this, &QLineEdit::textChanged, this, [this] { ++generation_; });
    // Qt's line control drops what is composed wherever it moves the caret or the selection
    connect(this, &QLineEdit::cursorPositionChanged, this, &LongLineEdit::endComposition);
    connect(this, &QLineEdit::selectionChanged, this, &LongLineEdit::endComposition);
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!composing_) caretVisible_ = hasSelectedText() ? blinksOverASelection() : hasFocus();
    });
}

LongLineEdit::~LongLineEdit() = default;

int LongLineEdit::Part::index(qsizetype position) const {
    const qsizetype after = composedAt >= 0 && position > composedAt ? composedLength : 0;
    return static_cast<int>(position - start + after);
}

int LongLineEdit::Part::caretIndex(qsizetype at) const {
    return index(at) + (at == composedAt ? composedCaret : 0);
}

qreal LongLineEdit::Part::x(qsizetype position) const {
    return layout->lineAt(0).cursorToX(index(position));
}

qreal LongLineEdit::Part::caretX(qsizetype at) const {
    return layout->lineAt(0).cursorToX(caretIndex(at));
}

void LongLineEdit::leaveToQt(const char* missing) {
    if (lineControl_) lineControl_->removeEventFilter(this);
    ownDrawing_ = false;
    drawn_ = false;
    shift_ = 0;
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr,
                     "Qt %s lacks %s: the edit fields are drawn by Qt, slowly on a long line\n",
                     qVersion(), missing);
    }
    update();
}

// Qt blinks its caret by a timer of the line control, of half the flash time, which it starts
// where the caret is to blink. A blink that ran elsewhere would leave this field's caret
// standing, and Qt's drawing of the whole line at each blink unseen.
bool LongLineEdit::isTheBlink(std::optional<int> timerId) const {
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(lineControl_);
    return std::any_of(timers.cbegin(), timers.cend(), [&](const auto& timer) {
        return timer.interval == flashTime / 2 && (!timerId || timer.timerId == *timerId);
    });
}

void LongLineEdit::checkTheBlink() {
    if (!ownDrawing_ || isReadOnly() || !hasFocus()) return;
    if (QGuiApplication::styleHints()->cursorFlashTime() < 2) return;  // the caret stands
    if (!isTheBlink(std::nullopt)) leaveToQt("the blink timer of its line control");
}

void LongLineEdit::paintEvent(QPaintEvent* event) {
    if (!ownDrawing_) {
        QLineEdit::paintEvent(event);
        followQt_ = true;
        drawn_ = false;
        return;
    }
    // as QLineEdit::paintEvent draws, with the part laid out for the whole line
    QPainter painter(this);
    const QPalette palette = this->palette();
    QStyleOptionFrame panel;
    const QRect contents = lineContents(panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contents);

    const int lineLeft = contents.x() + horizontalMargin;
    layOut(lineLeft, contents.width() - 2 * horizontalMargin);
    const QTextLayout& layout = *part_.layout;

    const QFontMetrics metrics = fontMetrics();
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    int top = 0;
    switch (alignment & Qt::AlignVertical_Mask) {
        case Qt::AlignBottom:
            top = contents.y() + contents.height() - part_.height - verticalMargin;
            break;
        case Qt::AlignTop:
            top = contents.y() + verticalMargin;
            break;
        default:
            top = contents.y() + (contents.height() - part_.height + 1) / 2;
            break;
    }
    // the baseline stays at the font's ascent, whatever fallback fonts the text takes
    const QPoint topLeft(lineLeft + caretX_ - qRound(part_.caretX()),
                         top - (qRound(layout.lineAt(0).ascent()) - metrics.ascent()));
    lineTop_ = topLeft.y();
    drawn_ = true;

    painter.setPen(palette.text().color());
    QList<QTextLayout::FormatRange> selections;
    const qsizetype from = std::max<qsizetype>(selectionStart(), part_.start);
    const qsizetype to = std::min<qsizetype>(selectionEnd(), part_.end);
    if (hasSelectedText() && from < to) {
        QTextLayout::FormatRange selected;
        selected.start = part_.index(from);
        selected.length = part_.index(to) - selected.start;
        selected.format.setBackground(palette.brush(QPalette::Highlight));
        selected.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    layout.draw(&painter, topLeft, selections, contents);
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    if (caretVisible_ && !isReadOnly() && caretOn_ && composition_.caretShown) {
        layout.drawCursor(&painter, topLeft, part_.caretIndex(), caretWidth);
    }
    // as Qt's own, which leaves room for a slanted caret
    caretRect_ =
        QRect(lineLeft + caretX_ - cursorRectLead, lineTop_, caretWidth + cursorRectWidening,
              static_cast<int>(layout.lineAt(0).height() + 1));
}

QRect LongLineEdit::lineContents(QStyleOptionFrame& panel) const {
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

void LongLineEdit::layOut(int lineLeft, int lineWidth, bool scrolling) {
    const int cursor = cursorPosition();
    const bool sameText = part_.layout && part_.generation == generation_;
    if (sameText && part_.cursor == cursor && part_.lineWidth == lineWidth && !followQt_ &&
        (scrolled_ || !scrolling)) {
        return;
    }
    // Qt keeps its line where it last drew it, and moves its caret with the text: this drawing
    // keeps its distance to Qt's line, as Qt keeps its scroll, until it scrolls itself.
    const int qtCaret = cursorRect().x() + cursorRectLead;
    const QString line = displayText();
    const qreal reach = lineWidth + fontMetrics().height();
    std::optional<Part> fresh;
    if (!sameText || !part_.covers(cursor, reach, line.size())) {
        fresh = partAround(line, cursor, reach);
        ++partsLaidOut_;
    }
    // Beyond 2^23 pixels Qt's places all fall on one; the parts' own stay apart. Where the text
    // changed after a place that both parts hold, that place stays where it was drawn, as Qt
    // keeps its scroll.
    const qsizetype kept = fresh && part_.layout ? std::max(part_.start, fresh->start) : -1;
    if (followQt_) {
        caretX_ = qtCaret - lineLeft;
    } else if (sameText && part_.holds(cursor)) {
        caretX_ += qRound(part_.caretX(cursor)) - qRound(part_.caretX());
    } else if (sameText) {
        // The caret left the part, which reaches beyond the view on either side: Qt brings it
        // in at the edge it went out by, and the line's ends are put right below.
        caretX_ = cursor > part_.cursor ? lineWidth : -1;
    } else if (kept >= 0 && kept <= part_.end && kept <= fresh->end &&
               QStringView(line).left(kept) == QStringView(line_).left(kept)) {
        caretX_ += qRound(part_.x(kept)) - qRound(part_.caretX()) + qRound(fresh->caretX()) -
                   qRound(fresh->x(kept));
    } else {
        caretX_ = qtCaret + shift_ - lineLeft;
    }
    followQt_ = false;
    if (fresh) part_ = std::move(*fresh);
    line_ = line;
    lineLeft_ = lineLeft;
    part_.cursor = cursor;
    part_.lineWidth = lineWidth;
    if (scrolling) scroll(part_, line.size(), lineWidth);
    scrolled_ = scrolling;
    shift_ = lineLeft + caretX_ - qtCaret;
}

bool LongLineEdit::Part::covers(qsizetype position, qreal reach, qsizetype lineLength) const {
    if (!holds(position)) return false;
    const qreal caret = x(position);
    return (start == 0 || caret >= reach) && (end == lineLength || x(end) - caret >= reach);
}

LongLineEdit::Part LongLineEdit::partAround(const QString& line, qsizetype cursor,
                                            qreal reach) const {
    const qsizetype length = line.size();
    qsizetype before = step;
    qsizetype after = step;
    Part part;
    part.generation = generation_;
    part.cursor = cursor;
    if (composing_) {
        part.composedAt = cursor;
        part.composedLength = static_cast<int>(composition_.text.size());
        part.composedCaret = composition_.caret;
    }
    for (;;) {
        if (length <= wholeLine) {
            part.end = length;
        } else {
            part.start = std::max<qsizetype>(0, cursor - before) / step * step;
            part.end = std::min(length, (cursor + after + step - 1) / step * step);
            if (part.start > 0 && line[part.start].isLowSurrogate()) --part.start;
            if (part.end < length && line[part.end].isLowSurrogate()) ++part.end;
        }
        // what is composed shows at the caret, formatted as the input method asks
        QList<QTextLayout::FormatRange> formats = composition_.formats;
        for (QTextLayout::FormatRange& format : formats) {
            format.start += static_cast<int>(cursor - part.start);
        }
        part.layout = laidOut(
            line.mid(part.start, part.end - part.start), font(), layoutDirection(),
            composing_ ? static_cast<int>(cursor - part.start) : -1, composition_.text, formats);

        const qreal caret = part.caretX();
        const bool leftDone = part.start == 0 || caret >= reach || before >= mostReach;
        const bool rightDone =
            part.end == length || part.x(part.end) - caret >= reach || after >= mostReach;
        if (leftDone && rightDone) break;
        if (!leftDone) before *= 2;
        if (!rightDone) after *= 2;
    }
    // as tall as the text's glyphs, and at least the font's height; QLineEdit measures the
    // text as it holds it, before its control characters become spaces
    const QFontMetrics metrics = fontMetrics();
    part.height = std::max(
        metrics.boundingRect(text().mid(part.start, part.end - part.start) + composition_.text)
            .height(),
        metrics.height());
    return part;
}

// QLineEdit's rules, counted from the caret instead of the line's start: where the part begins
// the line, the caret's place in the line is Qt's own; where it doesn't, the caret stands more
// than the field's width from the line's start, and so for the line's end.
void LongLineEdit::scroll(const Part& part, qsizetype lineLength, int lineWidth) {
    const int caret = qRound(part.caretX());
    const int widthUsed = qRound(part.layout->lineAt(0).naturalTextWidth()) + 1;
    const bool fromStart = part.start == 0;
    const bool toEnd = part.end == lineLength;
    const int hscroll = caret - caretX_;
    if (fromStart && toEnd && widthUsed <= lineWidth) {
        const Qt::Alignment alignment =
            QStyle::visualAlignment(layoutDirection(), this->alignment());
        switch (alignment & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
            case Qt::AlignRight:
                caretX_ = caret - (widthUsed - lineWidth + 1);
                break;
            case Qt::AlignHCenter:
                caretX_ = caret - (widthUsed - lineWidth) / 2;
                break;
            default:
                caretX_ = caret;
                break;
        }
    } else if (caretX_ >= lineWidth) {
        caretX_ = lineWidth - 1;
    } else if (caretX_ < 0 && (!toEnd || hscroll < widthUsed)) {
        caretX_ = 0;
    } else if (toEnd && widthUsed - hscroll < lineWidth) {
        caretX_ = caret - (widthUsed - lineWidth + 1);
    } else if (fromStart && hscroll < 0) {
        caretX_ = caret;
    }
}

bool LongLineEdit::showsCaretOnFocus() const {
    return (!hasSelectedText() && !composing_) || blinksOverASelection();
}

bool LongLineEdit::blinksOverASelection() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void LongLineEdit::showCaretNow() {
    caretOn_ = true;
    update();
}

bool LongLineEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineControl_ || event->type() != QEvent::Timer ||
        !isTheBlink(static_cast<QTimerEvent*>(event)->timerId())) {
        return QLineEdit::eventFilter(watched, event);
    }
    caretOn_ = !caretOn_;
    update(caretRect_);
    return true;
}

// Qt's own handler, given the place that Qt keeps under the pointer.
template <class Event, class Handler>
void LongLineEdit::inQtsPlace(Event* event, Handler handle) {
    if (shift_ == 0) {
        handle(event);
        return;
    }
    const QPointF by(-shift_, 0);
    if constexpr (std::is_same_v<Event, QMouseEvent>) {
        QMouseEvent moved(event->type(), event->position() + by, event->scenePosition() + by,
                          event->globalPosition() + by, event->button(), event->buttons(),
                          event->modifiers(), event->pointingDevice());
        moved.setTimestamp(event->timestamp());
        handle(&moved);
        event->setAccepted(moved.isAccepted());
    } else if constexpr (std::is_same_v<Event, QDropEvent>) {
        QDropEvent moved(event->position() + by, event->possibleActions(), event->mimeData(),
                         event->buttons(), event->modifiers());
        moved.setDropAction(event->dropAction());
        handle(&moved);
        takeAnswer(event, moved);
    } else {
        Event moved((event->position() + by).toPoint(), event->possibleActions(), event->mimeData(),
                    event->buttons(), event->modifiers());
        moved.setDropAction(event->dropAction());
        handle(&moved);
        takeAnswer(event, moved);
    }
}

int LongLineEdit::drawnAt(int x) {
    QStyleOptionFrame panel;
    const QRect contents = lineContents(panel);
    const int lineLeft = contents.x() + horizontalMargin;
    layOut(lineLeft, contents.width() - 2 * horizontalMargin);
    const int lineStart = lineLeft + caretX_ - qRound(part_.caretX());
    return static_cast<int>(part_.start + part_.layout->lineAt(0).xToCursor(x - lineStart));
}

std::optional<LongLineEdit::Places> LongLineEdit::placeQtMisses(int x) {
    if (!ownDrawing_ || composing_) return std::nullopt;
    const int drawn = drawnAt(x);
    const int qts = cursorPositionAt(QPoint(x - shift_, 0));
    if (drawn == qts) return std::nullopt;
    return Places{drawn, qts};
}

void LongLineEdit::moveCaretTo(int position, bool mark) {
    if (!mark) {
        setCursorPosition(position);
        return;
    }
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText()) anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    setSelection(anchor, position - anchor);
}

// Qt's line control takes the word's bounds from its whole line; a window around the place
// gives the same where the word lies inside it, and it grows until it does.
void LongLineEdit::selectWordAt(int position) {
    const QString line = text();
    const QString shown = displayText();
    const qsizetype length = line.size();
    const qsizetype next = position < length ? position + 1 : position;
    for (qsizetype reach = step;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, position - reach);
        const qsizetype to = std::min(length, position + reach);
        const QTextLayout window(shown.mid(from, to - from), font());
        const int start =
            window.previousCursorPosition(static_cast<int>(next - from), QTextLayout::SkipWords);
        int end = window.nextCursorPosition(start, QTextLayout::SkipWords);
        if ((start == 0 && from > 0) || (end == to - from && to < length)) continue;
        while (from + end > position && line[from + end - 1].isSpace()) --end;
        setCursorPosition(static_cast<int>(from + start));
        moveCaretTo(static_cast<int>(from + end), true);
        return;
    }
}

// Qt's drop, at the place given.
void LongLineEdit::dropAt(QDropEvent* event, int position) {
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        return;
    }
    if (event->source() == this && event->dropAction() == Qt::CopyAction) deselect();
    const int oldStart = hasSelectedText() ? selectionStart() : 0;
    const int oldEnd = hasSelectedText() ? selectionEnd() : 0;
    setCursorPosition(position);
    event->acceptProposedAction();
    insert(dropped);
    if (event->source() != this) return;
    const int size = static_cast<int>(dropped.size());
    if (event->dropAction() == Qt::MoveAction && position > oldStart && position <= oldEnd) {
        setSelection(oldStart, size);
    } else if (event->dropAction() == Qt::MoveAction && position > oldEnd) {
        setSelection(position - size, size);
    } else {
        setSelection(position, size);
    }
}

// Qt's handlers act first, where Qt keeps the place under the pointer; where Qt took another
// place than the one drawn there, its caret is moved on to the drawn one, as Qt would have moved
// it there.
void LongLineEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const std::optional<Places> missed = placeQtMisses(point.x());
    const bool tripleClick =
        !tripleClickUntil_.hasExpired() &&
        (point - tripleClickAt_).manhattanLength() < QApplication::startDragDistance();
    pressedY_ = point.y();
    inQtsPlace(event, [this](QMouseEvent* moved) { QLineEdit::mousePressEvent(moved); });
    // Qt selects all at a triple click, and otherwise moves its caret, unless it drags a selection
    if (missed && event->button() != Qt::RightButton && !tripleClick &&
        cursorPosition() == missed->qts) {
        moveCaretTo(missed->drawn, event->modifiers() & Qt::ShiftModifier);
    }
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const std::optional<Places> missed =
        event->buttons() & Qt::LeftButton ? placeQtMisses(point.x()) : std::nullopt;
    inQtsPlace(event, [this](QMouseEvent* moved) { QLineEdit::mouseMoveEvent(moved); });
    // far enough above or below the press, Qt selects to the line's start or end
    const int quickSelection = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    const bool quick = quickSelection > 0 && std::abs(point.y() - pressedY_) > quickSelection;
    if (missed && !quick && cursorPosition() == missed->qts) moveCaretTo(missed->drawn, true);
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const std::optional<Places> missed =
        event->button() == Qt::LeftButton ? placeQtMisses(point.x()) : std::nullopt;
    inQtsPlace(event, [this](QMouseEvent* moved) { QLineEdit::mouseDoubleClickEvent(moved); });
    if (event->button() == Qt::LeftButton) {
        tripleClickUntil_.setRemainingTime(QApplication::doubleClickInterval());
        tripleClickAt_ = point;
    }
    if (missed) selectWordAt(missed->drawn);
}

void LongLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    // as Qt's, which takes it for a move
    dragMoveEvent(event);
}

void LongLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    const std::optional<Places> missed = placeQtMisses(event->position().toPoint().x());
    inQtsPlace(event, [this](QDragMoveEvent* moved) { QLineEdit::dragMoveEvent(moved); });
    if (event->isAccepted()) {
        if (missed && cursorPosition() == missed->qts) setCursorPosition(missed->drawn);
        caretVisible_ = true;
    }
    showCaretNow();
}

void LongLineEdit::dragLeaveEvent(QDragLeaveEvent* event) {
    QLineEdit::dragLeaveEvent(event);
    caretVisible_ = false;
    update();
}

void LongLineEdit::dropEvent(QDropEvent* event) {
    const std::optional<Places> missed = placeQtMisses(event->position().toPoint().x());
    if (missed) {
        dropAt(event, missed->drawn);
    } else {
        inQtsPlace(event, [this](QDropEvent* moved) { QLineEdit::dropEvent(moved); });
    }
    if (event->isAccepted()) caretVisible_ = false;
    update();
}

void LongLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    checkTheBlink();
    if (showsCaretOnFocus()) caretVisible_ = true;
    showCaretNow();
}

void LongLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    caretVisible_ = false;
    showCaretNow();
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (event->isAccepted()) showCaretNow();
}

void LongLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    showCaretNow();
}

// What is composed shows at the caret as Qt's line control shows it: its caret where the input
// method puts it, or none where it asks for none.
void LongLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    Composition composition;
    composition.text = event->preeditString();
    composition.caret = static_cast<int>(composition.text.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            composition.caret = attribute.start;
            composition.caretShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                composition.formats.append({attribute.start, attribute.length, format});
            }
        }
    }
    inInputMethodEvent_ = true;
    composing_ = !composition.text.isEmpty();
    composition_ = composing_ ? composition : Composition();
    QLineEdit::inputMethodEvent(event);
    inInputMethodEvent_ = false;
    ++generation_;
    update();
}

void LongLineEdit::endComposition() {
    if (!composing_ || inInputMethodEvent_) return;
    composing_ = false;
    composition_ = Composition();
    ++generation_;
}

void LongLineEdit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    checkTheBlink();
    if (hasFocus() && showsCaretOnFocus()) caretVisible_ = true;
    showCaretNow();
}

void LongLineEdit::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            ++generation_;
            break;
        default:
            break;
    }
    QLineEdit::changeEvent(event);
}

// An input method's window stands by the caret as drawn here. Like Qt's, the answer keeps the
// scroll of the last paint until the next one scrolls; for a text changed since, or a caret gone
// out of the part, the part is laid out anew.
QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (!drawn_ || (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle)) {
        return QLineEdit::inputMethodQuery(query);
    }
    if (part_.generation != generation_ || !part_.holds(cursorPosition())) {
        const_cast<LongLineEdit*>(this)->layOut(lineLeft_, part_.lineWidth, false);
    }
    QRect rectangle = QLineEdit::inputMethodQuery(query).toRect();
    rectangle.translate(shift_, 0);
    // beyond 2^23 pixels Qt's places fall on one; where the part holds the place, it tells
    const int place = query == Qt::ImCursorRectangle
                          ? cursorPosition()
                          : QLineEdit::inputMethodQuery(Qt::ImAnchorPosition).toInt();
    if (part_.holds(place)) {
        const qreal x = query == Qt::ImCursorRectangle ? part_.caretX(place) : part_.x(place);
        rectangle.moveLeft(lineLeft_ + caretX_ + qRound(x) - qRound(part_.caretX()) -
                           cursorRectLead);
    }
    rectangle.moveTop(lineTop_);
    rectangle.setSize(caretRect_.size());
    return rectangle;
}

}  // namespace platform::qt
