# Debian's s390x: IBM Z, a 64-bit processor that keeps its bytes big-endian.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(letterjig_compiler s390x-linux-gnu)
set(letterjig_multiarch s390x-linux-gnu)
set(letterjig_qemu qemu-s390x)
set(LETTERJIG_DEBIAN_ARCHITECTURE s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
