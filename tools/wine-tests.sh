#!/usr/bin/env bash
# wine-tests.sh [--sessions N] [CTEST ARGS...]
# Runs the x86_64 build's tests in N Wine sessions side by side, each with
# its own prefix, display and wineserver (tools/wine-harness.sh takes a free
# slot for each). Tests that show windows hold their session's one display,
# so in a single session they run one after the other and their sum is the
# suite's wall time; N sessions run N of them at once. All the tests of one
# program stay in one session, as its cases may share files beside it; the
# whole-engine cases (those run one per process) stage their engines in
# their session's own folder (tools/wine-harness.sh), so that no folder
# picker of one session's engine sees another session's stages come and go,
# and are dealt out by program like the rest. The programs are dealt out by
# their last known times (CTest's cost data), the longest first. A clean
# build has no such data: there a test weighs its COST property (the long
# scripted runs set it), else one second if it shows windows and less if it
# runs beside others. Each session's lines are prefixed with its number;
# every session ends with CTest's own summary. Default N: half the
# processors, at least 2 (a test with windows mostly waits: two sessions on
# two cores took half the time of one) and at most 3 (each prefix takes
# about 700 MB).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cpus=$(nproc)
sessions=$((cpus / 2))
[ "$sessions" -le 3 ] || sessions=3
[ "$sessions" -ge 2 ] || sessions=2
if [ "${1:-}" = --sessions ]; then
  sessions=$2
  shift 2
fi

build=build/mingw64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A run stopped with INT or TERM (^C, a closed terminal, a cancelled CI job)
# stops each session with TERM and waits while it ends all it started and
# frees its slot and stage (tools/wine-harness.sh): the sessions, started in
# the background, ignore INT. The shell runs a trap at once only while it
# waits in `wait`, so every session is waited for so, the listing's too.
sessions_started=()
stop_sessions() {
  trap '' INT TERM HUP
  kill -TERM "${sessions_started[@]}" 2>/dev/null || true
  wait || true
  exit "$1"
}
trap 'stop_sessions 129' HUP
trap 'stop_sessions 130' INT
trap 'stop_sessions 143' TERM

# Listing the tests also lists the cases of per-case programs (in a session
# of its own, once, before the sessions that run them start). The whole list:
# the sessions pick tests by their number in it, and apply any filter given.
tools/wine-harness.sh --host ctest --preset mingw64 -N --show-only=json-v1 >"$work/tests.json" &
sessions_started=($!)
wait $!
python3 - "$sessions" "$work" "$build/Testing/Temporary/CTestCostData.txt" <<'PY'
import json, os, sys
sessions, work, costfile = int(sys.argv[1]), sys.argv[2], sys.argv[3]
tests = json.load(open(os.path.join(work, "tests.json")))["tests"]
cost = {}
if os.path.exists(costfile):
    for line in open(costfile):
        parts = line.split()
        if len(parts) == 3:
            cost[parts[0]] = float(parts[2])
def properties_of(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}
def program_of(test):
    # The program a test runs (the one after the Wine harness), else its
    # name.
    command = test.get("command", [])
    return next((c for c in command if c.lower().endswith(".exe")), test["name"])
# A test that needs a fixture runs in its maker's session: CTest would add
# the maker to any other session, and two makers would write one folder.
makers = {f: program_of(t) for t in tests for f in properties_of(t).get("FIXTURES_SETUP", [])}
groups = {}
for number, test in enumerate(tests, 1):
    properties = properties_of(test)
    needed = [makers[f] for f in properties.get("FIXTURES_REQUIRED", []) if f in makers]
    group = groups.setdefault(needed[0] if needed else program_of(test), [0.0, []])
    shows = "display" in properties.get("RESOURCE_LOCK", [])
    guess = float(properties.get("COST", 1.0 if shows else 0.3))
    group[0] += cost.get(test["name"], guess)
    group[1].append(number)
loads = [[0.0, []] for _ in range(sessions)]
for weight, numbers in sorted(groups.values(), key=lambda g: -g[0]):
    least = min(loads, key=lambda l: l[0])
    least[0] += weight
    least[1].extend(numbers)
for index, (weight, numbers) in enumerate(loads):
    # CTest drops the last character of a list that ends without a newline:
    # "…,267" ran test 26 in place of 267.
    with open(os.path.join(work, "session%d" % index), "w") as f:
        f.write("0,0,0," + ",".join(str(n) for n in sorted(numbers)) + "\n" if numbers else "")
PY

jobs=$((cpus / sessions))
[ "$jobs" -ge 2 ] || jobs=2
sessions_started=()
prefixers=()
for ((i = 0; i < sessions; i++)); do
  [ -s "$work/session$i" ] || continue
  # Each session's lines reach us prefixed through a pipe whose prefixer
  # outlives a signal to the run's process group: it ends once its session
  # has said its last, which it would otherwise cut off, or kill the session
  # with SIGPIPE.
  mkfifo "$work/out$i"
  (trap '' INT TERM HUP; exec sed -u "s/^/[$i] /" <"$work/out$i") &
  prefixers+=($!)
  tools/wine-harness.sh --host ctest --preset mingw64 -j "$jobs" -I "$work/session$i" "$@" >"$work/out$i" 2>&1 &
  sessions_started+=($!)
done
status=0
for pid in "${sessions_started[@]}"; do
  wait "$pid" || status=1
done
wait "${prefixers[@]}"
exit $status
