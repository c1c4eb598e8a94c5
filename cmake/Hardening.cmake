# The protections that the systems' own programs carry, the same in every build on a release:
# written out here rather than asked of dpkg-buildflags, so that neither the machine's dpkg
# settings nor variables such as DEB_BUILD_MAINT_OPTIONS change them. CMake itself still starts a
# new build folder's flags from CXXFLAGS and LDFLAGS of the environment, as for any project; what
# they hold is added to these.
#
# Linux: what dpkg-buildflags gives with hardening=+all on the Debian release that the build
# runs on (cmake/Release.cmake), for the processor built for. On Debian 12: a stack protector,
# fortified libc calls (which need optimisation: a build without it goes without them, since
# glibc would warn on every file), format checks, a position-independent executable, and
# relocations made read-only and bound at start. Debian 13 adds the stack clash protection on
# amd64, arm64 and armhf, the control-flow protection (CET) on amd64 and the branch protection
# (BTI and PAC) on arm64; a release after it, or a system that is not Debian, takes Debian 13's.
# The sanitizer and fuzz builds keep theirs where the two conflict: AddressSanitizer intercepts
# the plain libc calls, not the fortified ones.
#
# Windows: the stack protector, whose runtime (libssp) is linked statically with the rest, so
# the exe still needs no DLL beyond Windows' own; ld keeps ASLR and DEP on by default. The PE
# header carries no build time.
#
# Both: build paths don't reach what the compiler writes (debug information, __FILE__), so the
# same commit built in another folder gives the same bytes.
include(CheckPIESupported)
include(${CMAKE_CURRENT_LIST_DIR}/Release.cmake)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
add_link_options(-fstack-protector-strong)
if(NOT WIN32 AND NOT LETTERJIG_SANITIZE AND NOT LETTERJIG_FUZZ)
    add_compile_definitions(
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
else()
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    if(NOT (LETTERJIG_RELEASE_ID STREQUAL debian AND LETTERJIG_RELEASE_VERSION
            AND LETTERJIG_RELEASE_VERSION VERSION_LESS 13))
        # by the target's multiarch name, which a cross build's toolchain file sets and a
        # native build's compiler gives
        if(CMAKE_LIBRARY_ARCHITECTURE MATCHES "^(x86_64|aarch64|arm)-linux-gnu")
            add_compile_options(-fstack-clash-protection)
        endif()
        if(CMAKE_LIBRARY_ARCHITECTURE STREQUAL x86_64-linux-gnu)
            add_compile_options(-fcf-protection)
        elseif(CMAKE_LIBRARY_ARCHITECTURE STREQUAL aarch64-linux-gnu)
            add_compile_options(-mbranch-protection=standard)
        endif()
    endif()
endif()

# GCC tries the last map given first: the build folder's files by their place in it, the
# sources' by theirs.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} NORMALIZE binary_in_sources)
if(NOT binary_in_sources)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
