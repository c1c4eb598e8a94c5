#pragma once

#include <QString>
#include <QStringList>
#include <mutex>

namespace platform::qt {

// Qt's messages while the application object is made. Qt may send them from any of its threads
// (the Wayland plugin's event thread, for one), so every call takes a lock. They are held until
// the application stands, then passed on in the order they came; a fatal message is told with
// the first one held, which is what led to it.
class StartMessages {
  public:
    // Holds a message. False once the hold has been released: the caller then passes the
    // message on itself, so that none is lost however late it comes.
    bool hold(const QString& message);
    // The first message held, or `fallback` where none is.
    QString reason(const QString& fallback) const;
    // Ends the hold, giving the messages held in the order they came.
    QStringList release();

  private:
    mutable std::mutex lock_;
    QStringList held_;
    bool released_ = false;
};

}  // namespace platform::qt
