// The floor for the Windows start-up: a bare Win32 program that shows the same controls, laid
// out by hand, without our layer, the form description or the table.
#include <windows.h>

// Registers a window class, builds a hidden form with its child controls, shows it and pumps
// messages until the form is destroyed, when the window procedure posts the quit message that ends
// the loop.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    // A system colour passed as a brush needs the added 1, so that colour index 0 isn't taken for
    // a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareLetterjig";
    RegisterClassA(&windowClass);
    HWND form = CreateWindowExA(0, "BareLetterjig", "Bare Letterjig", WS_OVERLAPPEDWINDOW, 200, 120,
                                245, 244, nullptr, nullptr, instance, nullptr);
    // A negative height asks for 11 units of character height, without the internal leading.
    HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    auto child = [&](const char* kind, const char* text, DWORD style, DWORD extended, int x, int y,
                     int width, int height) {
        HWND control = CreateWindowExA(extended, kind, text, style | WS_CHILD | WS_VISIBLE, x, y,
                                       width, height, form, nullptr, instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    child("EDIT", "Input", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 2, 0, 235, 21);
    child("EDIT", "Output", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 2, 192, 235, 21);
    child("BUTTON", "What kind of output?", BS_GROUPBOX, 0, 8, 32, 153, 153);
    // The escapes are single bytes for the ANSI calls: \x80 is the euro sign and \xB0 the degree
    // sign in code page 1252.
    const char* captions[] = {"SiZeFuN", "drawkcaB", "nUfEzIs dRaWkCaB",
                              "|_ \x80 \x80 + 5 |\xB0 \x80 4 |<"};
    for (int index = 0; index < 4; ++index) {
        // Tops run 46, 80, 114, 148; the last button ends at 182, inside the group box's bottom
        // edge at 185.
        child("BUTTON", captions[index], BS_AUTORADIOBUTTON, 0, 16, 46 + 34 * index, 143, 34);
    }
    child("BUTTON", "Do it", BS_PUSHBUTTON | WS_TABSTOP, 0, 168, 88, 57, 33);
    ShowWindow(form, SW_SHOWNORMAL);
    MSG message{};
    // GetMessageA returns 0 on WM_QUIT and -1 on an error, so both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and arrow keys between the controls; a message it has processed must not be
        // dispatched again.
        if (!IsDialogMessageA(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}
