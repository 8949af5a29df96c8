#!/usr/bin/env python3
"""Fails when the program's code includes a header of a floor above its own,
or of a library target that its own target does not stand on.

    scripts/check-layers.sh ROOT BUILD

Includes are resolved the way the compiler resolves them, from the code model
CMake writes into BUILD (the top CMakeLists.txt asks for it): a quoted include
is looked for beside the including file and then along the include
directories of the file's target, an angle include along those directories
only; the path is normalised and the check looks at the file it reaches,
however the include spells it (with steps up to a parent folder or to the
same one, or a bare name found through an include directory).

Two rules hold for every file of the program: of the libraries it links
(tools/ folders that build such libraries included), of the engines it loads,
and of every other library outside the tests' folders:
  - floors: the top-level folders below stand on floors, from the bottom up
    (folders on one line may include each other); a file may reach files of
    its own floor and of the floors beneath it;
  - targets: a file may reach files of its own target and of the targets that
    target depends on, so that a folder built as a target of its own (shop/ui
    beside shop/catalogue) keeps its place inside its floor.
Tests, benchmarks and the programs of tools/ folders are not part of the
program and may reach anywhere. A top-level folder that holds sources and
stands on no floor fails too, so that a new subsystem gets its place.
docs/ARCHITECTURE.md ("Floors") says what belongs on each floor.
"""

import glob
import json
import os
import re
import sys

FLOORS = [
    "effects-engine cutout-engine platform",
    "core",
    "texts",
    "lumetra",
    "foundation",
    "api",
    "resources",
    "shell",
    "controls",
    "navigation",
    "shop",
    "effects-core",
    "import",
    "editor",
    "composition",
    "effects",
    "retouch",
    "export",
    "camera",
    "settingsarea",
    "social",
    "home",
    "app",
]
# Not part of the program: read by nobody's includes and free to reach anywhere.
OUTSIDE = {"tests", "bench", "docs", "scripts", "assets", "cmake"}
# The program itself; every library it links, directly or not, is checked.
PROGRAM = "quorbel"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".cpp", ".h", ".inc", ".cc", ".hpp")
LIBRARIES = ("STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY")


def floor_of():
    floors = {}
    for level, line in enumerate(FLOORS):
        for folder in line.split():
            floors[folder] = level
    return floors


def unplaced_folders(root, floors):
    found = []
    for entry in sorted(os.listdir(root)):
        path = os.path.join(root, entry)
        if not os.path.isdir(path) or entry.startswith(".") or entry in floors or entry in OUTSIDE:
            continue
        if entry.startswith("build"):
            continue
        for _, _, names in os.walk(path):
            if any(name.endswith((".cpp", ".h")) for name in names):
                found.append(entry)
                break
    return found


def read_code_model(build):
    replies = sorted(glob.glob(os.path.join(build, ".cmake", "api", "v1", "reply", "index-*.json")))
    if not replies:
        return None
    reply_dir = os.path.dirname(replies[-1])
    with open(replies[-1]) as f:
        index = json.load(f)
    model_file = next((o["jsonFile"] for o in index["objects"] if o["kind"] == "codemodel"), None)
    if model_file is None:
        return None
    with open(os.path.join(reply_dir, model_file)) as f:
        model = json.load(f)
    config = model["configurations"][0]
    targets = {}
    for entry in config["targets"]:
        with open(os.path.join(reply_dir, entry["jsonFile"])) as f:
            targets[entry["id"]] = json.load(f)
    return model["paths"]["source"], targets


def reachable(targets, start):
    """The target and every target it depends on (the code model's list is
    already transitive; walking it again costs nothing and needs no trust)."""
    seen, todo = set(), [start]
    while todo:
        tid = todo.pop()
        if tid in seen:
            continue
        seen.add(tid)
        todo.extend(d["id"] for d in targets[tid].get("dependencies", []))
    return seen


class Resolver:
    def __init__(self):
        self.cache = {}

    def exists(self, path):
        hit = self.cache.get(path)
        if hit is None:
            hit = self.cache[path] = os.path.isfile(path)
        return hit

    def resolve(self, name, quoted, here, dirs):
        candidates = ([here] if quoted else []) + dirs
        for folder in candidates:
            path = os.path.normpath(os.path.join(folder, name))
            if self.exists(path):
                return path
        return None


def main(argv):
    if len(argv) != 3:
        print("usage: scripts/check-layers.sh ROOT BUILD", file=sys.stderr)
        return 2
    root, build = (os.path.realpath(a) for a in argv[1:])
    floors = floor_of()
    status = 0
    for folder in unplaced_folders(root, floors):
        print(f"{folder}/: a folder of sources on no floor (add it to scripts/check-layers.py)")
        status = 1

    model = read_code_model(build)
    if model is None:
        print(f"no code model in {build}: configure it with CMake first")
        return 1
    source_root, targets = model
    source_root = os.path.realpath(source_root)
    if source_root != root:
        print(f"{build} was configured for {source_root}, not {root}")
        return 1
    program = next((tid for tid, t in targets.items() if t["name"] == PROGRAM), None)
    if program is None:
        print(f"the code model holds no target named {PROGRAM}")
        return 1

    def rel(path):
        return os.path.relpath(os.path.normpath(os.path.join(root, path)), root)

    # The program's code: what the program links, and every library outside the
    # tests' folders (the engines, which the program loads when it runs, and
    # helpers the build itself runs).
    linked = reachable(targets, program)
    for tid, target in targets.items():
        folder = target["paths"]["source"].split("/")
        if target["type"] in LIBRARIES and "tests" not in folder and folder[0] not in OUTSIDE:
            linked |= reachable(targets, tid)
    # Which target owns each file; a file a program library lists belongs to it.
    owner = {}
    for tid in sorted(targets, key=lambda t: t not in linked):
        for source in targets[tid].get("sources", []):
            owner.setdefault(rel(source["path"]), tid)

    resolver = Resolver()
    checked = 0
    for tid in sorted(linked, key=lambda t: targets[t]["name"]):
        target = targets[tid]
        if target["type"] not in LIBRARIES and target["type"] != "EXECUTABLE":
            continue
        below = reachable(targets, tid)
        groups = target.get("compileGroups", [])
        default_dirs = [i["path"] for i in groups[0].get("includes", [])] if groups else []
        for source in target.get("sources", []):
            path = rel(source["path"])
            if not path.endswith(SOURCE_SUFFIXES) or path.startswith(os.pardir):
                continue
            top = path.split("/", 1)[0]
            if top in OUTSIDE or top not in floors or owner.get(path) != tid:
                continue
            group = source.get("compileGroupIndex")
            dirs = [i["path"] for i in groups[group].get("includes", [])] if group is not None else default_dirs
            here = os.path.dirname(os.path.join(root, path))
            checked += 1
            try:
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    lines = f.read().splitlines()
            except OSError:
                continue
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2)
                found = resolver.resolve(name, quoted, here, dirs)
                if found is None:
                    continue
                reached = os.path.relpath(found, root)
                if reached.startswith(os.pardir):
                    continue
                spelled = f'"{name}"' if quoted else f"<{name}>"
                reached_top = reached.split("/", 1)[0]
                if reached_top in floors and floors[reached_top] > floors[top]:
                    print(f"{path}:{number}: includes {spelled} ({reached}): {reached_top}/ stands above {top}/")
                    status = 1
                    continue
                reached_owner = owner.get(reached)
                if reached_owner is None:
                    continue
                if reached_owner not in linked:
                    print(f"{path}:{number}: includes {spelled} ({reached}), "
                          f"which belongs to {targets[reached_owner]['name']}, not to the program")
                    status = 1
                elif reached_owner not in below:
                    print(f"{path}:{number}: includes {spelled} ({reached}) of "
                          f"{targets[reached_owner]['name']}, which {target['name']} does not stand on")
                    status = 1

    if checked == 0:
        print(f"no source file of the program found under {root}")
        return 1
    if status:
        print("the includes above point up the layering")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
