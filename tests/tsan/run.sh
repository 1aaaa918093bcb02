#!/usr/bin/env bash
# Builds the ThreadSanitizer tree beside the main one and runs the tests of the
# code that other threads reach. Any reported race fails the run.
set -euo pipefail
SRC=$1
TSAN_DIR=$2
# This tree makes no game folder: the sound worker's test reads the main build's banks.
[ -n "${3:-}" ] && export VELMOR_AUDIO_DIR="$3/audio/"
cmake -S "$SRC" -B "$TSAN_DIR" -G Ninja -DVELMOR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$TSAN_DIR" --target tsan_tests -j"$(nproc)" >/dev/null
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$SRC/tests/tsan/suppressions.txt"
"$TSAN_DIR/tests/tsan/tsan_tests" \
    --gtest_filter='FloatingTexts.*:StatusWidgets.*:Manager.TheMainThreadNeverWaitsOnTheChatLock:Manager.ChatNamesAreGivenOnceEach:ParticleTest.ChatRequestsReachTheListOnlyAtTheNextUpdate:Random.*:ChatNet.*:ChatFixture.*:Peers/HostileChat.*:ReplayExportNet.*:SoundOutput.TheWorkerBringsEverySample'
