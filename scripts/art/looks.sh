#!/usr/bin/env bash
# Writes the pictures the window tests compare each scene with (tests/app/desktop/looks), after
# the art changed on purpose: review them before committing.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default -j4 --target test_desktop xmaspark >/dev/null
XP_WRITE_LOOKS=1 ./build/default/tests/test_desktop --gtest_filter='Scenes/XmasparkLook.*' --gtest_brief=1
git status --short tests/app/desktop/looks
