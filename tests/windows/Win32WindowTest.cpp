// The window as the Win32 peer makes it, in this process under Wine: its layout, the resize
// rule, the selection on focus and click, the radio group and the button, what a screen reader
// learns of the kinds, the table read once, the message, the end of the message loop, what a
// throwing handler leaves, and the executable's version record.
#include <oleacc.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "OutputPastAnySize.h"
#include "ProgramWindow.h"
#include "ResultPrinter.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/win32/Win32Peers.h"
#include "window/Unit1.h"

namespace {

using platform::win32::buttonsOf;
using platform::win32::windowOf;
using testing_support::ProgramWindow;

const char* letterjigPath = nullptr;

std::string textOf(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

RECT outerRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// A control's place in its form's client area: left, top, width, height.
std::vector<long> placeOf(HWND control) {
    RECT rect = outerRect(control);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::pair<long, long> sizeOf(HWND window) {
    const RECT rect = outerRect(window);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::pair<DWORD, DWORD> selectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void pumpMessages() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// A key as the program's message loop hands it on: to the dialog manager first.
void pressKey(HWND form, WPARAM key) {
    MSG down{::GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    if (!::IsDialogMessageA(form, &down)) ::DispatchMessageA(&down);
    MSG up{::GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u), 0, {}};
    if (!::IsDialogMessageA(form, &up)) ::DispatchMessageA(&up);
    pumpMessages();
}

void clickAt(HWND control, int x, int y) {
    ::SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpMessages();
}

// What a message box showed when it came up.
struct SeenMessage {
    std::string caption;
    std::vector<std::string> texts;    // of its static controls
    std::vector<std::string> buttons;  // captions
    bool hasIcon = false;
    bool formWindowVisible = false;
};

// While it lives, a thread of its own waits for message boxes of this process, notes what each
// showed and presses its button, as a user would.
class MessageAnswerer {
  public:
    MessageAnswerer() : thread_([this] { answer(); }) {}
    ~MessageAnswerer() {
        stop_ = true;
        thread_.join();
    }

    std::vector<SeenMessage> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    void answer() {
        while (!stop_) {
            HWND box = ::FindWindowA("#32770", nullptr);
            if (box == nullptr || !::IsWindowVisible(box)) {
                ::Sleep(20);
                continue;
            }
            SeenMessage message;
            message.caption = textOf(box);
            HWND form = ::FindWindowA("TForm1", nullptr);
            message.formWindowVisible = form != nullptr && ::IsWindowVisible(form);
            HWND button = nullptr;
            for (HWND child = ::GetWindow(box, GW_CHILD); child;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                char name[64] = {};
                ::GetClassNameA(child, name, sizeof name);
                const std::string className = name;
                if (className == "Button") {
                    message.buttons.push_back(textOf(child));
                    button = child;
                } else if (className == "Static") {
                    if ((::GetWindowLongA(child, GWL_STYLE) & SS_ICON) != 0) {
                        message.hasIcon =
                            message.hasIcon || ::SendMessageA(child, STM_GETICON, 0, 0) != 0;
                    } else if (!textOf(child).empty()) {
                        message.texts.push_back(textOf(child));
                    }
                }
            }
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(message);
            }
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
            while (::IsWindow(box) && !stop_) ::Sleep(10);
        }
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenMessage> seen_;
    std::thread thread_;
};

// The window as the program makes it, with the messages of its making handled.
class OpenWindow {
  public:
    explicit OpenWindow(const char* table = "a A 4\r\ne E 3\r\n") : program_(table) {
        pumpMessages();
    }
    ~OpenWindow() {
        program_.close();
        pumpMessages();
    }

    TForm1* operator->() const { return &program_.form(); }
    HWND form() const { return windowOf(program_.form()); }
    HWND input() const { return windowOf(*program_.form().edttext); }
    HWND output() const { return windowOf(*program_.form().edttextout); }
    HWND kind(std::size_t index) const { return buttonsOf(*program_.form().rgaction).at(index); }
    HWND doIt() const { return windowOf(*program_.form().Button1); }
    std::filesystem::path tableFile() const { return program_.tableFile(); }

    void type(const std::string& text) const { ::SetWindowTextA(input(), text.c_str()); }
    void choose(std::size_t index) const {
        ::SendMessageA(kind(index), BM_CLICK, 0, 0);
        pumpMessages();
    }
    void pressDoIt() const {
        ::SendMessageA(doIt(), BM_CLICK, 0, 0);
        pumpMessages();
    }
    void resizeTo(long width, long height) const {
        ::SetWindowPos(form(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        pumpMessages();
    }

  private:
    ProgramWindow program_;
};

TEST(Win32Window, OpensAsLaidOut) {
    OpenWindow window;
    char className[64] = {};
    ::GetClassNameA(window.form(), className, sizeof className);
    EXPECT_STREQ(className, "TForm1");
    EXPECT_EQ(textOf(window.form()), "Orlvane's Letterjig");
    const LONG style = ::GetWindowLongA(window.form(), GWL_STYLE);
    for (LONG needed : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION}) {
        EXPECT_EQ(style & needed, needed);
    }
    const RECT outer = outerRect(window.form());
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 120);
    // the first resize, when the handle was made, widened it from 236 to 245
    EXPECT_EQ(sizeOf(window.form()), std::make_pair(245L, 244L));
    EXPECT_EQ(placeOf(window.input()), (std::vector<long>{2, 0, 235, 21}));
    EXPECT_EQ(placeOf(window.output()), (std::vector<long>{2, 192, 235, 21}));
    EXPECT_EQ(placeOf(windowOf(*window->rgaction)), (std::vector<long>{8, 32, 153, 153}));
    EXPECT_EQ(placeOf(window.doIt()), (std::vector<long>{168, 88, 57, 33}));
    EXPECT_EQ(textOf(window.input()), "Input");
    EXPECT_EQ(textOf(window.output()), "Output");
    EXPECT_EQ(textOf(windowOf(*window->rgaction)), "What kind of output?");
    EXPECT_EQ(textOf(window.doIt()), "Do it");
    const std::vector<std::string> captions = {"SiZeFuN", "drawkcaB", "nUfEzIs dRaWkCaB",
                                               "|_ \x80 \x80 + 5 |\xB0 \x80 4 |<"};
    for (std::size_t index = 0; index < captions.size(); ++index) {
        EXPECT_EQ(textOf(window.kind(index)), captions[index]);
        EXPECT_EQ(::SendMessageA(window.kind(index), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    EXPECT_EQ(window->rgaction->itemIndex(), -1);

    // MS Sans Serif at 8 points on every control, a 32 x 32 icon of 16 colours
    for (HWND control : {window.input(), window.output(), window.kind(0), window.doIt()}) {
        LOGFONTA font{};
        ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)),
                               sizeof font, &font),
                  0);
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    }
    EXPECT_NE(::GetClassLongPtrA(window.form(), GCLP_HICON), 0u);
    HRSRC group = ::FindResourceA(nullptr, "MAINICON", MAKEINTRESOURCEA(14));
    ASSERT_NE(group, nullptr);
    const auto* directory =
        static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, group)));
    // GRPICONDIR: reserved, type, count; then entries of 14 bytes: width, height, colours,
    // reserved, planes, bits per pixel, ... One of them is the 32 x 32 image of 16 colours.
    const int images = directory[4];
    bool has32In16Colours = false;
    for (int image = 0; image < images; ++image) {
        const BYTE* entry = directory + 6 + 14 * image;
        has32In16Colours |= entry[0] == 32 && entry[1] == 32 && entry[2] == 16 && entry[6] == 4;
    }
    EXPECT_TRUE(has32In16Colours) << images << " images";
}

struct ResizeCase {
    long width, height, endsWidth, endsHeight;
};

class Win32Resize : public testing::TestWithParam<ResizeCase> {};

TEST_P(Win32Resize, KeepsTheMinimumAndStretchesTheEdits) {
    const ResizeCase& c = GetParam();
    OpenWindow window;
    window.resizeTo(c.width, c.height);
    EXPECT_EQ(sizeOf(window.form()), std::make_pair(c.endsWidth, c.endsHeight));
    EXPECT_EQ(window->width(), c.endsWidth);
    EXPECT_EQ(window->height(), c.endsHeight);
    EXPECT_EQ(placeOf(window.input()), (std::vector<long>{2, 0, c.endsWidth - 10, 21}));
    EXPECT_EQ(placeOf(window.output()), (std::vector<long>{2, 192, c.endsWidth - 10, 21}));
    EXPECT_EQ(placeOf(window.doIt()), (std::vector<long>{168, 88, 57, 33}));
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, Win32Resize,
    testing::Values(ResizeCase{200, 200, 245, 243}, ResizeCase{243, 242, 243, 242},
                    ResizeCase{242, 242, 242, 242}, ResizeCase{241, 400, 245, 400},
                    ResizeCase{400, 241, 400, 243}, ResizeCase{500, 300, 500, 300}));

TEST(Win32Window, MaximisingStretchesTheEdits) {
    OpenWindow window;
    ::ShowWindow(window.form(), SW_MAXIMIZE);
    pumpMessages();
    const long width = sizeOf(window.form()).first;
    EXPECT_GT(width, 400);
    EXPECT_EQ(placeOf(window.input())[2], width - 10);
    EXPECT_EQ(placeOf(window.output())[2], width - 10);
}

TEST(Win32Window, TabSelectsTheWholeTextAndAClickOnlyPlacesTheCaret) {
    OpenWindow window;
    ::SetFocus(window.input());
    pressKey(window.form(), VK_TAB);
    ASSERT_EQ(::GetFocus(), window.output());
    EXPECT_EQ(selectionOf(window.output()), std::make_pair(DWORD(0), DWORD(6)));
    // Tab goes on to the kinds, the button, and round to the input again
    for (HWND next : {window.kind(0), window.doIt(), window.input()}) {
        pressKey(window.form(), VK_TAB);
        EXPECT_EQ(::GetFocus(), next);
    }
    clickAt(window.input(), 20, 10);
    const auto [start, end] = selectionOf(window.input());
    EXPECT_EQ(start, end);
}

TEST(Win32Window, AClickIntoTheOutputSelectsItWhole) {
    OpenWindow window;
    window.type("Hello there");
    window.choose(1);
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "ereht olleH");
    clickAt(window.output(), 20, 10);
    EXPECT_EQ(selectionOf(window.output()), std::make_pair(DWORD(0), DWORD(11)));
}

struct Release {
    const char* name;
    int x, y;
    bool clicks;
};

class Win32OutputRelease : public testing::TestWithParam<Release> {};

// OnClick, which selects the whole output, comes only when the press is released over the field.
TEST_P(Win32OutputRelease, ClicksOnlyOverTheField) {
    OpenWindow window;
    ::SetFocus(window.output());
    ::SendMessageA(window.output(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    ::SendMessageA(window.output(), WM_LBUTTONUP, 0, MAKELPARAM(GetParam().x, GetParam().y));
    pumpMessages();
    const auto [start, end] = selectionOf(window.output());
    if (GetParam().clicks) {
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD(0), DWORD(6)));
    } else {
        EXPECT_EQ(start, end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, Win32OutputRelease,
    testing::Values(Release{"Inside", 40, 8, true}, Release{"LeftOfIt", -30, 10, false},
                    Release{"RightOfIt", 400, 10, false}, Release{"BelowIt", 20, 60, false}),
    [](const testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

// A text longer than an edit field holds by default (30 000 characters, 32 767 on older Windows)
// is pasted whole and goes through "Do it" whole.
// Puts `text` on the clipboard as the system's ANSI text.
bool putOnTheClipboard(HWND owner, const std::string& text) {
    if (!::OpenClipboard(owner)) return false;
    ::EmptyClipboard();
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(copy), text.c_str(), text.size() + 1);
    ::GlobalUnlock(copy);
    const bool put = ::SetClipboardData(CF_TEXT, copy) != nullptr;
    ::CloseClipboard();
    return put;
}

TEST(Win32Window, ALongPastedTextGoesThroughWhole) {
    OpenWindow window;
    std::string text;
    for (int index = 0; text.size() < 33000; ++index) text += std::to_string(index) + ' ';
    ASSERT_TRUE(putOnTheClipboard(window.form(), text));

    ::SetFocus(window.input());
    ::SendMessageA(window.input(), EM_SETSEL, 0, -1);
    ::SendMessageA(window.input(), WM_PASTE, 0, 0);
    ASSERT_EQ(textOf(window.input()).size(), text.size());
    window.choose(1);
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), std::string(text.rbegin(), text.rend()));
}

TEST(Win32Window, EachKindThroughTheButtonsAndTheArrows) {
    OpenWindow window;
    window.type("Backward SizeFun");
    window.pressDoIt();  // no kind yet: the output stays
    EXPECT_EQ(textOf(window.output()), "Output");
    window.choose(2);
    EXPECT_EQ(window->rgaction->itemIndex(), 2);
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "nUfEzIs dRaWkCaB");
    ::SetFocus(window.kind(2));
    pressKey(window.form(), VK_DOWN);
    EXPECT_EQ(window->rgaction->itemIndex(), 3);
    window.type("Leet \xE4");
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "L33t \xE4");
}

struct Paste {
    const char* name;
    const char* pasted;
    const char* kept;
};

class Win32Paste : public testing::TestWithParam<Paste> {};

// The input is one line: a paste keeps the first line of the clipboard's text, at the caret;
// what the line holds stays as it is.
TEST_P(Win32Paste, KeepsTheFirstLine) {
    // the paste as the context menu sends it, and Ctrl+V as the field gets it from the keyboard
    for (const UINT message : {UINT(WM_PASTE), UINT(WM_CHAR)}) {
        OpenWindow window;
        ASSERT_TRUE(putOnTheClipboard(window.form(), GetParam().pasted));
        ::SetFocus(window.input());
        ::SendMessageA(window.input(), EM_SETSEL, 2, 2);
        if (message == WM_PASTE) {
            ::SendMessageA(window.input(), WM_PASTE, 0, 0);
        } else {
            MSG controlV{window.input(), WM_CHAR, 0x16, 1, 0, {}};
            if (!::IsDialogMessageA(window.form(), &controlV)) ::DispatchMessageA(&controlV);
            pumpMessages();
        }
        EXPECT_EQ(textOf(window.input()), std::string("In") + GetParam().kept + "put") << message;
        const std::size_t caret = 2 + std::strlen(GetParam().kept);
        EXPECT_EQ(selectionOf(window.input()), std::make_pair(DWORD(caret), DWORD(caret)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, Win32Paste,
    testing::Values(Paste{"CrLf", "abc\r\ndef", "abc"}, Paste{"Lf", "abc\ndef\n", "abc"},
                    Paste{"Cr", "abc\rdef", "abc"}, Paste{"EmptyFirstLine", "\r\nabc", ""},
                    Paste{"TabAndControlByte",
                          "a\tb\x01"
                          "c \xE9",
                          "a\tb\x01"
                          "c \xE9"}),
    [](const testing::TestParamInfo<Paste>& info) { return std::string(info.param.name); });

struct Arrows {
    const char* name;
    std::vector<WPARAM> keys;
    int kind;
    const char* output;
};

class Win32Arrows : public testing::TestWithParam<Arrows> {};

// From a fresh window by keyboard alone: Tab to the kinds, where none is checked yet; the
// arrows check the kind they move to from the first press, round the group; Tab and Space on
// "Do it" then give that kind's output.
TEST_P(Win32Arrows, CheckTheKindTheyMoveTo) {
    OpenWindow window;
    ASSERT_EQ(::GetFocus(), window.input());
    for (const char character : std::string("Leet")) {
        MSG typed{::GetFocus(), WM_CHAR, static_cast<WPARAM>(character), 1, 0, {}};
        if (!::IsDialogMessageA(window.form(), &typed)) ::DispatchMessageA(&typed);
    }
    pressKey(window.form(), VK_TAB);
    pressKey(window.form(), VK_TAB);
    ASSERT_EQ(::GetFocus(), window.kind(0));
    ASSERT_EQ(window->rgaction->itemIndex(), -1);
    for (const WPARAM key : GetParam().keys) pressKey(window.form(), key);
    EXPECT_EQ(::GetFocus(), window.kind(static_cast<std::size_t>(GetParam().kind)));
    EXPECT_EQ(window->rgaction->itemIndex(), GetParam().kind);
    pressKey(window.form(), VK_TAB);
    EXPECT_EQ(::GetFocus(), window.doIt());
    pressKey(window.form(), VK_SPACE);
    EXPECT_EQ(textOf(window.output()), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, Win32Arrows,
    testing::Values(Arrows{"DownFromTheFirst", {VK_DOWN}, 1, "teeL"},
                    Arrows{"UpFromNoneWrapsToTheLast", {VK_UP}, 3, "L33t"},
                    Arrows{"DownFromTheLastWrapsToTheFirst", {VK_UP, VK_DOWN}, 0, "lEeT"},
                    Arrows{"RightAndLeftAsDownAndUp", {VK_RIGHT, VK_RIGHT, VK_LEFT}, 1, "teeL"},
                    Arrows{"SpaceChecksTheFirst", {VK_SPACE}, 0, "lEeT"},
                    Arrows{
                        "DownThenUpBackToTheFirst", {VK_DOWN, VK_DOWN, VK_UP, VK_UP}, 0, "lEeT"}),
    [](const testing::TestParamInfo<Arrows>& info) { return std::string(info.param.name); });

TEST(Win32Window, EnterPressesTheButtonOnlyWhileItHasTheFocus) {
    OpenWindow window;
    window.type("abc");
    window.choose(1);
    for (HWND focus : {window.input(), window.output(), window.kind(1)}) {
        ::SetFocus(focus);
        pressKey(window.form(), VK_RETURN);
        pressKey(window.form(), VK_ESCAPE);
    }
    EXPECT_EQ(textOf(window.output()), "Output");
    const auto looksDefault = [&] {
        return (::GetWindowLongA(window.doIt(), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
    };
    EXPECT_FALSE(looksDefault());

    // on the focused button, which then looks like the default, Escape presses nothing; Enter
    // and Space do
    ::SetFocus(window.doIt());
    EXPECT_TRUE(looksDefault());
    pressKey(window.form(), VK_ESCAPE);
    EXPECT_EQ(textOf(window.output()), "Output");
    const std::tuple<WPARAM, const char*, const char*> presses[] = {{VK_RETURN, "abc", "cba"},
                                                                    {VK_SPACE, "pq", "qp"}};
    for (const auto& [key, input, output] : presses) {
        window.type(input);
        pressKey(window.form(), key);
        EXPECT_EQ(textOf(window.output()), output);
    }
    ::SetFocus(window.input());
    EXPECT_FALSE(looksDefault());
}

TEST(Win32Window, TheFirstFocusSelectsTheWholeInput) {
    OpenWindow window;
    EXPECT_EQ(::GetFocus(), window.input());
    EXPECT_EQ(selectionOf(window.input()), std::make_pair(DWORD(0), DWORD(5)));
}

// Another window of the process, which the user turns to and then leaves again.
class OtherWindow {
  public:
    OtherWindow()
        : handle_(::CreateWindowExA(0, "STATIC", "Elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500,
                                    300, 200, 100, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                    nullptr)) {}
    ~OtherWindow() { ::DestroyWindow(handle_); }
    HWND handle() const { return handle_; }

  private:
    HWND handle_;
};

struct Leaving {
    const char* name;
    void (*leaveAndComeBack)(HWND form);
};

class Win32ComingBack : public testing::TestWithParam<Leaving> {};

// The control that had the focus has it again, with its selection as it was: coming back
// selects nothing new.
TEST_P(Win32ComingBack, GivesTheFocusBackAsItWas) {
    OpenWindow window;
    for (HWND control : {window.input(), window.output()}) {
        ::SetFocus(control);
        ::SendMessageA(control, EM_SETSEL, 1, 3);
        GetParam().leaveAndComeBack(window.form());
        EXPECT_EQ(::GetFocus(), control) << GetParam().name;
        EXPECT_EQ(selectionOf(control), std::make_pair(DWORD(1), DWORD(3))) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Win32Window, Win32ComingBack,
                         testing::Values(Leaving{"ToAnotherWindow",
                                                 [](HWND form) {
                                                     OtherWindow other;
                                                     ::SetActiveWindow(other.handle());
                                                     pumpMessages();
                                                     ::SetActiveWindow(form);
                                                     pumpMessages();
                                                 }},
                                         Leaving{"MinimisedAndRestored",
                                                 [](HWND form) {
                                                     ::ShowWindow(form, SW_MINIMIZE);
                                                     pumpMessages();
                                                     ::ShowWindow(form, SW_RESTORE);
                                                     pumpMessages();
                                                 }}),
                         [](const testing::TestParamInfo<Leaving>& info) {
                             return std::string(info.param.name);
                         });

TEST(Win32Window, WithoutTableTheMessageComesBeforeTheWindow) {
    MessageAnswerer answerer;
    OpenWindow window(nullptr);
    const std::vector<SeenMessage> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Orlvane's Letterjig");
    EXPECT_EQ(seen[0].texts,
              std::vector<std::string>{"Keine Tabelle gefunden, Leet nicht verf\xFCgbar"});
    EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(seen[0].hasIcon);
    EXPECT_FALSE(seen[0].formWindowVisible);
    window.type("hello");
    window.choose(3);
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "");
}

// What a screen reader learns of a window's client area through Active Accessibility.
struct Accessible {
    std::wstring name;
    LONG role = 0;
    std::wstring description;
};

std::wstring takeString(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
    ::SysFreeString(text);
    return taken;
}

// Asked as a screen reader asks: the window's object, then its name, role and description.
Accessible accessibleOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(&object)))) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Accessible accessible;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) accessible.name = takeString(text);
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        accessible.role = role.lVal;
    }
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text))) {
        accessible.description = takeString(text);
    }
    object->Release();
    return accessible;
}

// A screen reader reads each kind's caption as punctuation; its description names the kind.
TEST(Win32Window, EachKindIsARadioButtonNamedByItsCaptionAndDescribedByItsKind) {
    OpenWindow window;
    const std::vector<std::pair<std::wstring, std::wstring>> kinds = {
        {L"SiZeFuN", L"alternating case"},
        {L"drawkcaB", L"reversal"},
        {L"nUfEzIs dRaWkCaB", L"reversal, then alternating case"},
        {L"|_ \u20AC \u20AC + 5 |\u00B0 \u20AC 4 |<", L"leet"}};
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const Accessible kind = accessibleOf(window.kind(index));
        EXPECT_EQ(kind.name, kinds[index].first) << index;
        EXPECT_EQ(kind.role, ROLE_SYSTEM_RADIOBUTTON) << index;
        EXPECT_EQ(kind.description, kinds[index].second) << index;
    }
    // the other controls keep the system's own objects, which describe nothing
    EXPECT_EQ(accessibleOf(window.doIt()).name, L"Do it");
    EXPECT_EQ(accessibleOf(window.doIt()).description, L"");
}

// The table is read once, when the window is created: a change to the file, or its removal,
// shows only at the next start.
TEST(Win32Window, ReadsTheTableOnlyWhenTheWindowIsCreated) {
    MessageAnswerer answerer;
    OpenWindow window("a A 4\r\ne E 3\r\n");
    window.choose(3);
    // a new input at each step, so that each output is that step's own
    window.type("Leet");
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "L33t");

    {
        std::ofstream changed(window.tableFile(), std::ios::binary | std::ios::trunc);
        changed << "a A @\r\ne E 9\r\n";
        ASSERT_TRUE(changed.flush());
    }
    window.type("Speak");
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "Sp34k");

    ASSERT_TRUE(std::filesystem::remove(window.tableFile()));
    window.type("Elk");
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "3lk");
    EXPECT_TRUE(answerer.seen().empty());
}

// What a stand-in for GetMessageA gives at each call: its result, and the wParam of the message
// it takes; where it fails, it leaves the message as it was.
struct Taken {
    BOOL result;
    WPARAM wParam;
};

struct LoopCase {
    const char* name;
    std::vector<Taken> taken;
    int exitCode;
};

const std::vector<Taken>* takenByTheLoop = nullptr;
std::size_t takes = 0;

// Gives what takenByTheLoop holds, in order: a message to no window, WM_QUIT, or a failure.
BOOL WINAPI scriptedGetMessage(MSG* message, HWND, UINT, UINT) {
    const Taken next = takenByTheLoop->at(takes++);
    if (next.result == -1) {
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    } else {
        *message = MSG{
            nullptr, next.result == FALSE ? UINT(WM_QUIT) : UINT(WM_NULL), next.wParam, 0, 0, {}};
    }
    return next.result;
}

class Win32MessageLoop : public testing::TestWithParam<LoopCase> {};

static_assert(platform::win32::messageLoopFailed != 0, "a failure is no success");

// The loop ends at WM_QUIT with its code, and where no message can be taken with a code of its
// own, whatever the message last held.
TEST_P(Win32MessageLoop, EndsWithItsExitCode) {
    OpenWindow window;
    takenByTheLoop = &GetParam().taken;
    takes = 0;
    EXPECT_EQ(platform::win32::runMessageLoop(window.form(), scriptedGetMessage),
              GetParam().exitCode);
    EXPECT_EQ(takes, GetParam().taken.size());
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, Win32MessageLoop,
    testing::Values(
        LoopCase{"QuitAfterMessages", {{TRUE, 5}, {TRUE, 0}, {FALSE, 0}}, 0},
        LoopCase{"QuitWithACode", {{TRUE, 0}, {FALSE, 3}}, 3},
        LoopCase{"FailingAtOnce", {{-1, 0}}, platform::win32::messageLoopFailed},
        LoopCase{"FailingAfterAMessage", {{TRUE, 7}, {-1, 0}}, platform::win32::messageLoopFailed}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// A form whose button handler throws, to show what the platform does with what escapes it.
class ThrowingForm : public platform::TForm {
  public:
    platform::TButton* Button1 = nullptr;
    int clicks = 0;
    void Throw(platform::TObject*) {
        ++clicks;
        throw std::runtime_error("broken & gone");
    }
    const platform::PublishedMembers& published() const override {
        using Publish = platform::Publish<ThrowingForm>;
        static const platform::PublishedMembers members = {
            "ThrowingForm",
            {Publish::field("Button1", &ThrowingForm::Button1)},
            {Publish::method("Throw", &ThrowingForm::Throw)}};
        return members;
    }
};

TEST(Win32Window, AnExceptionEscapingAHandlerIsReportedAndSurvived) {
    ThrowingForm form;
    form.create(R"({"object": "Throwing", "class": "ThrowingForm",
        "properties": {"Left": 10, "Top": 10, "Width": 300, "Height": 200},
        "controls": [{"object": "Button1", "class": "TButton",
            "properties": {"Left": 10, "Top": 10, "Width": 80, "Height": 30, "Caption": "Go"},
            "events": {"OnClick": "Throw"}}]})");
    form.show();
    MessageAnswerer answerer;
    for (int click = 0; click < 2; ++click) {
        ::SendMessageA(windowOf(*form.Button1), BM_CLICK, 0, 0);
        pumpMessages();
    }
    EXPECT_EQ(form.clicks, 2);
    const std::vector<SeenMessage> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].texts, std::vector<std::string>{"broken & gone"});
    EXPECT_EQ(seen[0].caption, "Orlvane's Letterjig");
    EXPECT_TRUE(::IsWindowVisible(windowOf(form)));
}

// "Do it" on an output that no text can hold: the platform reports it, the output field stays as
// it was, and the window goes on.
TEST(Win32Window, AnOutputPastWhatASizeCountsIsReportedAndTheOutputStays) {
    const std::string table = testing_support::tableAskingPastAnySize() + "\r\n";
    OpenWindow window(table.c_str());
    window.type(testing_support::inputAskingPastAnySize());
    ::SetWindowTextA(window.output(), "as it was");
    window.choose(3);
    MessageAnswerer answerer;
    window.pressDoIt();
    const std::vector<SeenMessage> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts, std::vector<std::string>{"Zu wenig Arbeitsspeicher"});
    EXPECT_EQ(seen[0].caption, "Orlvane's Letterjig");
    EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(textOf(window.output()), "as it was");
    window.type("aye");
    window.choose(1);
    window.pressDoIt();
    EXPECT_EQ(textOf(window.output()), "eya");
}

std::string versionValue(const std::vector<char>& record, const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040704E4\\" + name;
    if (!::VerQueryValueA(record.data(), path.c_str(), &value, &length) || length == 0) return {};
    return std::string(static_cast<const char*>(value), length - 1);
}

BOOL CALLBACK noteLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

TEST(Win32Executable, CarriesItsVersionRecord) {
    ASSERT_NE(letterjigPath, nullptr);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(letterjigPath, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> record(size);
    ASSERT_TRUE(::GetFileVersionInfoA(letterjigPath, 0, size, record.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueA(record.data(), "\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    EXPECT_EQ(translation[0], 0x0407);
    EXPECT_EQ(translation[1], 1252);
    EXPECT_EQ(versionValue(record, "ProductName"), "Orlvane's Letterjig");
    EXPECT_EQ(versionValue(record, "FileVersion"), "1.0.0.0");
    EXPECT_EQ(versionValue(record, "ProductVersion"), "1.0.0.0");
    EXPECT_EQ(versionValue(record, "Comments"), "HAVE FUN");

    // filed under German, as its block and translation say; and the exe says it is DPI-aware
    HMODULE exe = ::LoadLibraryExA(letterjigPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    std::vector<WORD> languages;
    ::EnumResourceLanguagesA(exe, MAKEINTRESOURCEA(16) /* RT_VERSION */, MAKEINTRESOURCEA(1),
                             &noteLanguage, reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{0x0407});
    HRSRC manifest = ::FindResourceA(exe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(::LockResource(::LoadResource(exe, manifest))),
                           ::SizeofResource(exe, manifest));
    EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos) << text;
    EXPECT_EQ(text.find("Common-Controls"), std::string::npos) << "the classic controls stay";
    ::FreeLibrary(exe);
}

// The screen's DPI is read once, when a process starts: each DPI is tried in a run of this
// program of its own, started with the DPI set in the registry of the Wine prefix and told
// which DPI to expect. The value is put back when the run is over.
int expectedDpi = 0;
const char* const dpiKey = "Control Panel\\Desktop";

class RegistryDpi {
  public:
    explicit RegistryDpi(DWORD dpi) {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, dpiKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                          nullptr);
        DWORD size = sizeof previous_;
        had_ = ::RegQueryValueExA(key_, "LogPixels", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
        ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                         sizeof dpi);
    }
    RegistryDpi(const RegistryDpi&) = delete;
    RegistryDpi& operator=(const RegistryDpi&) = delete;
    ~RegistryDpi() {
        if (had_) {
            ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
        } else {
            ::RegDeleteValueA(key_, "LogPixels");
        }
        ::RegCloseKey(key_);
    }

  private:
    HKEY key_ = nullptr;
    DWORD previous_ = 0;
    bool had_ = false;
};

// Runs the window's tests at a DPI in a run of this program of its own; its exit code.
DWORD runAtDpi(int dpi) {
    RegistryDpi setting(static_cast<DWORD>(dpi));
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine =
        std::string("\"") + self +
        "\" --gtest_filter=Win32AtScreenDpi.* --expect-dpi=" + std::to_string(dpi);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return ::GetLastError();
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

class Win32HighDpi : public testing::TestWithParam<int> {};

TEST_P(Win32HighDpi, LaysTheWindowOutAtTheScreensDpi) { EXPECT_EQ(runAtDpi(GetParam()), 0u); }

INSTANTIATE_TEST_SUITE_P(Win32Window, Win32HighDpi, testing::Values(96, 120, 144, 192));

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The frame the form was laid out around, at 96 DPI: Windows' classic caption of 18 pixels with
// the line below it, and a sizing border of 4 above and below. Its outer height of 244 leaves
// the controls 217 of it. A taller caption, as Wine 10's prefixes and today's Windows have,
// covers the bottom of the output field, whatever the DPI: the outer sizes are the form's.
constexpr double designedFrameHeight = 27;

// Run only in a run of its own at the DPI it is told; main() leaves it out of every other run.
TEST(Win32AtScreenDpi, ScalesEverythingAndKeepsTheRuleIn96DpiUnits) {
    HDC screen = ::GetDC(nullptr);
    ASSERT_EQ(::GetDeviceCaps(screen, LOGPIXELSY), expectedDpi);
    ::ReleaseDC(nullptr, screen);
    const double scale = expectedDpi / 96.0;

    // each size in a window of its own: a second resize right after the first can meet the
    // window manager's late answer to the first
    for (const auto& [width, height, endsWidth, endsHeight] :
         {std::tuple{0L, 0L, 245L, 244L}, std::tuple{200L, 200L, 245L, 243L},
          std::tuple{500L, 300L, 500L, 300L}}) {
        OpenWindow window;
        if (width != 0) window.resizeTo(std::lround(width * scale), std::lround(height * scale));
        // the form's own width and height, and so FormResize's rule, are in 96-DPI units
        EXPECT_EQ(window->width(), endsWidth);
        EXPECT_EQ(window->height(), endsHeight);
        const auto [pixelWidth, pixelHeight] = sizeOf(window.form());
        EXPECT_NEAR(pixelWidth, endsWidth * scale, 1.0);
        EXPECT_NEAR(pixelHeight, endsHeight * scale, 1.0);
        // Each edge of a control is its edge in the form description, in 96-DPI units (the
        // edits' width as the resize left it), scaled and rounded to the nearest pixel. Half a
        // pixel is the most that rounding moves an edge; an edge rounded up or down instead
        // moves further at some DPI.
        struct Laid {
            HWND control;
            long left, top, width, height;
        };
        for (const auto& [control, left, top, width, height] :
             {Laid{window.input(), 2, 0, endsWidth - 10, 21},
              Laid{window.output(), 2, 192, endsWidth - 10, 21},
              Laid{windowOf(*window->rgaction), 8, 32, 153, 153},
              Laid{window.doIt(), 168, 88, 57, 33}}) {
            const std::vector<long> place = placeOf(control);
            const std::string laidOut = textOf(control) + " laid out at " + std::to_string(left) +
                                        "," + std::to_string(top) + " " + std::to_string(width) +
                                        "x" + std::to_string(height);
            EXPECT_NEAR(place[0], left * scale, 0.5) << laidOut;
            EXPECT_NEAR(place[1], top * scale, 0.5) << laidOut;
            EXPECT_NEAR(place[0] + place[2], (left + width) * scale, 0.5) << laidOut;
            EXPECT_NEAR(place[1] + place[3], (top + height) * scale, 0.5) << laidOut;
        }
        // Every control lies inside the client area across, and down to where the client area
        // would end under the frame that the form was laid out around.
        RECT client{};
        ::GetClientRect(window.form(), &client);
        client.bottom = static_cast<LONG>(std::floor(pixelHeight - designedFrameHeight * scale));
        std::vector<HWND> controls = {window.input(), window.output(), windowOf(*window->rgaction),
                                      window.doIt()};
        for (std::size_t index = 0; index < 4; ++index) controls.push_back(window.kind(index));
        for (HWND control : controls) {
            const std::vector<long> place = placeOf(control);
            const RECT rect{place[0], place[1], place[0] + place[2], place[1] + place[3]};
            EXPECT_TRUE(inside(rect, client))
                << textOf(control) << " at " << place[0] << "," << place[1] << " " << place[2]
                << "x" << place[3] << " in " << client.right << "x" << client.bottom;
        }
        // the edits follow the width, 10 units short of it
        EXPECT_NEAR(placeOf(window.input())[2], (endsWidth - 10) * scale, 1.0);
        EXPECT_NEAR(placeOf(window.output())[2], (endsWidth - 10) * scale, 1.0);
    }
    // the radio buttons lie inside their group box, one below the other
    OpenWindow window;
    const std::vector<long> group = placeOf(windowOf(*window->rgaction));
    long below = group[1];
    for (std::size_t index = 0; index < 4; ++index) {
        const std::vector<long> button = placeOf(window.kind(index));
        EXPECT_GE(button[1], below);
        EXPECT_LE(button[1] + button[3], group[1] + group[3]);
        below = button[1] + button[3];
    }
    for (HWND control : {window.input(), window.kind(0), window.doIt()}) {
        LOGFONTA font{};
        ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)),
                               sizeof font, &font),
                  0);
        EXPECT_NEAR(-font.lfHeight, 11 * scale, 0.5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::printResultsWithoutDebugOutput();
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.rfind("--expect-dpi=", 0) == 0) {
            expectedDpi = std::stoi(argument.substr(13));
        } else {
            letterjigPath = argv[index];
        }
    }
    if (expectedDpi == 0) {
        // the filter's patterns, then those it leaves out after its one '-'
        std::string filter = GTEST_FLAG_GET(filter);
        filter += filter.find('-') == std::string::npos ? "-" : ":";
        GTEST_FLAG_SET(filter, filter + "Win32AtScreenDpi.*");
    }
    platform::TApplication application(argv[0]);
    application.Initialize();
    application.setTitle("Orlvane's Letterjig");
    // Where this session can make no window (a Wine session begun without a display), that is
    // said once instead of by every test.
    try {
        OpenWindow probe;
    } catch (const std::exception& error) {
        std::printf("FAIL: the window can't be made here: %s\n", error.what());
        return 1;
    }
    return RUN_ALL_TESTS();
}
