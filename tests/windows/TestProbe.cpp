// The end-to-end test's own Windows program: it reads the program's window from a process of its
// own, as another Windows program or a screen reader would, and holds a file open for writing, as
// an editor might. It stays up for the whole test and takes one command a line on its standard
// input, since every start of a Wine program costs a minute or more where 32-bit code is
// emulated. Each answer ends with a line "." alone, which no answer line can be: every one holds
// a tab or is a word of its own.
//   controls CAPTION    "Window<TAB>minimised" or "Window<TAB>shown" for the first top-level
//                       window with the caption, as Windows sees it, then "CLASS<TAB>TEXT" for
//                       each of its children, the texts as the window holds them (ANSI bytes)
//   accessible CAPTION  what a screen reader learns of each child through Active Accessibility:
//                       "ROLE<TAB>NAME<TAB>DESCRIPTION", the role's number, the name and the
//                       description in UTF-8
//   hold FILE           opens the file for writing, sharing it with readers and writers:
//                       "holding", or "not held" where it can't
//   release             closes the file held: "released"
// Where no window has the caption, the answer is "none".
// Usage: TestProbe (commands on the standard input, until it ends)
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

void printWindow(const std::string& caption, bool accessible) {
    HWND window = ::FindWindowA(nullptr, caption.c_str());
    if (window == nullptr) {
        std::printf("none\n");
        return;
    }
    if (!accessible) std::printf("Window\t%s\n", ::IsIconic(window) ? "minimised" : "shown");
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
}

}  // namespace

int main() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HANDLE held = INVALID_HANDLE_VALUE;
    std::string line;
    for (int byte = std::getchar(); byte != EOF; byte = std::getchar()) {
        if (byte != '\n') {
            line += static_cast<char>(byte);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t blank = line.find(' ');
        const std::string command = line.substr(0, blank);
        const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
        line.clear();
        if (command == "controls" || command == "accessible") {
            printWindow(argument, command == "accessible");
        } else if (command == "hold" && held == INVALID_HANDLE_VALUE) {
            held = ::CreateFileA(argument.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            std::printf("%s\n", held == INVALID_HANDLE_VALUE ? "not held" : "holding");
        } else if (command == "release" && held != INVALID_HANDLE_VALUE) {
            ::CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
            std::printf("released\n");
        } else {
            std::printf("unknown\n");
        }
        std::printf(".\n");
        std::fflush(stdout);
    }
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    // COM's threads end here, not in the middle of the process's exit
    ::CoUninitialize();
    return 0;
}
