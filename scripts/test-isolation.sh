#!/usr/bin/env bash
# Runs every test executable of a build folder in orders other than its own, to find a test that
# depends on what an earlier one left in the process (a singleton, a cache, the app's folders, a
# count): five runs each under --gtest_shuffle with a seed of its own, and one under --gtest_repeat=2.
# Each run gets the environment, working folder and time limit ctest gives the executable, and a
# folder of its own for screenshots, kept when it failed. Prints a line per failed run (executable,
# how it ran, its log) and exits non-zero when any failed.
# Usage: scripts/test-isolation.sh [build folder] [executable name...]
#   BUILD_DIR (build/) when no folder is given; JOBS runs at once (2); SEEDS the shuffle seeds
#   (five random ones by default, printed, so a failure can be replayed with the same seed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-${BUILD_DIR:-$root/build}}" && pwd)"
shift $(($# > 0 ? 1 : 0))
jobs="${JOBS:-2}"
seeds="${SEEDS:-$(for _ in 1 2 3 4 5; do echo $((RANDOM % 99999 + 1)); done | tr '\n' ' ')}"
logs="$build/test-isolation-logs"
rm -rf "$logs"
mkdir -p "$logs"
echo "seeds: $seeds"

cd "$build"
ctest --show-only=json-v1 > "$logs/tests.json"
exec python3 - "$build" "$logs" "$jobs" "$seeds" "$@" <<'PYTHON'
import concurrent.futures, json, os, shutil, subprocess, sys

build, logs, jobs, seeds, wanted = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split(), sys.argv[5:]

def environment_of(properties):
    env = dict(os.environ)
    for entry in properties.get("ENVIRONMENT", []):
        name, _, value = entry.partition("=")
        env[name] = value
    # ctest's ENVIRONMENT_MODIFICATION, the operations this project uses or may.
    for entry in properties.get("ENVIRONMENT_MODIFICATION", []):
        name, _, rest = entry.partition("=")
        operation, _, value = rest.partition(":")
        if operation == "reset":
            env.pop(name, None)
            if name in os.environ: env[name] = os.environ[name]
        elif operation == "set": env[name] = value
        elif operation == "unset": env.pop(name, None)
        elif operation == "string_append": env[name] = env.get(name, "") + value
        elif operation == "string_prepend": env[name] = value + env.get(name, "")
        elif operation in ("path_list_append", "cmake_list_append"):
            separator = ":" if operation.startswith("path") else ";"
            env[name] = env[name] + separator + value if env.get(name) else value
        elif operation in ("path_list_prepend", "cmake_list_prepend"):
            separator = ":" if operation.startswith("path") else ";"
            env[name] = value + separator + env[name] if env.get(name) else value
        else: sys.exit(f"{name}: ctest's environment operation {operation} is not known here")
    return env

# The GoogleTest executables: the tests whose command ends in <build>/tests/test_<folder>.
executables = []
for test in json.load(open(os.path.join(logs, "tests.json")))["tests"]:
    program = test["command"][-1]
    if os.path.dirname(program) != os.path.join(build, "tests") or not os.path.basename(program).startswith("test_"):
        continue
    if wanted and test["name"] not in wanted:
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    executables.append((test["name"], program, properties))
if not executables:
    sys.exit("no test executable found: build the tests first")

runs = [(e, ["--gtest_shuffle", f"--gtest_random_seed={seed}"], f"shuffle-{seed}") for e in executables for seed in seeds]
runs += [(e, ["--gtest_repeat=2"], "repeat-2") for e in executables]

def run(entry):
    (name, program, properties), arguments, label = entry
    log = os.path.join(logs, f"{name}.{label}.log")
    env = environment_of(properties)
    # Runs of one executable may go at once: each writes its screenshots (and reads them back) apart.
    artifacts = os.path.join(logs, "artifacts", f"{name}.{label}")
    env["TEST_ARTIFACTS_DIR"] = artifacts
    with open(log, "wb") as out:
        try:
            code = subprocess.run([program] + arguments, cwd=properties.get("WORKING_DIRECTORY", build),
                                  env=env, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=float(properties.get("TIMEOUT", 1500))).returncode
        except subprocess.TimeoutExpired:
            code = "timed out"
    if code == 0:
        shutil.rmtree(artifacts, ignore_errors=True)  # kept only where they may tell what failed
    return name, " ".join(arguments), code, log

failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for done in concurrent.futures.as_completed([pool.submit(run, entry) for entry in runs]):
        name, arguments, code, log = done.result()
        if code == 0:
            print(f"passed  {name} {arguments}", flush=True)
        else:
            failed += 1
            print(f"FAILED  {name} {arguments} ({code}): {log}", flush=True)
print(f"{len(runs) - failed} of {len(runs)} runs passed ({len(executables)} executables)")
sys.exit(1 if failed else 0)
PYTHON
