// The window as the Win32 peer makes it, in this process under Wine: its layout, the resize
// rule, the selection on focus and click, the radio group and the button, the message, what a
// throwing handler leaves, and the executable's version record.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ProgramWindow.h"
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
    // GRPICONDIR: reserved, type, count; then the first entry: width, height, colours
    EXPECT_EQ(directory[4], 1);
    EXPECT_EQ(directory[6], 32);
    EXPECT_EQ(directory[7], 32);
    EXPECT_EQ(directory[8], 16);
    EXPECT_EQ(directory[12], 4);  // bits per pixel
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

TEST(Win32Window, EnterAndEscapePressNothingAndSpacePressesTheButton) {
    OpenWindow window;
    window.type("abc");
    window.choose(1);
    for (HWND focus : {window.input(), window.doIt()}) {
        ::SetFocus(focus);
        pressKey(window.form(), VK_RETURN);
        pressKey(window.form(), VK_ESCAPE);
    }
    EXPECT_EQ(textOf(window.output()), "Output");
    ::SetFocus(window.doIt());
    pressKey(window.form(), VK_SPACE);
    EXPECT_EQ(textOf(window.output()), "cba");
}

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

std::string versionValue(const std::vector<char>& record, const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040704E4\\" + name;
    if (!::VerQueryValueA(record.data(), path.c_str(), &value, &length) || length == 0) return {};
    return std::string(static_cast<const char*>(value), length - 1);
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
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) letterjigPath = argv[1];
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
