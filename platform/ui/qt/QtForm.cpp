#include "QtForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QPalette>
#include <QResizeEvent>
#include <utility>

#include "Cp1252QString.h"
#include "QtControls.h"
#include "QtPeers.h"

namespace platform::qt {
namespace {

QSize clientSizeOf(Size outer) {
    return (QSize(outer.width, outer.height) - frameSize).expandedTo({0, 0});
}

class FormWindow : public QWidget {
  public:
    explicit FormWindow(std::function<void(QSize clientSize)> onResized)
        : onResized_(std::move(onResized)) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        onResized_(event->size());
    }

  private:
    std::function<void(QSize clientSize)> onResized_;
};

// A screen reader hears a form as the program's window, a frame, not as the filler that a
// plain QWidget is taken for.
QAccessibleInterface* accessibleFormWindow(const QString&, QObject* object) {
    if (dynamic_cast<FormWindow*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// The palette roles of the system colours that a description may name.
QPalette::ColorRole roleOf(SystemColour colour) {
    switch (colour) {
        case SystemColour::BtnFace:
            return QPalette::Button;
        case SystemColour::Window:
            return QPalette::Base;
        case SystemColour::WindowText:
            break;
    }
    return QPalette::WindowText;
}

}  // namespace

QtForm::QtForm(std::function<void(Size outer)> onResized)
    : onResized_(std::move(onResized)),
      window_(std::make_unique<FormWindow>([this](QSize clientSize) { resized(clientSize); })),
      sizeKeeper_(std::make_unique<SizeKeeper>(*window_)),
      framePlacer_(std::make_unique<FramePlacer>(*window_)),
      dragEndWatch_(std::make_unique<DragEndWatch>(*window_, [this] { dragEnded(); })) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFormWindow);
        return true;
    }();
    (void)factoryInstalled;
    window_->setAutoFillBackground(true);
}

QtForm::~QtForm() = default;

void QtForm::setCaption(const Text& caption) { window_->setWindowTitle(toQString(caption)); }

void QtForm::setPosition(int left, int top) {
    position_ = {left, top};
    window_->move(position_);
}

void QtForm::setOuterSize(Size outer) {
    const QSize clientSize = clientSizeOf(outer);
    if (answering_ && isOnXWayland()) {
        // The form springs back from a size that the compositor has just given. While the user
        // drags the frame of an XWayland window, mutter grows the window by its frame for every
        // size asked for meanwhile, and no client can see when the drag ends, so nothing can ask
        // again after it. No size is asked for, then: the compositor is told the size as the
        // least it may give, and applies it itself, during the drag and after it. On a plain X
        // server the size is asked for, and the keeper asks again once the pointer lets go.
        springBack_ = clientSize;
        return;
    }
    // Qt reports the size it sets at once: the keeper learns of it only afterwards.
    window_->resize(clientSize);
    sizeKeeper_->keep(clientSize);
}

void QtForm::resized(QSize clientSize) {
    sizeKeeper_->reported(clientSize);
    // A least size that the window has grown past is not needed any more: the user may drag
    // the window back to any size that the form keeps.
    if (clientSize.width() > leastSize_.width()) leastSize_.setWidth(0);
    if (clientSize.height() > leastSize_.height()) leastSize_.setHeight(0);
    springBack_ = QSize();
    // Where Qt's own resize reports its size inside the answer, the answer goes on afterwards.
    const bool answeringAlready = std::exchange(answering_, true);
    const QSize outer = clientSize + qt::frameSize;
    onResized_({outer.width(), outer.height()});  // OnResize lets no exception out
    answering_ = answeringAlready;
    // It holds for the rest of the drag: taken back at once, it would let the window manager
    // give the size under the pointer again, and the two would take turns until the release.
    if (springBack_.width() > clientSize.width()) leastSize_.setWidth(springBack_.width());
    if (springBack_.height() > clientSize.height()) leastSize_.setHeight(springBack_.height());
    tellLeastSize();
    if (leastSize_.isNull())
        dragEndWatch_->stop();
    else
        dragEndWatch_->start();
}

void QtForm::tellLeastSize() {
    // Qt writes the hints afresh when it sets a size itself, without the least size
    if (!leastSize_.isNull() || leastSize_ != toldLeastSize_) {
        setLeastSize(*window_, leastSize_);
        toldLeastSize_ = leastSize_;
    }
}

void QtForm::dragEnded() {
    // Without a least size mutter gives the window the size it last worked out from the
    // pointer, the size the drag ended at, unless the window has asked for one since: the size
    // it has is asked for first.
    askForSize(*window_, window_->size());
    leastSize_ = QSize(0, 0);
    tellLeastSize();
}

void QtForm::setColour(SystemColour colour) {
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, palette.color(roleOf(colour)));
    window_->setPalette(palette);
}

void QtForm::setFont(const FontDescription& description) {
    QFont font;
    if (!description.name.empty()) {
        // fontconfig stands in with a similar face where this one isn't installed
        font.setFamilies({toQString(description.name)});
        font.setStyleHint(QFont::SansSerif);
    }
    if (description.pixelHeight > 0) font.setPixelSize(description.pixelHeight);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::WindowText, palette.color(roleOf(description.colour)));
    palette.setColor(QPalette::Text, palette.color(roleOf(description.colour)));
    window_->setPalette(palette);
    window_->setFont(font);
}

bool QtForm::setIcon(std::string_view resourceName) {
    const QIcon icon(QStringLiteral(":/") +
                     QString::fromLatin1(resourceName.data(), qsizetype(resourceName.size())));
    if (icon.isNull()) return false;
    window_->setWindowIcon(icon);
    return true;
}

std::unique_ptr<EditPeer> QtForm::makeEdit(std::function<void()> onClick) {
    return std::make_unique<QtEdit>(window_.get(), std::move(onClick));
}

std::unique_ptr<RadioGroupPeer> QtForm::makeRadioGroup() {
    return std::make_unique<QtRadioGroup>(window_.get());
}

std::unique_ptr<ButtonPeer> QtForm::makeButton(std::function<void()> onClick) {
    return std::make_unique<QtButton>(window_.get(), std::move(onClick));
}

void QtForm::setTabOrder(const std::vector<ControlPeer*>& controls) {
    QWidget* previous = nullptr;
    for (ControlPeer* control : controls) {
        for (QWidget* stop : dynamic_cast<QtControl&>(*control).tabStops()) {
            if (previous != nullptr) QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void QtForm::createHandle(const std::string& formClass) {
    window_->setObjectName(QString::fromStdString(formClass));
    window_->winId();
}

void QtForm::show() {
    window_->show();
    framePlacer_->place(position_);
}

}  // namespace platform::qt
