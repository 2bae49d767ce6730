#!/bin/sh
# Set up, build and run every test: a normal build, then again under ASan + UBSan.
set -e
cd "$(dirname "$0")/.."
tools/setup.sh
JOBS="$(nproc)"
# The tests of a build folder; when some fail, they run once more on their own, so that their whole
# output closes the log and shows whether the fault comes back.
run_tests() {
  ctest --test-dir "$1" --output-on-failure -j"$JOBS" && return 0
  echo "The failed tests once more, one at a time:"
  ctest --test-dir "$1" --rerun-failed --output-on-failure || true
  return 1
}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
run_tests build
tools/package_check.sh build
tools/soak.py --replays 1000 --binary build/groundwork
# A full disk under the save store (mounts a small tmpfs: root or sudo).
if [ "$(id -u)" -eq 0 ]; then tools/full_disk.py --binary build/groundwork; else sudo tools/full_disk.py --binary build/groundwork; fi
tools/fuzz.sh 25
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGW_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$JOBS"
# The runtime's watch on __tls_get_addr is off: for a block of a loaded library's thread-local
# storage that lands 16 bytes into a page, it takes the bytes before it for an old glibc header and
# records a made-up range, which the leak check then reads and crashes on at exit ("Tracer caught
# signal 11"). Whether that happens depends on where the heap puts the block, so on the path of the
# build folder. Without the watch the leak check still counts those blocks as live, as it counts
# everything the dynamic loader allocates, and scans what they point to.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1
run_tests build-asan
# The ad network and store stand-ins answer from worker threads, and a scene build reads its
# prefab files ahead on others: their tests run again under ThreadSanitizer, which must stay silent.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_TSAN=ON >/dev/null
cmake --build build-tsan -j"$JOBS" --target gw_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/gw_tests \
  --gtest_filter='LatentWorker*:AdNetwork*:*AdConsent*:AdFill*:AdScreen*:AdBanner*:CustomAdmob*:SideBannerAds*:AdShowInterstitial*:AppOpenAds*:RewardedFlows*:*RewardedRetry*:InAppReview*:*UpdateGame*:PrefabFiles*:*SceneRefusal*:SceneFile*:*ShippedPlayScene*'
