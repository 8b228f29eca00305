#!/usr/bin/env bash
# The long runs, under AddressSanitizer and UndefinedBehaviorSanitizer. docs/testing.md describes them.
# usage: ./soak.sh [--percent N] [tests|campaign|monkey|fuzz]...
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    sed -n 's/^# \(usage: .*\)/\1/p' soak.sh >&2
    exit 2
}

percent=100
if [[ ${1:-} == --percent ]]; then
    [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage
    percent=$2
    shift 2
fi
(($#)) || set -- tests campaign monkey fuzz
for part in "$@"; do [[ $part =~ ^(tests|campaign|monkey|fuzz)$ ]] || usage; done

jobs=${JOBS:-$(nproc)}
logs=build-sanitize/soak
export UBSAN_OPTIONS=print_stacktrace=1
failed=()

# Of a full length, the share that --percent asks for; at least 1.
share() {
    echo $((($1 * percent + 99) / 100))
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build "build-$1" --parallel "$jobs" --target "${@:2}"
}

# run NAME COMMAND...: keeps the output in a log. Two hours without an end count as a hang.
run() {
    local log=$logs/$1.log
    if timeout 2h "${@:2}" >"$log" 2>&1; then
        echo "ok      $1 ($SECONDS s)"
    else
        echo "FAILED  ${*:2} (see $log)"
        return 1
    fi
}

# Reads lines of "NAME COMMAND..." and runs them side by side.
run_all() {
    export -f run
    logs=$logs xargs --max-procs "$jobs" -L 1 bash -c 'run "$@"' run
}

tests() {
    build sanitize all && ctest --test-dir build-sanitize --parallel "$jobs" --output-on-failure
}

campaign() {
    build sanitize playtest || return
    local until=""
    ((percent >= 100)) || until=" --until $(share 41)"
    run_all <<<"campaign build-sanitize/playtest campaign$until"
}

# A million frames at full length: from the title, in every stage, and with frames really drawn.
monkey_runs() {
    local monkey="build-sanitize/playtest monkey"
    for seed in {1..8}; do echo "monkey-$seed $monkey --seed $seed --frames $(share 70000)"; done
    for seed in 9 10; do echo "monkey-$seed $monkey --seed $seed --frames $(share 15000) --draw-every 30"; done
    for stage in {1..41}; do
        echo "monkey-stage-$stage $monkey --seed $stage --stage $stage --frames $(share 10000)"
    done
}

monkey() {
    build sanitize playtest && monkey_runs | run_all
}

# The corpora are kept, so each run goes on from the last. Inputs that fail are written beside them.
fuzz_runs() {
    local -A seeds=([record]=tests/data/interop [assets]="assets/maps/kit -max_len=2000"
        [receivers]="-len_control=0 -max_len=512" [settings]="-seed_inputs=assets/settings.json -max_len=8192"
        [preferences]="tests/fuzz/seeds/preferences -max_len=65536"
        [transfer_replies]="tests/fuzz/seeds/transfer_replies -max_len=8192")
    for target in "$@"; do
        mkdir -p "build-fuzz/corpus/$target"
        echo "fuzz-$target build-fuzz/fuzz_$target build-fuzz/corpus/$target ${seeds[$target]:-}" \
            "-artifact_prefix=build-fuzz/corpus/$target- -max_total_time=$(share 600) -timeout=120 -close_fd_mask=3"
    done
}

fuzz() {
    local targets=($(basename -s .cpp tests/fuzz/*.cpp))
    build fuzz "${targets[@]/#/fuzz_}" && fuzz_runs "${targets[@]}" | run_all
}

scripts/install-packages.sh play test soak
mkdir -p "$logs"
for part in "$@"; do "$part" || failed+=("$part"); done
if ((${#failed[@]})); then
    echo "Failed: ${failed[*]}"
    exit 1
fi
echo "Nothing found."
