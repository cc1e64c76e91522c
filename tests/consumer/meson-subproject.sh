#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Vendors the source tree into a Meson project's subprojects/tambrix, as a
# user would copy it (without build trees), and builds and tests that
# project with Meson's cmake module:
#   meson-subproject.sh MESON CONSUMER SOURCE WORK CMAKE [GIT]
set -eu
meson=$1 consumer=$2 source=$3 work=$4 cmake=$5 git=${6:-}
rm -rf "$work"
mkdir -p "$work/project"
cp "$consumer/meson_subproject/meson.build" "$consumer/consumer.c" \
    "$consumer/consumer.cpp" "$work/project/"
"$cmake" -DSOURCE="$source" -DDEST="$work/project/subprojects/tambrix" \
    -DGIT="$git" -P "$consumer/../copy_source.cmake"
# Meson's cmake module runs the cmake it finds on PATH: the one named.
PATH=$(dirname "$cmake"):$PATH sh "$consumer/meson-check.sh" "$meson" "$work/project" "$work/build"
