#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QJsonArray>
#include <QRadioButton>

#include "Conversion.h"
#include "FormDescriptionError.h"

namespace platform {
namespace {

// Spreads the buttons evenly over the height below the caption, whatever the group's size.
class GroupWidget : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    void arrange() {
        const QList<QRadioButton*> buttons = findChildren<QRadioButton*>();
        if (buttons.isEmpty()) {
            return;
        }
        const int captionHeight = fontMetrics().height();
        const int rowHeight = std::max(1, (height() - captionHeight - 5) / int(buttons.size()));
        int top = captionHeight + 1 + ((height() - captionHeight - 5) % int(buttons.size())) / 2;
        for (QRadioButton* button : buttons) {
            button->setGeometry(8, top, std::max(0, width() - 10), rowHeight);
            top += rowHeight;
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        arrange();
    }
};

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : TControl(new GroupWidget(parent)), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this] { updateTabStop(); });
}

QGroupBox* TRadioGroup::groupBox() const { return static_cast<QGroupBox*>(widget()); }

std::vector<QRadioButton*> TRadioGroup::buttons() const {
    std::vector<QRadioButton*> result;
    for (QAbstractButton* button : group_->buttons()) {
        result.push_back(static_cast<QRadioButton*>(button));
    }
    return result;
}

int TRadioGroup::itemIndex() const { return group_->checkedId(); }

void TRadioGroup::setCaption(const Text& caption) { groupBox()->setTitle(toQString(caption)); }

void TRadioGroup::setItems(const std::vector<Text>& items) {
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
}

std::vector<QWidget*> TRadioGroup::tabStops() const {
    const std::vector<QRadioButton*> all = buttons();
    return {all.begin(), all.end()};
}

void TRadioGroup::updateTabStop() {
    QAbstractButton* stop = group_->checkedButton();
    if (stop == nullptr && !group_->buttons().isEmpty()) {
        stop = group_->buttons().front();
    }
    for (QAbstractButton* button : group_->buttons()) {
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::applyProperty(const QString& name, const QJsonValue& value) {
    if (name == u"Caption") {
        setCaption(textValue(name, value));
    } else if (name == u"Items") {
        if (!value.isArray()) {
            throw FormDescriptionError(QStringLiteral("Items must be a list of texts"));
        }
        std::vector<Text> items;
        for (const QJsonValue& item : value.toArray()) {
            items.push_back(textValue(name, item));
        }
        setItems(items);
    } else {
        TControl::applyProperty(name, value);
    }
}

}  // namespace platform
