# Debian's i386: 32-bit x86.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(letterjig_compiler i686-linux-gnu)
set(letterjig_multiarch i386-linux-gnu)
set(letterjig_qemu qemu-i386)
set(LETTERJIG_DEBIAN_ARCHITECTURE i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
