# The protections that the systems' own programs carry, the same in every build: written out here
# rather than asked of dpkg-buildflags, so that neither the machine's dpkg settings nor variables
# such as DEB_BUILD_MAINT_OPTIONS change them. CMake itself still starts a new build folder's flags
# from CXXFLAGS and LDFLAGS of the environment, as for any project; what they hold is added to
# these.
#
# Linux: what dpkg-buildflags gives on Debian 12 with hardening=+all: a stack protector,
# fortified libc calls (which need optimisation: a build without it goes without them, since
# glibc would warn on every file), format checks, a position-independent executable, and
# relocations made read-only and bound at start. The sanitizer and fuzz builds keep theirs where
# the two conflict: AddressSanitizer intercepts the plain libc calls, not the fortified ones.
#
# Windows: the stack protector, whose runtime (libssp) is linked statically with the rest, so
# the exe still needs no DLL beyond Windows' own; ld keeps ASLR and DEP on by default. The PE
# header carries no build time.
#
# Both: build paths don't reach what the compiler writes (debug information, __FILE__), so the
# same commit built in another folder gives the same bytes.
include(CheckPIESupported)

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
endif()

# GCC tries the last map given first: the build folder's files by their place in it, the
# sources' by theirs.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} NORMALIZE binary_in_sources)
if(NOT binary_in_sources)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
