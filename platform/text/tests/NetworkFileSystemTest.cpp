// Built with the linker's --wrap for fcntl and fstatfs under each of their names: every lease is
// refused with EAGAIN, as the NFS client refuses it while it holds no delegation, and every file
// system says it is NFS. The C library's headers give the calls other names where off_t or
// time_t has 64 bits on a 32-bit processor (fcntl64 or __fcntl_time64, fstatfs64), as on
// Debian 13's armhf; the C library has only some of the names, so the real functions are weak
// references, and only the wrapper of a name that the loader calls ever calls one.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>

#include "TemporaryDirectory.h"
#include "platform/text/TStringList.h"

namespace {

int leasesRefused = 0;

}  // namespace

extern "C" {

int __real_fcntl(int descriptor, int command, ...);
int __real_fcntl64(int descriptor, int command, ...) __attribute__((weak));
int __real___fcntl_time64(int descriptor, int command, ...) __attribute__((weak));
int __real_fstatfs(int descriptor, struct statfs* status);
int __real_fstatfs64(int descriptor, struct statfs64* status) __attribute__((weak));

}  // extern "C"

namespace {

using Fcntl = int (*)(int descriptor, int command, ...);

int refuseLeases(Fcntl real, int descriptor, int command, long argument) {
    if (command == F_SETLEASE && argument != F_UNLCK) {
        ++leasesRefused;
        errno = EAGAIN;
        return -1;
    }
    return real(descriptor, command, argument);
}

template <class Status>
int sayNfs(int (*real)(int, Status*), int descriptor, Status* status) {
    const int result = real(descriptor, status);
    if (result == 0) status->f_type = NFS_SUPER_MAGIC;
    return result;
}

}  // namespace

extern "C" {

// Every name that a C library gives fcntl has a wrapper of the same body: a variadic function
// can't hand its arguments on, so each takes the one argument that a lease command has.
#define WRAP_FCNTL(name)                                                   \
    int __wrap_##name(int descriptor, int command, ...) {                  \
        va_list arguments;                                                 \
        va_start(arguments, command);                                      \
        const long argument = va_arg(arguments, long);                     \
        va_end(arguments);                                                 \
        return refuseLeases(__real_##name, descriptor, command, argument); \
    }
WRAP_FCNTL(fcntl)
WRAP_FCNTL(fcntl64)
WRAP_FCNTL(__fcntl_time64)
#undef WRAP_FCNTL

int __wrap_fstatfs(int descriptor, struct statfs* status) {
    return sayNfs(__real_fstatfs, descriptor, status);
}

int __wrap_fstatfs64(int descriptor, struct statfs64* status) {
    return sayNfs(__real_fstatfs64, descriptor, status);
}

}  // extern "C"

namespace {

TEST(NetworkFileSystem, ATableWhoseLeaseIsRefusedForNoWriterLoads) {
    testing_support::TemporaryDirectory directory;
    platform::TStringList table;
    table.loadFromFile(directory.write("LeetTable.txt", "a A 4\r\ne E 3\r\n"));
    EXPECT_EQ(leasesRefused, 1);  // the stand-in was really asked
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table[1], "e E 3");
}

}  // namespace
