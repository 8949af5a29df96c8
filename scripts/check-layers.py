#!/usr/bin/env python3
"""Fails when the program's code includes a header of a floor above its own,
or of a library target that its own target does not stand on.

    scripts/check-layers.sh ROOT BUILD [--pairs]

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

Every file of the project under a floor is read (what git tracks, what it
does not ignore though not added yet, and every file a target compiles),
whether a target lists it or not. A file no target lists belongs to the target whose sources sit nearest
around it (a program target before a test's, outside tests/ folders), or, with
none around it, only to its top-level folder's floor. A file under a tests/
folder is test-only, unless a target of the program compiles it: nothing of
the program reaches it, and a library built only from such files is no part
of the program. Two rules more hold for the engines, which the program loads as
plain C++: they reach only their own folder's files and those of the targets
they stand on (the cut-out engine builds on the effects engine's primitives),
and of what lies outside the tree only the C++ standard library, the
compiler's vector intrinsics and the memory mapping of the system. Their
interfaces (include/ in each) stand open to every floor: the program loads the
engines when it runs rather than linking them.
Inside one target its sub-folders (the second level: api/records, shell/pages)
may include each other, but the pairs of ONE_WAY go one way only: the first
of a pair stands on the second, and nothing of the second reaches the first.
With --pairs the check also lists every pair of sub-folders of one target that
include each other, with the include lines each way.
Include directories given as raw -I, -iquote, -isystem or -idirafter flags
count as the target's include directories (-iquote for quoted includes only);
a relative one starts where the compiler runs: the target's build folder
under the Makefile generators, the top build folder under the others.
A top-level folder counts once git or a target knows it; CMake's build
folders (any holding a CMakeCache.txt) are never folders of sources.
An include is read as the preprocessor reads it: behind a comment, split
across lines by a backslash, and through a symbolic link to the file the
link names.
The compiler's own record of what each object of the program included (the
build's dependency files: Ninja's log, or the .d files the Makefile
generators keep) is read too, so that what no include line shows counts:
headers forced on by -include or -imacros, precompiled headers, folders
given as --include-directory=, headers and sources generated in the build
folder. Each file an object reached is held to the floor rules of the
object's own file (or, for a generated source, of its target's folder), to
the rule that nothing of the program reaches a test's file, and, for an
engine's object, to its engine's: of what lies outside the tree only the
compiler's own folders (the C++ and C libraries, the intrinsics). A file the
build's record names that an include line above already names is told once.
docs/ARCHITECTURE.md ("Floors") says what belongs on each floor.
"""

import glob
import json
import os
import re
import shlex
import subprocess
import sys
from collections import Counter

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

# Sub-folders of one target that include each other one way only: (upper,
# lower), the upper standing on the lower.
ONE_WAY = [
    ("shell/pages", "shell/window"),
    ("shell/popups", "shell/window"),
    ("import/cloud", "import/network"),
    ("api/records", "api/users"),
]

ENGINES = {"effects-engine", "cutout-engine"}
# The engines' interfaces: the program loads the engines when it runs rather
# than linking them, so any floor above may include these.
INTERFACES = tuple(f"{engine}/include/" for engine in sorted(ENGINES))
STANDARD = set("""
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
    climits clocale cmath compare complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef
    cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected filesystem
    format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator
    latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream print queue
    random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
    assert.h ctype.h errno.h float.h inttypes.h limits.h math.h stddef.h stdint.h stdio.h stdlib.h string.h
    immintrin.h emmintrin.h sys/mman.h
""".split())

SEARCH_FLAG = re.compile(r"^(-iquote|-isystem|-idirafter|-I)(.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Comments, and the string and character literals inside which a comment's
# sign is none.
LEXEMES = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)
SOURCE_SUFFIXES = (".cpp", ".h", ".inc", ".cc", ".hpp")
LIBRARIES = ("STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY")


def include_lines(text):
    """(line number, '<' or '"', name) of each include as the preprocessor
    reads it: comments blanked out and lines a backslash continues joined."""
    def blank(match):
        found = match.group(0)
        return found if found[0] in "\"'" else re.sub(r"[^\n]", " ", found)
    code = LEXEMES.sub(blank, text) if "/" in text else text
    lines = code.split("\n")
    found = []
    number = 0
    while number < len(lines):
        start = number
        logical = lines[number]
        while logical.endswith("\\") and number + 1 < len(lines):
            number += 1
            logical = logical[:-1] + lines[number]
        number += 1
        match = INCLUDE.match(logical)
        if match:
            found.append((start + 1, match.group(1), match.group(2)))
    return found


def floor_of():
    floors = {}
    for level, line in enumerate(FLOORS):
        for folder in line.split():
            floors[folder] = level
    return floors


def unplaced_folders(root, floors, known):
    """Top-level folders holding sources that stand on no floor. A folder the
    project knows (git tracks a file in it, or a target of the build lists one
    of its files) counts; CMake's build folders (those holding a
    CMakeCache.txt, wherever they are made) and folders nobody added do not."""
    found = []
    for entry in sorted(os.listdir(root)):
        path = os.path.join(root, entry)
        if not os.path.isdir(path) or entry.startswith(".") or entry in floors or entry in OUTSIDE:
            continue
        if os.path.isfile(os.path.join(path, "CMakeCache.txt")) or entry not in known:
            continue
        for folder, dirs, names in os.walk(path):
            dirs[:] = [d for d in dirs if not os.path.isfile(os.path.join(folder, d, "CMakeCache.txt"))]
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
    generator = index.get("cmake", {}).get("generator", {}).get("name", "")
    return model["paths"]["source"], targets, generator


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
                # A symbolic link stands for the file it names.
                return os.path.realpath(path)
        return None


def project_files(root):
    """The files of the project under ROOT: those git tracks, and those not
    yet added that it does not ignore; when ROOT is no work tree of its own,
    every file below it but for CMake's build folders, all counted as tracked."""
    try:
        top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True,
                             text=True, check=True).stdout.strip()
        if os.path.realpath(top) == root:
            def listing(*options):
                names = subprocess.run(["git", "-C", root, "ls-files", "-z", *options], capture_output=True,
                                       text=True, check=True).stdout
                return {n for n in names.split("\0") if n}
            return listing("--cached"), listing("--others", "--exclude-standard")
    except (OSError, subprocess.CalledProcessError):
        pass
    found = set()
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs
                   if not d.startswith(".") and not os.path.isfile(os.path.join(folder, d, "CMakeCache.txt"))]
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    return found, set()


def include_dirs(group, cwd):
    """The folders a compile group searches, in the compiler's order: (quoted
    only, both); a relative folder of a raw flag starts where the compiler
    runs (cwd)."""
    quoted, both = [], [i["path"] for i in group.get("includes", [])]
    words = []
    for fragment in group.get("compileCommandFragments", []):
        try:
            words += shlex.split(fragment["fragment"])
        except ValueError:
            words += fragment["fragment"].split()
    at = 0
    while at < len(words):
        match = SEARCH_FLAG.match(words[at])
        at += 1
        if not match:
            continue
        flag, folder = match.groups()
        if not folder and at < len(words):
            folder, at = words[at], at + 1
        if folder:
            (quoted if flag == "-iquote" else both).append(os.path.join(cwd, folder))
    return quoted, both


def recorded_dependencies(build, generator):
    """What each object of the build included by the compiler's own record:
    {the object's source file: [every file it read]}, from Ninja's log of
    dependencies or the .d files the Makefile generators keep. Paths come
    back absolute and as the compiler spelt them."""
    records = {}

    def take(base, names):
        names = [os.path.normpath(os.path.join(base, n)) for n in names]
        if names:
            records.setdefault(names[0], set()).update(names[1:])

    if "Ninja" in generator:
        ninja = "ninja"
        try:
            with open(os.path.join(build, "CMakeCache.txt")) as f:
                found = re.search(r"^CMAKE_MAKE_PROGRAM:\w+=(.+)$", f.read(), re.M)
            ninja = found.group(1) if found else ninja
        except OSError:
            pass
        try:
            out = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
        except OSError:
            out = ""
        names = []
        for line in out.splitlines():
            if line.startswith((" ", "\t")):
                if line.strip():
                    names.append(line.strip())
            else:
                take(build, names)
                names = []
        take(build, names)
    for folder, dirs, files in os.walk(build):
        for name in files:
            if not name.endswith((".o.d", ".obj.d")):
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read().replace("\\\n", " ")
            except OSError:
                continue
            # target: source header ... (spaces in names escaped)
            for rule in text.split("\n"):
                if ":" not in rule:
                    continue
                words = [w.replace("\\ ", " ") for w in re.findall(r"(?:\\ |[^\s])+", rule.split(": ", 1)[-1])]
                # Make runs the compiler in the target's build folder; the
                # record's relative names start there.
                take(folder.split(os.sep + "CMakeFiles" + os.sep)[0], words)
    return records


def compiler_folders(build):
    """The compiler's own include folders (CMake found them), and those of
    them the C++ library keeps, where every file is the compiler's."""
    found = glob.glob(os.path.join(build, "CMakeFiles", "*", "CMakeCXXCompiler.cmake"))
    folders = []
    for path in found:
        with open(path) as f:
            listed = re.search(r'CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "([^"]*)"', f.read())
        if listed:
            folders += [os.path.realpath(d) for d in listed.group(1).split(";") if d]
    return sorted(set(folders), key=len, reverse=True)


# Of what lies directly in the C library's folders, the sub-folders that are
# the C library's or the kernel's own, which an engine may read (a library
# installed there, Qt's or OpenCV's, keeps a folder of its own).
SYSTEM_SUBFOLDERS = {"bits", "sys", "gnu", "asm", "asm-generic", "linux"}


def compiler_file(path, folders):
    for folder in folders:
        if path.startswith(folder + os.sep):
            rest = path[len(folder) + 1:].split(os.sep)
            if "/c++/" in folder + "/" or "/gcc/" in folder or len(rest) == 1 or rest[0] in SYSTEM_SUBFOLDERS:
                return True
            return False
    return False


def sub_folder(path):
    """The second-level folder a file lies in (api/records for api/records/shop/X.h), or None."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else None


def main(argv):
    pairs = "--pairs" in argv[3:]
    if len(argv) != 3 + pairs or any(a != "--pairs" for a in argv[3:]):
        print("usage: scripts/check-layers.sh ROOT BUILD [--pairs]", file=sys.stderr)
        return 2
    root, build = (os.path.realpath(a) for a in argv[1:3])
    floors = floor_of()
    status = 0
    model = read_code_model(build)
    if model is None:
        print(f"no code model in {build}: configure it with CMake first")
        return 1
    source_root, targets, generator = model
    source_root = os.path.realpath(source_root)
    if source_root != root:
        print(f"{build} was configured for {source_root}, not {root}")
        return 1
    # Every file a target compiles, wherever it lies, and every file of the
    # project, whether git tracks it yet or not.
    compiled = set()
    for target in targets.values():
        for source in target.get("sources", []):
            path = os.path.relpath(os.path.normpath(os.path.join(root, source["path"])), root)
            if not path.startswith(os.pardir):
                compiled.add(path)
    tracked, added_later = project_files(root)
    files = sorted(tracked | added_later | compiled)
    known_tops = {path.split("/", 1)[0] for path in tracked | compiled if "/" in path}
    for folder in unplaced_folders(root, floors, known_tops):
        print(f"{folder}/: a folder of sources on no floor (add it to scripts/check-layers.py)")
        status = 1
    program = next((tid for tid, t in targets.items() if t["name"] == PROGRAM), None)
    if program is None:
        print(f"the code model holds no target named {PROGRAM}")
        return 1

    def rel(path):
        return os.path.relpath(os.path.normpath(os.path.join(root, path)), root)

    def name_of(tid):
        return targets[tid]["name"]

    # The program's code: what the program links, and every library outside the
    # tests' folders (the engines, which the program loads when it runs, and
    # helpers the build itself runs).
    linked = reachable(targets, program)

    def in_tests(folder):
        return "tests" in folder.split("/")

    def test_only(path):
        return in_tests(os.path.dirname(path))

    for tid, target in targets.items():
        folder = target["paths"]["source"]
        # What the build makes itself (the meta-object compiler's files) says
        # nothing of where a target's code lies.
        sources = [s["path"] for s in target.get("sources", []) if not s.get("isGenerated")]
        if (target["type"] in LIBRARIES and not in_tests(folder) and folder.split("/")[0] not in OUTSIDE
                and not (sources and all(in_tests(os.path.dirname(s)) for s in sources))):
            linked |= reachable(targets, tid)
    # Which target lists each file (a program library first), and how many of
    # each target's sources every folder holds, at any depth.
    listed, group_of, around = {}, {}, {}
    for tid in sorted(targets, key=lambda t: (t not in linked, name_of(t))):
        for source in targets[tid].get("sources", []):
            path = rel(source["path"])
            if path not in listed:
                listed[path] = tid
                group_of[path] = source.get("compileGroupIndex")
            folder = os.path.dirname(path)
            while folder and not folder.startswith(os.pardir):
                around.setdefault(folder, Counter())[tid] += 1
                folder = os.path.dirname(folder)

    owners = {}

    def owner_of(path):
        """The target a file belongs to; None when no target's sources sit around it."""
        if path in listed:
            return listed[path]
        if path not in owners:
            test = test_only(path)
            folder, found = os.path.dirname(path), None
            while folder and found is None:
                counts = around.get(folder)
                if counts:
                    found = max(sorted(counts, key=name_of),
                                key=lambda t: ((t in linked) != test, counts[t]))
                folder = os.path.dirname(folder)
            owners[path] = found
        return owners[path]

    searched = {}

    def dirs_of(tid, group):
        key = (tid, group)
        if key not in searched:
            groups = targets[tid].get("compileGroups", []) if tid is not None else []
            if group is None or group >= len(groups):
                group = next((i for i, g in enumerate(groups) if g.get("language") == "CXX"), 0 if groups else None)
            # Makefiles run the compiler in the target's own build folder,
            # the other generators in the top one.
            cwd = build
            if tid is not None and "Makefiles" in generator:
                cwd = os.path.join(build, targets[tid]["paths"].get("build", "."))
            searched[key] = include_dirs(groups[group], cwd) if group is not None else ([], [root])
        return searched[key]

    resolver = Resolver()
    told = set()
    checked = 0
    between = Counter()
    for path in files:
        top = path.split("/", 1)[0]
        if not path.endswith(SOURCE_SUFFIXES) or top in OUTSIDE or top not in floors:
            continue
        # A file under a tests/ folder is a test's, unless the program's own
        # target compiles it.
        if test_only(path) and listed.get(path) not in linked:
            continue
        tid = owner_of(path)
        if tid is not None and tid not in linked:
            continue
        below = reachable(targets, tid) if tid is not None else set()
        quote_dirs, dirs = dirs_of(tid, group_of.get(path) if listed.get(path) == tid else None)
        here = os.path.dirname(os.path.join(root, path))
        checked += 1
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                includes = include_lines(f.read())
        except OSError:
            continue
        for number, sign, name in includes:
            quoted = sign == '"'
            spelled = f'"{name}"' if quoted else f"<{name}>"
            found = resolver.resolve(name, quoted, here, (quote_dirs if quoted else []) + dirs)
            reached = os.path.relpath(found, root) if found is not None else None
            if reached is None or reached.startswith(os.pardir):
                if top in ENGINES and name not in STANDARD:
                    print(f"{path}:{number}: includes {spelled}: an engine includes only the C++ standard "
                          f"library and its own headers")
                    status = 1
                continue
            reached_top = reached.split("/", 1)[0]
            if reached_top in floors and floors[reached_top] > floors[top]:
                print(f"{path}:{number}: includes {spelled} ({reached}): {reached_top}/ stands above {top}/")
                status = 1
                told.add(reached)
                continue
            if test_only(reached):
                print(f"{path}:{number}: includes {spelled} ({reached}), a test's header, "
                      f"which the program never reaches")
                status = 1
                told.add(reached)
                continue
            reached_owner = owner_of(reached)
            if top in ENGINES and reached_top != top and reached_owner not in below:
                print(f"{path}:{number}: includes {spelled} ({reached}): an engine includes only the C++ "
                      f"standard library and its own headers")
                status = 1
                told.add(reached)
                continue
            if reached_owner is None or tid is None or reached.startswith(INTERFACES):
                continue
            here_sub, there_sub = sub_folder(path), sub_folder(reached)
            if reached_owner == tid and here_sub and there_sub and here_sub != there_sub:
                between[(here_sub, there_sub)] += 1
                if (there_sub, here_sub) in ONE_WAY:
                    print(f"{path}:{number}: includes {spelled} ({reached}): {there_sub}/ stands on "
                          f"{here_sub}/, not the other way")
                    status = 1
                    continue
            if reached_owner not in linked:
                print(f"{path}:{number}: includes {spelled} ({reached}), "
                      f"which belongs to {name_of(reached_owner)}, not to the program")
                status = 1
                told.add(reached)
            elif reached_owner not in below:
                print(f"{path}:{number}: includes {spelled} ({reached}) of "
                      f"{name_of(reached_owner)}, which {name_of(tid)} does not stand on")
                status = 1
                told.add(reached)

    # What each object of the program really read, by the compiler's record.
    build_real = os.path.realpath(build)
    system = compiler_folders(build)

    def generated(path):
        return path.startswith(build_real + os.sep) or any(
            os.path.isfile(os.path.join(root, *path[len(root) + 1:].split(os.sep)[:k], "CMakeCache.txt"))
            for k in (1, 2))

    for source, reads in sorted(recorded_dependencies(build, generator).items()):
        spelt = os.path.relpath(source, root)
        real = os.path.realpath(source)
        tid = listed.get(spelt) or listed.get(os.path.relpath(real, root))
        if tid is None or tid not in linked:
            continue
        if real.startswith(root + os.sep) and not generated(real):
            src_rel = os.path.relpath(real, root)
            if test_only(src_rel) and listed.get(src_rel) not in linked:
                continue
        else:
            src_rel = spelt
        top = src_rel.split("/", 1)[0]
        if top not in floors:
            top = targets[tid]["paths"]["source"].split("/", 1)[0]
        if top not in floors:
            continue
        below = reachable(targets, tid)
        quote_dirs, dirs = dirs_of(tid, group_of.get(src_rel) if listed.get(src_rel) == tid else None)
        todo = [n[:-4] if n.endswith(".gch") else n for n in sorted(reads)]
        seen, outside = set(), []
        while todo:
            name = todo.pop(0)
            reached_real = os.path.realpath(name)
            if reached_real in seen or not os.path.isfile(reached_real):
                continue
            seen.add(reached_real)
            if not reached_real.startswith(root + os.sep):
                if top in ENGINES and not compiler_file(reached_real, system):
                    outside.append(reached_real)
                continue
            if generated(reached_real):
                # A header the build made (a precompiled header's list, a
                # generated one): what it includes counts as read too.
                with open(reached_real, encoding="utf-8", errors="replace") as f:
                    for _, sign, included in include_lines(f.read()):
                        found = included if os.path.isabs(included) else resolver.resolve(
                            included, sign == '"', os.path.dirname(reached_real),
                            (quote_dirs if sign == '"' else []) + dirs)
                        if found:
                            todo.append(found)
                continue
            reached = os.path.relpath(reached_real, root)
            if reached in told or reached == src_rel:
                continue
            reached_top = reached.split("/", 1)[0]
            record = f"{src_rel}: read {reached} (the build's record of what it included)"
            if reached_top in floors and floors[reached_top] > floors[top]:
                print(f"{record}: {reached_top}/ stands above {top}/")
            elif test_only(reached):
                print(f"{record}, a test's file, which the program never reaches")
            elif top in ENGINES and reached_top != top and owner_of(reached) not in below \
                    and not reached.startswith(INTERFACES):
                print(f"{record}: an engine includes only the C++ standard library and its own headers")
            else:
                continue
            told.add(reached)
            status = 1
        if outside:
            more = f" (and {len(outside) - 1} more of outside the tree)" if len(outside) > 1 else ""
            print(f"{src_rel}: read {outside[0]} (the build's record of what it included){more}: an engine "
                  f"includes only the C++ standard library and its own headers")
            status = 1

    if pairs:
        for (a, b), count in sorted(between.items(), key=lambda item: (-item[1] - between[item[0][::-1]], item[0])):
            if a < b and (b, a) in between:
                print(f"two-way: {a} -> {b} {count}, {b} -> {a} {between[(b, a)]}")
    if checked == 0:
        print(f"no source file of the program found under {root}")
        return 1
    if status:
        print("the includes above point up the layering")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
