#!/usr/bin/env python3
"""Runs Qt's moc through a cache, as ccache runs the compiler.

moc reads the whole include tree of every header it is given (some 400 files for one of ours) and
costs as much CPU as compiling the unity batches that ccache serves; a second build folder, a second
clone or the release build after the sanitized one would otherwise run it again on the same inputs.

Usage: moc_cache.py <moc> <source root> <moc arguments...>   (CMake's AUTOMOC calls it through the
launcher it writes, cmake/MocCache.cmake). The cache lives in $MOC_CACHE_DIR, else
$XDG_CACHE_HOME/starfan-moc (~/.cache/starfan-moc).

An entry is found in two steps, as ccache's direct mode does. The first key is the moc binary, the
arguments (the source root and the build folder written as placeholders) and the input file's content;
it leads to the results stored for it, each with the dependencies moc listed when it made it (its
dependency file). A result is used only when every dependency is as it was: files under the source
root or the build folder by content, system headers by size and modification time. Anything else,
a failing moc included, runs moc itself and stores nothing that could be wrong.
"""

import hashlib
import json
import os
import random
import subprocess
import sys
import tempfile

MAX_CACHE_BYTES = 256 * 1024 * 1024


def cache_dir():
    if os.environ.get("MOC_CACHE_DIR"):
        return os.environ["MOC_CACHE_DIR"]
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "starfan-moc")


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Paths:
    """Writes paths of this clone and build folder as placeholders, and back."""

    def __init__(self, source_root, build_root):
        # The longer root first: a build folder inside the source tree is the build folder.
        roots = [("@BUILD@", os.path.realpath(build_root)), ("@SOURCE@", os.path.realpath(source_root))]
        self.roots = sorted(roots, key=lambda named: len(named[1]), reverse=True)

    def portable(self, text):
        for name, root in self.roots:
            text = text.replace(root, name)
        return text

    def local(self, text):
        for name, root in self.roots:
            text = text.replace(name, root)
        return text

    def is_ours(self, portable_path):
        return portable_path.startswith("@BUILD@") or portable_path.startswith("@SOURCE@")


def dependency_state(paths, portable_path):
    """What a dependency is now: its content for our files, its size and time for the system's."""
    local = paths.local(portable_path)
    try:
        if paths.is_ours(portable_path):
            return file_digest(local)
        st = os.stat(local)
        return "%d:%d" % (st.st_size, st.st_mtime_ns)
    except OSError:
        return None


def read_dependencies(dep_file):
    """The prerequisites of a make-style dependency file (one target)."""
    with open(dep_file) as f:
        text = f.read().replace("\\\n", " ")
    _, _, prerequisites = text.partition(": ")
    return [p.replace("\\ ", " ") for p in prerequisites.split()]


def parse(args):
    output = dep_file = None
    wants_dep_file = False
    i = 0
    while i < len(args):
        if args[i] == "-o" and i + 1 < len(args):
            output = args[i + 1]
            i += 1
        elif args[i].startswith("-o") and len(args[i]) > 2:
            output = args[i][2:]
        elif args[i] == "--output-dep-file":
            wants_dep_file = True
        elif args[i] == "--dep-file-path" and i + 1 < len(args):
            dep_file = args[i + 1]
            i += 1
        i += 1
    if wants_dep_file and output and not dep_file:
        dep_file = output + ".d"
    return output, dep_file if wants_dep_file else None


def input_file(args):
    """moc's input: the one argument that names an existing file and is no option's value."""
    takes_value = {"-o", "-I", "-D", "-U", "-F", "--include", "--dep-file-path", "--dep-file-rule-name", "-M", "-b", "-f", "-p"}
    candidates = []
    i = 0
    while i < len(args):
        a = args[i]
        if a in takes_value:
            i += 2
            continue
        if not a.startswith("-") and os.path.isfile(a):
            candidates.append(a)
        i += 1
    return candidates[0] if len(candidates) == 1 else None


def write_atomically(path, data):
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    fd, temp = tempfile.mkstemp(dir=folder)
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(temp, path)


def prune(root):
    """Keeps the cache under its bound, the least recently used entries going first."""
    entries = []
    total = 0
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            try:
                st = os.stat(path)
            except OSError:
                continue
            entries.append((st.st_mtime, st.st_size, path))
            total += st.st_size
    entries.sort()
    for _, size, path in entries:
        if total <= MAX_CACHE_BYTES * 0.8:
            break
        try:
            os.remove(path)
        except OSError:
            pass
        total -= size


def main():
    moc, source_root, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    output, dep_file = parse(args)
    source = input_file(args)
    if not output or not dep_file or not source:
        return subprocess.call([moc] + args)

    # The build folder is where AUTOMOC's outputs go: the folder holding CMakeCache.txt above them.
    build_root = os.path.dirname(os.path.abspath(output))
    while build_root != "/" and not os.path.exists(os.path.join(build_root, "CMakeCache.txt")):
        build_root = os.path.dirname(build_root)
    paths = Paths(source_root, build_root)

    moc_stat = os.stat(moc)
    first = hashlib.sha256()
    for part in [moc, str(moc_stat.st_size), str(moc_stat.st_mtime_ns),
                 # moc writes the input's include as a path relative to the output's folder.
                 os.path.relpath(os.path.dirname(os.path.abspath(source)), os.path.dirname(os.path.abspath(output))),
                 file_digest(source)] + [paths.portable(a) for a in args]:
        first.update(part.encode() + b"\0")
    root = cache_dir()
    manifest_path = os.path.join(root, first.hexdigest()[:2], first.hexdigest() + ".json")

    try:
        with open(manifest_path) as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = []
    for entry in manifest:
        if all(dependency_state(paths, dep) == state for dep, state in entry["dependencies"]):
            try:
                with open(os.path.join(root, entry["result"][:2], entry["result"] + ".moc"), "rb") as f:
                    result = json.loads(f.read())
            except (OSError, ValueError):
                break
            write_atomically(output, result["output"].encode())
            write_atomically(dep_file, paths.local(result["dependencies"]).encode())
            sys.stderr.write(result["messages"])
            try:  # marks the entry as recently used, for pruning
                os.utime(manifest_path)
                os.utime(os.path.join(root, entry["result"][:2], entry["result"] + ".moc"))
            except OSError:
                pass
            return 0

    run = subprocess.run([moc] + args, stderr=subprocess.PIPE, text=True)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        return run.returncode
    try:
        with open(output) as f:
            produced = f.read()
        with open(dep_file) as f:
            dependencies = paths.portable(f.read())
        listed = [paths.portable(d) for d in read_dependencies(dep_file)]
        states = [(d, dependency_state(paths, d)) for d in listed]
        if any(state is None for _, state in states):
            return 0
        result = json.dumps({"output": produced, "dependencies": dependencies, "messages": run.stderr})
        result_key = hashlib.sha256(result.encode()).hexdigest()
        write_atomically(os.path.join(root, result_key[:2], result_key + ".moc"), result.encode())
        manifest = [e for e in manifest if e["result"] != result_key][-7:]
        manifest.append({"dependencies": states, "result": result_key})
        write_atomically(manifest_path, json.dumps(manifest).encode())
        if random.random() < 0.02:
            prune(root)
    except (OSError, ValueError):
        pass  # a result not stored only costs the next build a run of moc
    return 0


if __name__ == "__main__":
    sys.exit(main())
