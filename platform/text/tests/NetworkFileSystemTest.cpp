// Built with the linker's --wrap=fcntl,--wrap=fstatfs: every lease is refused with EAGAIN, as
// the NFS client refuses it while it holds no delegation, and every file system says it is NFS.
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
int __real_fstatfs(int descriptor, struct statfs* status);

int __wrap_fcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const long argument = va_arg(arguments, long);
    va_end(arguments);
    if (command == F_SETLEASE && argument != F_UNLCK) {
        ++leasesRefused;
        errno = EAGAIN;
        return -1;
    }
    return __real_fcntl(descriptor, command, argument);
}

int __wrap_fstatfs(int descriptor, struct statfs* status) {
    const int result = __real_fstatfs(descriptor, status);
    if (result == 0) status->f_type = NFS_SUPER_MAGIC;
    return result;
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
