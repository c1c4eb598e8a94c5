# The release of the system that the build runs on, as its os-release file names it, read by
# CMake itself so that no variable of the environment changes it: the hardening takes that
# release's own flags, and the Debian package's version names the release, as Debian's
# backports do, since a package built on one release depends on that release's libraries.
#   LETTERJIG_RELEASE_ID       debian
#   LETTERJIG_RELEASE_VERSION  12, 13; empty on testing and unstable, which have no number
#   LETTERJIG_RELEASE_TAG      deb12, deb13; the codename where there is no number (forky)
include_guard(GLOBAL)
cmake_host_system_information(RESULT LETTERJIG_RELEASE_ID QUERY DISTRIB_ID)
cmake_host_system_information(RESULT LETTERJIG_RELEASE_VERSION QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT letterjig_codename QUERY DISTRIB_VERSION_CODENAME)
if(LETTERJIG_RELEASE_ID STREQUAL debian AND LETTERJIG_RELEASE_VERSION)
    set(LETTERJIG_RELEASE_TAG deb${LETTERJIG_RELEASE_VERSION})
elseif(LETTERJIG_RELEASE_ID STREQUAL debian)
    set(LETTERJIG_RELEASE_TAG ${letterjig_codename})
else()
    set(LETTERJIG_RELEASE_TAG ${LETTERJIG_RELEASE_ID}${LETTERJIG_RELEASE_VERSION})
endif()
