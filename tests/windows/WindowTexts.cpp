// Prints the class and text of every child of the first top-level window with the given
// caption, one "CLASS<TAB>TEXT" line each, the texts as the window holds them (ANSI bytes),
// after a line "Window<TAB>minimised" or "Window<TAB>shown" for the window itself, as Windows
// sees it. With --accessible it prints instead what a screen reader learns of each child
// through Active Accessibility, one "ROLE<TAB>NAME<TAB>DESCRIPTION" line each: the role's
// number, the name and the description in UTF-8.
// Usage: WindowTexts [--accessible] CAPTION
#include <oleacc.h>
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

std::string utf8Of(BSTR text) {
    if (text == nullptr) return {};
    const int units = static_cast<int>(::SysStringLen(text));
    std::string utf8(static_cast<std::size_t>(units) * 3, '\0');
    utf8.resize(static_cast<std::size_t>(::WideCharToMultiByte(
        CP_UTF8, 0, text, units, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    ::SysFreeString(text);
    return utf8;
}

// Asked as a screen reader asks, from its own process: the window's object, then its name,
// role and description.
void printAccessible(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(&object)))) {
        std::printf("none\n");
        return;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR description = nullptr;
    VARIANT role{};
    if (FAILED(object->get_accName(self, &name))) name = nullptr;
    if (FAILED(object->get_accRole(self, &role)) || role.vt != VT_I4) role.lVal = 0;
    if (FAILED(object->get_accDescription(self, &description))) description = nullptr;
    object->Release();
    std::printf("%ld\t%s\t%s\n", role.lVal, utf8Of(name).c_str(), utf8Of(description).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool accessible = argc == 3 && std::string(argv[1]) == "--accessible";
    if (argc != 2 && !accessible) return 2;
    HWND window = ::FindWindowA(nullptr, argv[argc - 1]);
    if (window == nullptr) return 1;
    if (accessible) {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    } else {
        std::printf("Window\t%s\n", ::IsIconic(window) ? "minimised" : "shown");
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (accessible) {
            printAccessible(child);
            continue;
        }
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        std::printf("%s\t%s\n", name, textOf(child).c_str());
    }
    // COM's threads end here, not in the middle of the process's exit
    if (accessible) ::CoUninitialize();
    return 0;
}
