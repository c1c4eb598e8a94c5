# Linux on another processor with Debian's cross compiler for it, the target's libraries (Qt
# among them) installed beside the build machine's as multiarch packages, and the target's
# programs run under qemu's user-mode emulation. The file naming the processor sets:
#   letterjig_compiler   the cross compiler's prefix (aarch64-linux-gnu)
#   letterjig_multiarch  Debian's folder name for the target's libraries (aarch64-linux-gnu)
#   letterjig_qemu       the emulator (qemu-aarch64)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${letterjig_compiler}-gcc)
set(CMAKE_CXX_COMPILER ${letterjig_compiler}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${letterjig_multiarch})

# The target's packages and the cross compiler's own folder; the build machine's programs.
set(CMAKE_FIND_ROOT_PATH /usr/${letterjig_compiler})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${letterjig_multiarch}/pkgconfig:/usr/share/pkgconfig)

# Qt's code generators (moc, uic, rcc) are the build machine's, found by its Qt's CMake files.
execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE letterjig_build_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${letterjig_build_multiarch}/cmake)

# The target's programs find their libraries where the target's packages put them. Where its C
# library is no multiarch package, the cross compiler's copy serves; never both, since a loader
# of one build of the C library with the other's libc.so hangs at the first thread.
if(EXISTS /usr/lib/${letterjig_multiarch}/libc.so.6)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${letterjig_qemu})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${letterjig_qemu} -L /usr/${letterjig_compiler})
endif()
