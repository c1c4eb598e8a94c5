#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/, those for arm64 and
# armhf in build-arm64/ and build-armhf/ (less the machine's own), and the zip for Windows users
# in build-windows/: the exe as it ships (stripped), the sample table (CR LF line
# ends) and a plain README.txt in code page 1252 with CR LF line ends. Unpacked and
# double-clicked, the program finds the table beside it, since Explorer starts a program in its
# own folder.
# The same commit gives the same bytes of each, built in any folder, at any time, under any
# time zone, locale and umask: every time stamp is SOURCE_DATE_EPOCH, the last commit's time
# where it isn't set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" package
source "$root/scripts/steps.sh"
make_packages
