#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-san and runs every test there. Fails on any sanitizer report, also from a
# test that swallows its program's output or ignores its exit status.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
costruzione="$radice/build-san"
sanitizzatori="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# AddressSanitizer and LeakSanitizer write to files, whoever reads the program's
# output; the UndefinedBehaviorSanitizer linked with them ignores log_path, so its
# reports are looked for in the tests' output.
rapporti="$costruzione/rapporti"
rm -rf "$rapporti"
mkdir -p "$rapporti"
ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$rapporti/asan"
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
LSAN_OPTIONS="suppressions=$radice/scripts/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS QT_QPA_PLATFORM

# Without the package's hardening: fortified library calls bypass the sanitizer's own checks.
# -O1 and line tables only: the reports still name file and line, and the build takes
# far less time and room than with full debugging information.
cmake -S "$radice" -B "$costruzione" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=None \
    -DNUMERELLO_BENCH=OFF -DNUMERELLO_PROTEZIONI=OFF -DNUMERELLO_PROVE_SENZA_OTTIMIZZARE=ON \
    -DCMAKE_CXX_FLAGS="$sanitizzatori -O1 -g1" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizzatori" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizzatori" >/dev/null
cmake --build "$costruzione" -j 2
esito=0
# The package's checks look at files and at lintian, not at memory: the plain build runs them.
ctest --test-dir "$costruzione" --output-on-failure -j 2 -E '^pacchetto\.' || esito=$?

if [ -n "$(ls -A "$rapporti")" ]; then
    echo "Rapporti di AddressSanitizer/LeakSanitizer:" >&2
    cat "$rapporti"/* >&2
    esito=1
fi
if grep -n -e 'runtime error:' -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'UndefinedBehaviorSanitizer' "$costruzione/Testing/Temporary/LastTest.log" >&2; then
    echo "Rapporti di UndefinedBehaviorSanitizer nei test (sopra)." >&2
    esito=1
fi
exit "$esito"
