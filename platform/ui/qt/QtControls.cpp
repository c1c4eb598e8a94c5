#include "QtControls.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "Cp1252QString.h"
#include "LongLineEdit.h"
#include "platform/text/CodePage1252.h"
#include "platform/ui/RadioGroupLayout.h"

namespace platform::qt {

void QtControl::setBounds(const Bounds& bounds) {
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtControl::setAccessibleName(const Text& name) { widget_->setAccessibleName(toQString(name)); }

namespace {

// An edit field's text is a Text, so the field holds only what code page 1252 holds: every
// other character becomes '?' as it comes in, by typing, paste, drop or an input method, after
// Unicode has composed what it composes; and the field shows what the program reads. The field
// is one line: of a text that comes in with line ends, only its first line stays, as in a
// single-line edit on Windows.
class CodePageValidator : public QValidator {
  public:
    // `shown` is what the field holds before each change.
    CodePageValidator(QObject* parent, const QString& shown) : QValidator(parent), shown_(shown) {}

    State validate(QString& input, int& position) const override {
        keepTheFirstLineOfWhatCameIn(input, position);
        if (fitsTheCodePage(input)) {
            return Acceptable;
        }
        const Text bytes = toText(input);
        // the caret stays behind what came in: after what the text before it has become
        const std::size_t before = toText(QStringView(input).first(position)).size();
        position = static_cast<int>(std::min(before, bytes.size()));
        input = toQString(bytes);
        return Acceptable;
    }

    // Every character below U+0080 and from U+00A0 to U+00FF is a byte of the code page, the
    // same number: a text of them, of any length, is passed over at a character's compare.
    static bool fitsTheCodePage(QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar character) {
            const char16_t unicode = character.unicode();
            return unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF) ||
                   (!character.isSurrogate() && codepage1252::byteOf(unicode));
        });
    }

  private:
    // What came in ends at the caret and starts at the latest where the text first differs
    // from what was shown. From its first line end (CR, LF or CR LF) on, the rest of it goes.
    void keepTheFirstLineOfWhatCameIn(QString& input, int& position) const {
        const auto differs =
            std::mismatch(input.cbegin(), input.cend(), shown_.cbegin(), shown_.cend());
        const qsizetype start = std::min<qsizetype>(differs.first - input.cbegin(), position);
        // read through a view: the text shares its characters with the field's, which a
        // writable access would copy
        const QStringView came(input);
        for (qsizetype index = start; index < position; ++index) {
            if (came[index] == u'\r' || came[index] == u'\n') {
                input.remove(index, position - index);
                position = static_cast<int>(index);
                return;
            }
        }
    }

    const QString& shown_;
};

class EditWidget : public LongLineEdit {
  public:
    EditWidget(QWidget* parent, std::function<void()> onClick)
        : LongLineEdit(parent), onClick_(std::move(onClick)) {
        setMaxLength(std::numeric_limits<int>::max());
        setValidator(new CodePageValidator(this, shown_));
        // setText is never validated: a text that the code page can't hold is put right here
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!CodePageValidator::fitsTheCodePage(text)) {
                setText(toQString(toText(text)));
            } else {
                shown_ = text;
            }
        });
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            pressedInside_ = rect().contains(event->position().toPoint());
        }
        LongLineEdit::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        LongLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && pressedInside_) {
            pressedInside_ = false;
            if (rect().contains(event->position().toPoint())) {
                onClick_();
            }
        }
    }

    // The whole text is selected whenever the field takes the focus other than by a click:
    // by Tab, by a shortcut, or as the window's first focus. Coming back to the window, or
    // from a context menu, leaves the selection as it was.
    void focusInEvent(QFocusEvent* event) override {
        LongLineEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason ||
                             (reason == Qt::ActiveWindowFocusReason && !focusedBefore_);
        focusedBefore_ = true;
        if (selects) {
            selectAll();
        }
    }

  private:
    std::function<void()> onClick_;
    QString shown_;
    bool pressedInside_ = false;
    bool focusedBefore_ = false;
};

// Spreads the buttons evenly over the height below the caption, whatever the group's size.
class GroupWidget : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    void arrange() {
        const QList<QRadioButton*> buttons = findChildren<QRadioButton*>();
        const std::vector<Bounds> rows = radioButtonRows(
            {width(), height()}, fontMetrics().height(), static_cast<std::size_t>(buttons.size()));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const Bounds& bounds = rows[row];
            buttons[static_cast<qsizetype>(row)]->setGeometry(bounds.left, bounds.top, bounds.width,
                                                              bounds.height);
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        arrange();
    }
};

// The arrow keys go round the group's buttons in their order and check the one they reach,
// from the first press, whether a button was checked before or not; Up and Left go back, Down
// and Right on. So does the dialog manager of Windows in a group of radio buttons.
class GroupRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int step = stepOf(*event);
        QButtonGroup* buttons = group();
        if (step == 0 || buttons == nullptr) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const QList<QAbstractButton*> all = buttons->buttons();
        const qsizetype count = all.size();
        qsizetype index = all.indexOf(this);
        for (qsizetype tried = 1; tried < count; ++tried) {
            index = (index + step + count) % count;
            QAbstractButton* next = all[index];
            if (next->isEnabled() && next->isVisibleTo(parentWidget())) {
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                next->click();
                break;
            }
        }
        event->accept();
    }

  private:
    static int stepOf(const QKeyEvent& event) {
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
        switch (event.key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                return -1;
            case Qt::Key_Down:
            case Qt::Key_Right:
                return 1;
            default:
                return 0;
        }
    }
};

}  // namespace

QtEdit::QtEdit(QWidget* form, std::function<void()> onClick)
    : QtControl(new EditWidget(form, std::move(onClick))) {}

QLineEdit* QtEdit::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

Text QtEdit::text() const { return toText(lineEdit()->text()); }

void QtEdit::setText(const Text& text) { lineEdit()->setText(toQString(text)); }

// Where the desktop has a primary selection, what is selected is in it: a middle click pastes
// what the user sees selected.
void QtEdit::selectAll() {
    lineEdit()->selectAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && lineEdit()->hasSelectedText()) {
        clipboard->setText(lineEdit()->selectedText(), QClipboard::Selection);
    }
}

QtRadioGroup::QtRadioGroup(QWidget* form)
    : QtControl(new GroupWidget(form)), group_(new QButtonGroup(widget())) {
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idToggled, widget(), [this] { updateTabStop(); });
}

QGroupBox* QtRadioGroup::groupBox() const { return static_cast<QGroupBox*>(widget()); }

std::vector<QRadioButton*> QtRadioGroup::buttons() const {
    std::vector<QRadioButton*> result;
    for (QAbstractButton* button : group_->buttons()) {
        result.push_back(static_cast<QRadioButton*>(button));
    }
    return result;
}

int QtRadioGroup::itemIndex() const { return group_->checkedId(); }

void QtRadioGroup::setCaption(const Text& caption) { groupBox()->setTitle(toQString(caption)); }

void QtRadioGroup::setItems(const std::vector<Text>& items) {
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto* button = new GroupRadioButton(toQString(items[index]), groupBox());
        group_->addButton(button, static_cast<int>(index));
        button->show();
    }
    static_cast<GroupWidget*>(groupBox())->arrange();
    updateTabStop();
    describeButtons();
}

void QtRadioGroup::setItemDescriptions(const std::vector<Text>& descriptions) {
    descriptions_ = descriptions;
    describeButtons();
}

void QtRadioGroup::describeButtons() {
    const std::vector<QRadioButton*> all = buttons();
    for (std::size_t index = 0; index < all.size(); ++index) {
        all[index]->setAccessibleDescription(
            index < descriptions_.size() ? toQString(descriptions_[index]) : QString());
    }
}

std::vector<QWidget*> QtRadioGroup::tabStops() const {
    const std::vector<QRadioButton*> all = buttons();
    return {all.begin(), all.end()};
}

void QtRadioGroup::updateTabStop() {
    QAbstractButton* stop = group_->checkedButton();
    if (stop == nullptr && !group_->buttons().isEmpty()) {
        stop = group_->buttons().front();
    }
    for (QAbstractButton* button : group_->buttons()) {
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QtButton::QtButton(QWidget* form, std::function<void()> onClick)
    : QtControl(new QPushButton(form)) {
    // Never the window's default, so Enter in another control presses nothing; but Enter on the
    // focused button presses it, and while it has the focus it shows the default's frame. Qt
    // does that for an auto-default button in any window, not only in a dialog.
    pushButton()->setAutoDefault(true);
    pushButton()->setDefault(false);
    QObject::connect(pushButton(), &QPushButton::clicked, pushButton(),
                     [onClick = std::move(onClick)] { onClick(); });
}

QPushButton* QtButton::pushButton() const { return static_cast<QPushButton*>(widget()); }

void QtButton::setCaption(const Text& caption) { pushButton()->setText(toQString(caption)); }

}  // namespace platform::qt
