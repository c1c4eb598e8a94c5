// Prints the class and text of every child of the first top-level window with the given
// caption, one "CLASS<TAB>TEXT" line each, the texts as the window holds them (ANSI bytes),
// after a line "Window<TAB>minimised" or "Window<TAB>shown" for the window itself, as Windows
// sees it.
// Usage: WindowTexts CAPTION
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string textOf(HWND window) {
    // WM_GETTEXT crosses to the process that owns the window
    const auto length = static_cast<std::size_t>(::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
    std::string text(length + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    HWND window = ::FindWindowA(nullptr, argv[1]);
    if (window == nullptr) return 1;
    std::printf("Window\t%s\n", ::IsIconic(window) ? "minimised" : "shown");
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        std::printf("%s\t%s\n", name, textOf(child).c_str());
    }
    return 0;
}
