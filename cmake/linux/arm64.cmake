# Debian's arm64: 64-bit ARM (AArch64), as on a Raspberry Pi 4 or 5 and ARM laptops.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(letterjig_compiler aarch64-linux-gnu)
set(letterjig_multiarch aarch64-linux-gnu)
set(letterjig_qemu qemu-aarch64)
set(LETTERJIG_DEBIAN_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
