#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Configures, builds and tests the Meson consumer in a fresh folder:
#   meson-check.sh MESON SOURCE BUILD
set -eu
meson=$1 source=$2 build=$3
rm -rf "$build"
"$meson" setup "$build" "$source"
"$meson" compile -C "$build"
"$meson" test -C "$build" --print-errorlogs
