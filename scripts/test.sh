#!/usr/bin/env bash
# Builds Mixothek with its tests and runs all of them (offscreen, no display needed).
# In CI (CI=true), and where switched on by hand, also:
#   MIXOTHEK_STRENG=1         every warning an error (g++ and clang), the hardening of the program
#                             and the tool checked with hardening-check, and cppcheck over every
#                             file (findings not counted: scripts/cppcheck-unterdrueckt.txt)
#   MIXOTHEK_BENCH_BAUEN=1    the benchmarks built (not run)
#   MIXOTHEK_FUZZ_SEKUNDEN=N  each libFuzzer target for N seconds (CI: 60), the executions printed
#   MIXOTHEK_ASAN=1           the whole suite under AddressSanitizer and UBSan (CI: 1)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh

ci=${CI:-}
[ "$ci" = true ] || ci=
streng=${MIXOTHEK_STRENG:-${ci:+1}}
werror=(-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF)
[ "$streng" = 1 ] && werror=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# Formatting first: a finding is cheaper to read before a long build.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

if [ "$streng" = 1 ]; then
  # Every file in the repository, the tests', benchmarks' and fuzz targets' too. cppcheck reads
  # the project's headers, not Qt's; --library=qt tells it Qt's macros.
  git ls-files '*.cpp' '*.h' > /tmp/mixothek-cppcheck-dateien.$$
  cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
    --language=c++ --library=qt -DQTEST_SET_MAIN_SOURCE_PATH= -Isrc -Itests/support -Itests/sammlung \
    -Ibench -Itools --inline-suppr --suppressions-list=scripts/cppcheck-unterdrueckt.txt \
    --template='{file}:{line}: {severity} ({id}): {message}' -j "$(nproc)" \
    --file-list=/tmp/mixothek-cppcheck-dateien.$$ || { rm -f /tmp/mixothek-cppcheck-dateien.$$; exit 1; }
  rm -f /tmp/mixothek-cppcheck-dateien.$$
fi

cmake -S . -B build-test -G Ninja -DMIXOTHEK_TESTS=ON "${werror[@]}"
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"

if [ "$streng" = 1 ]; then
  # Every object of the program and the tool compiled with _FORTIFY_SOURCE=2 and the stack
  # protector; hardening-check then finds PIE, RELRO and immediate binding on both. The program
  # calls no C library function whose buffer the compiler can measure, so hardening-check finds
  # no protected one in it ("only unprotected functions found"): for the program the compile
  # commands show it instead. Control flow protection (CET) is not among Debian 12's flags.
  ohne=$(ninja -C build-test -t commands mixothek mixothek-db | grep -E -- ' -c [^ ]+\.cpp' |
         { grep -v -- '-D_FORTIFY_SOURCE=2' || true; }; ninja -C build-test -t commands mixothek mixothek-db |
         grep -E -- ' -c [^ ]+\.cpp' | { grep -v -- '-fstack-protector-strong' || true; })
  if [ -n "$ohne" ]; then
    echo "Ohne die Härtung übersetzt:"
    echo "$ohne"
    exit 1
  fi
  hardening-check --nocfprotection build-test/bin/mixothek-db
  hardening-check --nocfprotection --nofortify build-test/bin/mixothek
fi

bench_bauen=${MIXOTHEK_BENCH_BAUEN:-${ci:+1}}

# The benchmarks are only built, so that they cannot rot; bash scripts/bench.sh runs them.
if [ "$bench_bauen" = 1 ]; then
  cmake -S . -B build-bench -G Ninja -DMIXOTHEK_BENCH=ON -DMIXOTHEK_TESTS=OFF "${werror[@]}"
  cmake --build build-bench
fi
fuzz_sekunden=${MIXOTHEK_FUZZ_SEKUNDEN:-${ci:+60}}
asan=${MIXOTHEK_ASAN:-${ci:+1}}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

if [ -n "$fuzz_sekunden" ] && [ "$fuzz_sekunden" != 0 ]; then
  cmake --preset fuzz "${werror[@]}"
  cmake --build --preset fuzz
  # The four run side by side. What they find goes to build-fuzz/funde/, what they learn to
  # build-fuzz/korpus/ (kept between local runs); the committed seeds are read only.
  ziele=(SqlDialekt:sql Mengenangabe:menge Layout:layout Austausch:austausch)
  pids=()
  for ziel in "${ziele[@]}"; do
    name=${ziel%%:*} korpus=${ziel#*:}
    mkdir -p "build-fuzz/korpus/$korpus" build-fuzz/funde
    "build-fuzz/bin/fuzz_$name" -max_total_time="$fuzz_sekunden" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/funde/$name-" "build-fuzz/korpus/$korpus" "fuzz/korpus/$korpus" \
      > "build-fuzz/fuzz_$name.log" 2>&1 &
    pids+=($!)
  done
  fehlgeschlagen=0
  for i in "${!ziele[@]}"; do
    name=${ziele[$i]%%:*}
    if ! wait "${pids[$i]}"; then
      fehlgeschlagen=1
      echo "fuzz_$name hat einen Fehler gefunden:"
      tail -n 60 "build-fuzz/fuzz_$name.log"
      ls build-fuzz/funde/"$name"-* 2>/dev/null || true
    fi
  done
  echo "Fuzzing, je ${fuzz_sekunden} s:"
  printf '  %-20s %12s %10s %8s\n' Ziel Ausführungen "je s" Korpus
  for ziel in "${ziele[@]}"; do
    name=${ziel%%:*} korpus=${ziel#*:}
    log="build-fuzz/fuzz_$name.log"
    printf '  %-20s %12s %10s %8s\n' "fuzz_$name" \
      "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" \
      "$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")" \
      "$(find "build-fuzz/korpus/$korpus" -type f | wc -l)"
  done
  [ "$fehlgeschlagen" = 0 ]
fi

if [ "$asan" = 1 ]; then
  cmake --preset asan "${werror[@]}"
  cmake --build --preset asan
  ctest --preset asan -j "$(nproc)"
fi
