/*
 * Talks to the X server directly through Qt's own xcb connection, for the window geometry that Qt
 * doesn't settle itself: the least size, a size asked for again, the end of a drag and the place
 * of the frame. The three classes share one pattern: a call starts a timer, and check() asks the
 * server at each tick until it has its answer or gives up. Sizes and positions come in as Qt's
 * logical units and are multiplied by the device pixel ratio before they meet the server's.
 * Without an X11 connection nothing is sent and isOnXWayland() is false.
 */
#include "X11Geometry.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

namespace platform::qt {
namespace {

// Null while there is no application object, and on any platform but X11, such as Wayland; the
// callers take null as the sign to do nothing.
xcb_connection_t* x11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates a reply with malloc and leaves it to the caller, hence free as the deleter. A
// request that fails gives a null reply, so each one is tested before use.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// With 20 tries at this pace, SizeKeeper goes on asking for about one second after the release.
constexpr int checkEveryMilliseconds = 50;
// A window manager that never grants the size is not asked for ever.
constexpr int maximumTriesAfterRelease = 20;

}  // namespace

bool isOnXWayland() {
    xcb_connection_t* connection = x11Connection();
    // This stands before the static below, so that a call made without a connection doesn't settle
    // the answer for good.
    if (connection == nullptr) return false;
    // XWayland from 23.1 on says what it is by an extension of its own, and names its outputs
    // after the compositor's (LVDS1 under a nested mutter 48); before, it had no such extension
    // and named them XWAYLAND0, XWAYLAND1 and so on. The server stays for the program's life.
    static const bool extension = [connection] {
        constexpr char name[] = "XWAYLAND";
        // The length goes without the closing zero: sizeof name is 9, and 8 is sent.
        ReplyPointer<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(
                connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr),
            &std::free);
        return reply && reply->present != 0;
    }();
    if (extension) return true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->name().startsWith(QLatin1String("XWAYLAND"));
    });
}

// Changes only the least size and its flag in the hints that the window already has, and leaves
// the other fields as Qt wrote them. A width or height of 0 sets no limit that way.
void setLeastSize(QWidget& window, QSize clientSize) {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window.windowHandle();
    // windowHandle() is tested before winId() is called, because winId() would create a native
    // window where there is none yet.
    if (connection == nullptr || handle == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // WM_SIZE_HINTS as the ICCCM lays it out: flags, four fields no longer used, the least
    // width and height, then the largest size, the increments, the aspects, the base size and
    // the gravity
    constexpr std::uint32_t fields = 18, flags = 0, leastWidth = 5, leastHeight = 6;
    constexpr std::uint32_t leastSizeFlag = 1U << 4;  // PMinSize
    std::uint32_t hints[fields] = {};
    ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, fields),
                               nullptr),
        &std::free);
    if (reply && reply->format == 32) {
        // A property shorter than 18 fields fills only the front of the array, and the rest stays
        // 0; a longer one is cut off.
        const auto length = std::min<std::size_t>(
            fields, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) /
                        sizeof(std::uint32_t));
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        std::copy(value, value + length, hints);
    }
    const qreal scale = handle->devicePixelRatio();
    std::uint32_t wanted[fields];
    std::copy(std::begin(hints), std::end(hints), std::begin(wanted));
    wanted[leastWidth] = static_cast<std::uint32_t>(std::lround(clientSize.width() * scale));
    wanted[leastHeight] = static_cast<std::uint32_t>(std::lround(clientSize.height() * scale));
    // One side is enough to need the flag: 400 x 0 limits the width alone. Only 0 x 0 clears it.
    if (wanted[leastWidth] != 0 || wanted[leastHeight] != 0)
        wanted[flags] |= leastSizeFlag;
    else
        wanted[flags] &= ~leastSizeFlag;
    // Rewriting the same hints would still notify the window manager of a change, so equal ones
    // are not written.
    if (std::equal(std::begin(hints), std::end(hints), std::begin(wanted))) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, fields, wanted);
    // xcb buffers its requests; without the flush this one could wait until something else is
    // sent.
    xcb_flush(connection);
}

SizeKeeper::SizeKeeper(QWidget& window) : window_(window) {
    timer_.setInterval(checkEveryMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, &window, [this] { check(); });
}

// Each call starts afresh with the new size and a full count of tries. A hidden window is left
// alone.
void SizeKeeper::keep(QSize clientSize) {
    if (x11Connection() == nullptr || !window_.isVisible()) return;
    wanted_ = clientSize;
    triesAfterRelease_ = 0;
    timer_.start();
}

void SizeKeeper::reported(QSize clientSize) {
    // A different size has been given since, so the old wish is dropped rather than fought for. A
    // report of the wanted size itself leaves the timer running, as it may come from Qt's own
    // resize and not from the server.
    if (clientSize != wanted_) timer_.stop();
}

void SizeKeeper::check() {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window_.windowHandle();
    if (connection == nullptr || handle == nullptr) {
        timer_.stop();
        return;
    }
    const auto window = static_cast<xcb_window_t>(window_.winId());
    ReplyPointer<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr),
        &std::free);
    // Only the three main buttons count as a drag.
    constexpr std::uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
    if (pointer && (pointer->mask & buttons) != 0) {
        return;  // the drag goes on
    }
    // The server is asked for the size, since Qt's widget may already hold the wanted one while
    // the real window does not.
    ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    const qreal scale = handle->devicePixelRatio();
    const auto width = static_cast<std::uint32_t>(std::lround(wanted_.width() * scale));
    const auto height = static_cast<std::uint32_t>(std::lround(wanted_.height() * scale));
    // The count rises only on ticks with no button held and the size still wrong, so a long drag
    // uses up no tries. The 21st such tick stops the timer without asking.
    if (!geometry || (geometry->width == width && geometry->height == height) ||
        ++triesAfterRelease_ > maximumTriesAfterRelease) {
        timer_.stop();
        return;
    }
    askForSize(window_, wanted_);
}

DragEndWatch::DragEndWatch(QWidget& window, std::function<void()> onEnded)
    : window_(window), onEnded_(std::move(onEnded)) {
    timer_.setInterval(checkEveryMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, &window, [this] { check(); });
}

void DragEndWatch::start() {
    // start() may be called at each resize of a drag: while the timer runs, the state noted at the
    // first call stays.
    if (timer_.isActive() || !read(last_)) return;
    heldAtStart_ = last_.buttonHeld;
    timer_.start();
}

void DragEndWatch::stop() { timer_.stop(); }

// Fills `pointer` only on success; on failure it is left as it was.
bool DragEndWatch::read(Pointer& pointer) const {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window_.windowHandle() == nullptr) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // the window's frame is the child of the root that holds it
    auto topLevel = static_cast<xcb_window_t>(window_.winId());
    // Climbs from the client window to the child of the root. With one frame window between them,
    // the first turn moves up to the frame and the second finds the root as its parent and ends.
    for (;;) {
        ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, topLevel), nullptr),
            &std::free);
        if (!tree) return false;
        if (tree->parent == root || tree->parent == XCB_NONE) break;
        topLevel = tree->parent;
    }
    ReplyPointer<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr),
        &std::free);
    if (!reply) return false;
    constexpr std::uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
    // A pointer query on the root names the root's child under the pointer, which is why it is
    // compared with the frame and not with the client window.
    pointer = {
        {reply->root_x, reply->root_y}, reply->child == topLevel, (reply->mask & buttons) != 0};
    return true;
}

void DragEndWatch::check() {
    Pointer now;
    if (!read(now)) {
        timer_.stop();
        return;
    }
    // Movement counts only if the pointer was over the window at the last tick too: coming in from
    // outside is not enough, but going from (300, 200) to (304, 200) inside it is.
    const bool moved = last_.overWindow && now.at != last_.at;
    last_ = now;
    // The drag counts as over when the pointer is on the window with no button held, and either a
    // button was held at the start or the pointer has moved.
    if (!now.overWindow || now.buttonHeld || !(heldAtStart_ || moved)) return;
    // Stopped first, so that one start() gives at most one call.
    timer_.stop();
    onEnded_();
}

// Sends the request even for the size that the widget already has, where QWidget::resize() would
// do nothing. At a ratio of 1.5, a width of 301 becomes 451.5 and is rounded to 452.
void askForSize(QWidget& window, QSize clientSize) {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window.windowHandle();
    if (connection == nullptr || handle == nullptr) return;
    const qreal scale = handle->devicePixelRatio();
    const std::uint32_t size[] = {
        static_cast<std::uint32_t>(std::lround(clientSize.width() * scale)),
        static_cast<std::uint32_t>(std::lround(clientSize.height() * scale))};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
}

FramePlacer::FramePlacer(QWidget& window) : window_(window) {
    timer_.setInterval(checkEveryMilliseconds / 2);
    QObject::connect(&timer_, &QTimer::timeout, &window, [this] { check(); });
}

// The frame's widths are not known yet when the window has just been shown, so the move waits for
// check().
void FramePlacer::place(QPoint framePosition) {
    if (x11Connection() == nullptr) return;
    wanted_ = framePosition;
    tries_ = 0;
    timer_.start();
}

void FramePlacer::check() {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window_.windowHandle();
    // A window manager that sets no frame extents is given two seconds.
    if (connection == nullptr || handle == nullptr || ++tries_ > 80) {
        timer_.stop();
        return;
    }
    const auto window = static_cast<xcb_window_t>(window_.winId());
    static const xcb_atom_t extentsAtom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        ReplyPointer<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    ReplyPointer<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Four 32-bit values make 16 bytes; a property not set yet has length 0, and the next tick
    // looks again.
    if (!extents || xcb_get_property_value_length(extents.get()) != 4 * sizeof(std::uint32_t)) {
        return;  // not framed yet
    }
    // The position is corrected once only, so a window that the user moves later is not pulled
    // back.
    timer_.stop();
    const auto* frame = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
    const qreal scale = handle->devicePixelRatio();
    // The extents come as left, right, top, bottom. For a frame wanted at (100, 50) with 4 on the
    // left and 23 on top, at a ratio of 1, the client area belongs at (104, 73).
    const auto left = static_cast<std::int32_t>(std::lround(wanted_.x() * scale) + frame[0]);
    const auto top = static_cast<std::int32_t>(std::lround(wanted_.y() * scale) + frame[2]);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    ReplyPointer<xcb_translate_coordinates_reply_t> where(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
        &std::free);
    if (where && where->dst_x == left && where->dst_y == top) return;
    // A negative coordinate keeps its bits in the cast, and the server reads it as signed again.
    const std::uint32_t position[] = {static_cast<std::uint32_t>(left),
                                      static_cast<std::uint32_t>(top)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

}  // namespace platform::qt
