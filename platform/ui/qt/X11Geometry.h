#pragma once

#include <QPoint>
#include <QSize>
#include <QTimer>
#include <functional>

class QWidget;

// Where an X11 window manager and Qt's idea of a window's geometry part, the window is set
// right with the X protocol itself. Elsewhere (Wayland, the offscreen platform) both do nothing.
namespace platform::qt {

// Whether the program's windows are X11 windows of an XWayland server, on Qt's xcb platform.
bool isOnXWayland();

// Tells the window manager the least client size that it may give an X11 window, 0 in a
// direction without one, in its WM_NORMAL_HINTS, and keeps what Qt wrote there besides. Unlike
// QWindow::setMinimumSize (Qt 6.6 on) it asks for no size: a window smaller than the least
// size is made larger by the window manager alone.
void setLeastSize(QWidget& window, QSize clientSize);

// Under X11 the window manager owns a window's geometry while the user drags its frame, and it
// ignores a size that the program sets meanwhile; Qt takes the size as set all the same and
// asks no more, so the window stays as small as it was dragged. The keeper holds the size the
// program set last and checks it against the window's real one; once no mouse button is held,
// it sets it again until it holds. Another size from the window manager ends the watch: the form
// decides afresh.
class SizeKeeper {
  public:
    explicit SizeKeeper(QWidget& window);

    // The client size the program has just set.
    void keep(QSize clientSize);
    // A size that the window reports: the echo of the size kept, or a new one.
    void reported(QSize clientSize);

  private:
    void check();

    QWidget& window_;
    QSize wanted_;
    QTimer timer_;
    int triesAfterRelease_ = 0;
};

// Tells when the compositor's drag of an XWayland window's frame has ended. X11 clients don't
// see such a drag: the pointer stands still where it began and no client sees the button let go.
// mutter 48 shows the button held meanwhile, and the pointer where it let go at once; mutter 43
// shows no button held at all, and the pointer only once it moves on. So the drag is over once
// the pointer stands over the window with no button held, and either a button was held when the
// watch began or the pointer is seen moving over the window, which it never is during a drag.
class DragEndWatch {
  public:
    DragEndWatch(QWidget& window, std::function<void()> onEnded);

    // Begins to watch, during a drag; a watch already begun goes on.
    void start();
    void stop();

  private:
    struct Pointer {
        QPoint at;
        bool overWindow = false;
        bool buttonHeld = false;
    };
    bool read(Pointer& pointer) const;
    void check();

    QWidget& window_;
    std::function<void()> onEnded_;
    QTimer timer_;
    bool heldAtStart_ = false;
    Pointer last_;
};

// Asks the window manager for a client size of an X11 window by the X protocol itself, where Qt
// takes the window to have it already.
void askForSize(QWidget& window, QSize clientSize);

// Puts the frame's top-left corner of a window just shown at a position. Before an X11 window
// is shown its frame is unknown, and Qt places the client area at the position; once the
// window manager has framed the window (_NET_FRAME_EXTENTS), the client moves by the frame.
class FramePlacer {
  public:
    explicit FramePlacer(QWidget& window);

    void place(QPoint framePosition);

  private:
    void check();

    QWidget& window_;
    QPoint wanted_;
    QTimer timer_;
    int tries_ = 0;
};

}  // namespace platform::qt
