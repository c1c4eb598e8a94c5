#!/usr/bin/env bash
# Runs a command on the test desktop and returns its exit code.
# Usage: on-desktop.sh COMMAND [ARGUMENT...]
source "$(dirname "$0")/../desktop.sh"
"$@"
