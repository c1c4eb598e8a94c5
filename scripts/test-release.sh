#!/usr/bin/env bash
# Tests the Linux program on the Debian release of the codename given (trixie, forky, ...), in a
# system of that release of its own: the README's set-up for the Linux build's own tests there,
# the build and all its tests, the end-to-end ones on every desktop among them, then its Debian
# package made there, checked, and made once more from a fresh copy, which must give the same
# bytes. The Windows build and the other processors are tested on this machine's own release
# alone.
# The system is made once a machine, with debootstrap from the archive that this machine's apt
# uses, in /var/cache/letterjig/debian-CODENAME, and brought up to date at each run; it reaches
# the archive as this machine's apt does. Each run builds a fresh copy of this tree, changes not
# committed included, in private mount and process namespaces, and runs the tests in a network
# namespace of their own besides, so that their displays meet no other: nothing that a run
# mounts or starts outlives it, also when a test fails. Each part's time goes to the test
# command's list of times, where it runs there.
# Usage: test-release.sh CODENAME
set -euo pipefail
usage="usage: test-release.sh CODENAME (trixie, forky, ...)"
release=${1:?$usage}
[[ $release =~ ^[a-z]+$ ]] || { echo "$usage" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
# the system and its mounts are root's
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=phase_times "$0" "$@"
"$root/scripts/setup-debian.sh" release
source "$root/scripts/steps.sh"

system=/var/cache/letterjig/debian-$release
mkdir -p "$(dirname "$system")"
# one run at a time uses a system: another waits for it
exec {lock}>"$system.lock"
flock "$lock"

# The archive that this machine's apt takes its own release from, and its security archive, as
# its sources name them (whether or not their lists have been read).
site_of() {
    apt-get indextargets --no-release-info --format '$(RELEASE) $(SITE)' | awk -v suite="$1" '$1 == suite { print $2; exit }'
}
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive=$(site_of "$host_release")
security=$(site_of "$host_release-security")
[ -n "$archive" ] || {
    echo "This machine's apt takes its release, $host_release, from no archive that it lists" >&2
    exit 1
}

# Whether the archive has a suite: the stable release has updates and security updates,
# testing may have neither.
has_suite() { /usr/lib/apt/apt-helper download-file "$1/dists/$2/InRelease" /dev/null >/dev/null 2>&1; }

# Gives the system /proc, /sys, /dev, a /dev/pts of its own and tmpfs on /dev/shm and /tmp, in
# the private namespaces, which take every mount away at their end.
mount_system() {
    mount -t proc proc "$system/proc"
    mount --rbind /sys "$system/sys"
    mount --bind /dev "$system/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$system/dev/pts"
    mount -t tmpfs tmpfs "$system/dev/shm"
    mount -t tmpfs tmpfs "$system/tmp"
}
# Runs a command in the system, as root, with an environment of its own.
in_system() {
    chroot "$system" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# The run itself, as root of private mount and process namespaces: when it ends, everything it
# started is ended and everything it mounted is gone.
run() {
    set -euo pipefail
    if [ ! -e "$system/etc/debian_version" ]; then
        # made aside, so that a system half made is never taken
        rm -rf "$system.new"
        echo "Making a Debian $release system in $system from $archive"
        # every Debian release is made by the script for unstable, which a release newer than
        # this machine's debootstrap has no script for of its own
        local script=/usr/share/debootstrap/scripts/$release
        [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
        timed "$release/system" debootstrap --variant=minbase "$release" "$system.new" "$archive" \
            "$script" >"$system.log" 2>&1 || { tail -20 "$system.log"; return 1; }
        mv "$system.new" "$system"
    fi
    local suites=$release
    ! has_suite "$archive" "$release-updates" || suites+=" $release-updates"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n' "$archive" "$suites"
        if [ -n "$security" ] && has_suite "$security" "$release-security"; then
            printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' \
                "$security" "$release"
        fi
    } >"$system/etc/apt/sources.list.d/debian.sources"
    rm -f "$system/etc/apt/sources.list"
    # this machine's way to the archive: a proxy, of its apt or of the environment that apt
    # takes one from, or a snapshot whose dates aren't checked
    local key value
    for key in Acquire::http::Proxy Acquire::https::Proxy Acquire::Check-Valid-Until \
        Acquire::Check-Date; do
        eval "$(apt-config shell value "$key")"
        case $key in
        Acquire::http::Proxy) value=${value:-${http_proxy:-}} ;;
        Acquire::https::Proxy) value=${value:-${https_proxy:-}} ;;
        esac
        [ -z "${value:-}" ] || printf '%s "%s";\n' "$key" "$value"
        unset value
    done >"$system/etc/apt/apt.conf.d/50archive-as-on-the-host"
    cp /etc/resolv.conf "$system/etc/resolv.conf"

    mount_system
    timed "$release/update" in_system bash -c '
        export DEBIAN_FRONTEND=noninteractive
        # an upgrade that an earlier run was stopped in is finished first
        dpkg --configure -a && apt-get update -qq --error-on=any &&
            apt-get dist-upgrade -y -q=1 >/dev/null && apt-get clean'
    # a copy of the tree of the system's own, built afresh
    local copy=$system/root/letterjig
    rm -rf "$copy"
    git init -q "$copy"
    git -C "$copy" fetch -q "$root" HEAD
    git -C "$copy" checkout -q --detach FETCH_HEAD
    # the changes not committed, over it: what the tree holds, less what git ignores
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        tar --null -T - -cf -) | tar -C "$copy" -xf -
    (cd "$root" && git ls-files -z --deleted) | (cd "$copy" && xargs -0 -r rm -f)
    # the README's set-up, where git is there, as it is where the tree was cloned
    timed "$release/set-up" in_system bash -c 'cd /root/letterjig &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q=1 --no-install-recommends git \
            ca-certificates >/dev/null && ./scripts/setup-debian.sh native-test' || return 1
    local status=0
    timed "$release/native" in_system unshare --net bash -c \
        'cd /root/letterjig && ./scripts/steps.sh native_tests' || status=1
    timed "$release/packaging" in_system bash -c \
        'cd /root/letterjig && ./scripts/steps.sh native_packaging_check' || status=1
    return "$status"
}

export -f run mount_system in_system has_suite timed
export release system archive security root
exec unshare --mount --pid --fork --kill-child --propagation private bash -c run
