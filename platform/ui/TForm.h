#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <memory>
#include <vector>

#include "EventHandler.h"
#include "TControl.h"

namespace platform {

class FormWindow;

// A top-level window built from its form description. A form class publishes its controls as
// Q_PROPERTY fields and its handlers as Q_INVOKABLE methods, each bound by name from the
// description, which lives in the resource ":/forms/<class name>.json".
class TForm : public QObject {
    Q_OBJECT
  public:
    TForm();
    ~TForm() override;

    // The outer size, frame and caption included. A Linux window manager's frame is unknown
    // before the window is shown and differs from one desktop to the next, so the outer size is
    // the client size plus a fixed frame of 8 by 27 pixels on every desktop: the window shows
    // exactly the designed client area everywhere. Setting either raises OnResize at once, even
    // from inside OnResize, once the window's system handle exists.
    int width() const { return outerSize_.width(); }
    int height() const { return outerSize_.height(); }
    void setWidth(int width);
    void setHeight(int height);

    static constexpr QSize frameSize{8, 27};

    EventHandler OnCreate;
    EventHandler OnResize;

    QWidget* window() const;

    // Builds the form from its description and raises OnCreate; then makes the system handle,
    // which raises the first OnResize. Throws FormDescriptionError for a description that
    // doesn't fit the form.
    void create();
    void create(const QByteArray& description);
    void show();

  private:
    friend class FormWindow;
    void applyProperties(const class QJsonObject& properties);
    void createControls(const class QJsonArray& controls);
    void bindEvents(const class QJsonObject& events);
    void windowResized(QSize clientSize);
    void resizeTo(QSize outerSize);
    static QSize clientSizeOf(QSize outerSize);

    std::unique_ptr<FormWindow> window_;
    QSize outerSize_;
    bool handleCreated_ = false;
};

}  // namespace platform
