# Run by CPack after it has made the Debian package: gives the package the Installed-Size that
# dpkg-gencontrol computes for Debian's own packages, every regular file and symbolic link in
# KiB rounded up and 1 KiB for anything else. CPack adds up the sizes that stat gives, a
# folder's among them, and those depend on the file system that the package is made on (4 KiB
# on ext4, a few bytes on tmpfs): the same sources would give another package elsewhere.
# The package is put together again with the same members in the same order, the control
# member with the same entries in the same order; every member and entry is owned by root and
# dated as the package is (SOURCE_DATE_EPOCH where it is set).
find_program(tar tar REQUIRED)
find_program(gzip gzip REQUIRED)
find_program(ar ar REQUIRED)

function(run)
    execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# dpkg-gencontrol's sum over the unpacked files below the folder given
function(installed_kib folder result)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
    set(kib 0)
    foreach(entry IN LISTS entries)
        if(IS_SYMLINK "${entry}")
            file(READ_SYMLINK "${entry}" target)
            string(LENGTH "${target}" bytes)
        elseif(IS_DIRECTORY "${entry}")
            math(EXPR kib "${kib} + 1")
            continue()
        else()
            file(SIZE "${entry}" bytes)
        endif()
        math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endforeach()
    set(${result} ${kib} PARENT_SCOPE)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(work "${package}.installed-size")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/data" "${work}/control")
    run(${ar} x "${package}" WORKING_DIRECTORY "${work}")
    execute_process(COMMAND ${ar} t "${package}" OUTPUT_VARIABLE members
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" members "${members}")
    string(REPLACE "\n" ";" members "${members}")
    list(FILTER members INCLUDE REGEX "^(control|data)\\.tar\\.gz$|^debian-binary$")
    list(LENGTH members count)
    if(NOT count EQUAL 3)
        message(FATAL_ERROR "${package}: not the members of a package made with gzip: ${members}")
    endif()

    run(${tar} -xzf "${work}/data.tar.gz" -C "${work}/data")
    installed_kib("${work}/data" kib)

    run(${tar} -xpzf "${work}/control.tar.gz" -C "${work}/control")
    execute_process(COMMAND ${tar} -tzf "${work}/control.tar.gz" OUTPUT_VARIABLE entries
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" entries "${entries}")
    string(REPLACE "\n" ";" entries "${entries}")
    file(READ "${work}/control/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
           "${control}")
    file(WRITE "${work}/control/control" "${control}")

    set(dated)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(dated --mtime=@$ENV{SOURCE_DATE_EPOCH})
    endif()
    run(${tar} --format=gnu --owner=0 --group=0 --numeric-owner --no-recursion ${dated}
        -cf "${work}/control.tar" -C "${work}/control" ${entries})
    file(REMOVE "${work}/control.tar.gz")
    run(${gzip} -9n "${work}/control.tar")
    file(REMOVE "${package}")
    # ar's D: every member owned by root, dated 0 and of mode 644, whoever makes the package
    run(${ar} rcD "${package}" debian-binary control.tar.gz data.tar.gz WORKING_DIRECTORY "${work}")
    file(REMOVE_RECURSE "${work}")
endforeach()
