// Holds a file open for writing, as an editor might, until the file named second appears.
// Usage: HoldForWriting FILE STOPFILE
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HANDLE file = ::CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::puts("holding");
    std::fflush(stdout);
    for (int waited = 0; waited < 6000 && ::GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES;
         ++waited) {
        ::Sleep(100);
    }
    ::CloseHandle(file);
    return 0;
}
