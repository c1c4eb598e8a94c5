# Debian's armhf: 32-bit ARM (ARMv7 with a hardware floating-point unit), as on a Raspberry Pi
# with a 32-bit system.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(letterjig_compiler arm-linux-gnueabihf)
set(letterjig_multiarch arm-linux-gnueabihf)
set(letterjig_qemu qemu-arm)
set(LETTERJIG_DEBIAN_ARCHITECTURE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
