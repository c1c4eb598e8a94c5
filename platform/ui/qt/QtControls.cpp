#include "QtControls.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "Cp1252QString.h"
#include "platform/text/CodePage1252.h"
#include "platform/ui/RadioGroupLayout.h"

namespace platform::qt {

void QtControl::setBounds(const Bounds& bounds) {
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtControl::setAccessibleName(const Text& name) { widget_->setAccessibleName(toQString(name)); }

namespace {

// An edit field's text is a Text, so the field holds only what code page 1252 holds: every
// other character becomes '?' as it comes in, by typing, paste, drop or an input method, and
// the field shows what the program reads.
class CodePageValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        if (fitsTheCodePage(input)) {
            return Acceptable;
        }
        // a character of two UTF-16 units becomes one '?': the caret moves back by one for each
        // such character before it
        const int unitsBefore = position;
        position -= static_cast<int>(surrogatePairsIn(QStringView(input).first(unitsBefore)));
        input = toQString(toText(input));
        return Acceptable;
    }

    static bool fitsTheCodePage(QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar character) {
            return !character.isSurrogate() && codepage1252::byteOf(character.unicode());
        });
    }

  private:
    static qsizetype surrogatePairsIn(QStringView text) {
        qsizetype pairs = 0;
        for (qsizetype index = 0; index + 1 < text.size(); ++index) {
            if (text[index].isHighSurrogate() && text[index + 1].isLowSurrogate()) {
                ++pairs;
                ++index;
            }
        }
        return pairs;
    }
};

class EditWidget : public QLineEdit {
  public:
    EditWidget(QWidget* parent, std::function<void()> onClick)
        : QLineEdit(parent), onClick_(std::move(onClick)) {
        setMaxLength(std::numeric_limits<int>::max());
        setValidator(new CodePageValidator(this));
        // setText is never validated: a text that the code page can't hold is put right here
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!CodePageValidator::fitsTheCodePage(text)) setText(toQString(toText(text)));
        });
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            pressedInside_ = rect().contains(event->position().toPoint());
        }
        QLineEdit::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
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
        QLineEdit::focusInEvent(event);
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
        auto* button = new QRadioButton(toQString(items[index]), groupBox());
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
