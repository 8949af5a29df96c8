#!/usr/bin/env python3
"""Fails when a file of the project names a path outside the repository,
which another machine or checkout does not have. Read is every text file git
lists: the CMake files and presets, the scripts at the top, under scripts/,
.ci/, bench/ and each folder's tests/, the scenarios and their data, the
documents; of C++ files, those under tests/, scripts/, bench/, .ci/ and
docs/. (The paths in the program's C++ and its unit tests are data the code
takes apart, a route or a name to refuse; what a unit test touches is kept
to its own folder by the tests' guard of QUORBEL_HOME.)

Flagged:
  - an absolute path but one into the system's own folders: usr (not
    usr/local), bin, sbin, lib*, etc, dev, proc and sys at the root. A path
    into any other folder at the root of a file system (home, opt, var, srv,
    mnt, root, work ..., and every folder at the root of the machine the
    check runs on) is someone's; a name that is no such folder (a service's
    route, or a D-Bus object's path) is not a file's path;
  - a fixed name in the system's temporary folder (the folder itself, as the
    default of TMPDIR, and a mktemp template with its XXXXXX are fine: they
    name no file before it is made);
  - the home folder: the HOME variable in a shell (with or without braces),
    in CMake (its ENV), in make (in parentheses) or in Python's environment, a
    path that starts with a tilde, Python's expanduser and Path's home;
  - the user's XDG folders under it (the XDG_..._HOME variables and the
    user's XDG_..._DIR folders);
  - a relative path that climbs out of the repository: two dots at the start
    of a path (the scripts and scenarios run from the project folder), two
    dots after a variable (the project's, a work folder's), after the working
    folder (pwd's output) or a name in a formatted string, the working
    folder's parent (Path's cwd and its parent), Python's pardir joined onto
    a path, and more steps up from the file's own folder (from dirname of $0,
    or of __file__ by pardir, dirname or parent) than the file is deep.
A path counts wherever it starts: after a redirection's sign, a pattern's
star, an option's letter glued to it, as a shell variable's default (after
:- or :=), in a file URL, or joined onto the root folder by os.path.join or
Path (the root given as "/", os.sep or os.path.sep, the folders as further
arguments or divided on).

  scripts/check-outside-paths.sh [ROOT]

Prints FILE:LINE: PATH for each, and exits 1 when there is any.
"""
import os
import re
import subprocess
import sys

# The system's own folders: what the distribution installs and the kernel shows.
SYSTEM = {"usr", "bin", "sbin", "lib", "lib32", "lib64", "libx32", "etc", "dev", "proc", "sys"}
# Folders at the root of a file system that hold someone's files, whether or
# not this machine has them.
OUTSIDE = {"home", "root", "opt", "var", "srv", "mnt", "media", "boot", "run", "work", "shared", "scratch",
           "data", "Users", "Volumes", "nix", "snap", "net", "afs", "export", "cdrom", "lost+found", "private"}

# What may stand before a path: the line's start, a space, a quote, = ( : , ;
# a backtick, an opening bracket or brace, < or > (a redirection), * (a
# pattern's), or an option's letter glued to it.
BEFORE = r"(?:(?<=^)|(?<=[\s\"'=(:,;`\[{<>*])|(?<=\s-[A-Za-z])|(?<=:-))"
END = r"[^\s\"'`)\]}>,;]*"
ABSOLUTE = re.compile(BEFORE + r"/(?P<first>[A-Za-z0-9_.+~$-][^/\s\"'`)\]}>,;=]*)(?P<rest>" + END + ")")
# The user's own folders: the home and the XDG base folders under it.
USER_FOLDERS = r"(?:HOME|XDG_(?:CONFIG|DATA|CACHE|STATE)_HOME|XDG_(?:DESKTOP|DOCUMENTS|DOWNLOAD|PICTURES)_DIR)"
HOME = re.compile(r"[$](?:\{|ENV\{)?" + USER_FOLDERS + r"\b|[$]\(" + USER_FOLDERS + r"\)|" + BEFORE + r"~(?:[A-Za-z_][A-Za-z0-9_.-]*)?/"
                  r"|expanduser\(|Path[.]home\(|environ(?:[.]get\(|\[)\s*[\"']" + USER_FOLDERS + r"[\"']"
                  r"|getenv\(\s*[\"']" + USER_FOLDERS + r"[\"']")
UP = r"/\.\.(?:/|(?=[\s\"'`)\]}]|$))"
# Two dots at a path's start; after a variable, plain or in braces, after
# the working folder (pwd's output) or a name put into a formatted string.
# Steps up from the file's own folder are counted apart
# (DIRNAME_CLIMB), and taken out of the line before this is looked for.
CLIMB = re.compile(BEFORE + r"\.\.(?:/|(?=[\s\"'`)\]]|$))|\$\{?[A-Za-z_][A-Za-z_0-9]*\}?" + UP
                   + r"|(?:\$\(\s*pwd\s*\)|`pwd`)" + UP + r"|(?<![$])\{[A-Za-z_][A-Za-z_0-9.]*(?:\(\))?\}" + UP)
# The working folder's parent: scripts and walks run from the project folder.
CWD_CLIMB = re.compile(r"(?:Path[.]cwd\(\)|Path\(\s*[\"'][.][\"']\s*\)[.]resolve\(\)|Path[.]cwd\(\)[.]resolve\(\))"
                       r"[.]parents?\b|dirname\(\s*os[.]getcwd\(\)\s*\)|os[.]getcwd\(\)\s*,\s*os[.]pardir")
# A path in a file URL, and one joined onto the root folder (os.path.join
# of os.sep or a slash with a folder's name, Path of the same divided by one).
FILE_URL = re.compile(r"file://(?P<path>/" + r"[^\s\"'`)\]}>,;]*)")
ROOT_FOLDER = r"(?:os[.](?:path[.])?sep|[\"']/[\"'])"
JOINED_FROM_ROOT = re.compile(r"(?:os[.]path[.]join\(\s*" + ROOT_FOLDER + r"\s*,\s*"
                              r"|(?:Pure)?(?:Posix)?Path\(\s*" + ROOT_FOLDER + r"\s*(?:,\s*|\)\s*/\s*))"
                              r"[\"'](?P<first>[^\"'/]+)[\"']")
DIRNAME_CLIMB = re.compile(r"\$\(dirname \"?\$(?:0|\{BASH_SOURCE\[0\]\})\"?\)((?:/\.\.)+)")
PARDIR = re.compile(r"os[.]pardir")
# Compared with, or a path tested for starting with it, pardir climbs nowhere.
PARDIR_TEST = re.compile(r"(?:startswith\(|==\s*|!=\s*)os[.]pardir|os[.]pardir\s*(?:==|!=)")


def listed(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                             check=True, capture_output=True).stdout.decode("utf-8", "replace")
        files = [name for name in out.split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, _, names in os.walk(root):
            files += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(set(files))


def machine_roots():
    try:
        return {name for name in os.listdir("/") if os.path.isdir(os.path.join("/", name))}
    except OSError:
        return set()


def outside_absolute(match, roots):
    return outside_path(match.group("first"), match.group("rest"), roots)


def outside_path(first, rest, roots):
    path = "/" + first + rest
    if first == "tmp":
        # /tmp itself, or a template mktemp fills in.
        return None if not rest.strip("/") or "XXX" in rest else path
    if first == "usr":
        return path if rest.startswith("/local") else None
    if first in SYSTEM:
        return None
    return path if first in OUTSIDE or first in roots else None


def file_climbs(text, depth):
    """The climb out of the repository that starts at the file's own folder,
    or None when it stays inside."""
    for found in DIRNAME_CLIMB.finditer(text):
        if found.group(1).count("/.") > depth:
            return found.group(0)
    if "__file__" in text:
        ups = 0
        dirnames = text.count("dirname(")
        if dirnames:
            ups += dirnames - 1
        parents = text.count(".parent") - text.count(".parents")
        if parents:
            ups += parents - 1
        for index in re.findall(r"\.parents\[(\d+)\]", text):
            ups += int(index)
        if not PARDIR_TEST.search(text):
            ups += len(PARDIR.findall(text))
        if ups > depth:
            return text.strip()
    elif PARDIR.search(text) and not PARDIR_TEST.search(text):
        return PARDIR.search(text).group(0)
    return None


CODE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".c", ".inc", ".hxx")
# The folders of the tools around the program, whose C++ is read as their scripts are.
TOOL_FOLDERS = ("tests", "scripts", "bench", ".ci", "docs")


def check_line(text, depth, roots):
    for match in ABSOLUTE.finditer(text):
        path = outside_absolute(match, roots)
        if path:
            return path
    for match in FILE_URL.finditer(text):
        first, _, rest = match.group("path")[1:].partition("/")
        path = outside_path(first, "/" + rest if rest else "", roots)
        if path:
            return match.group(0)
    for match in JOINED_FROM_ROOT.finditer(text):
        if outside_path(match.group("first"), "/x", roots):
            return match.group(0)
    found = CWD_CLIMB.search(text)
    if found:
        return found.group(0)
    for pattern in (HOME, CLIMB):
        found = pattern.search(DIRNAME_CLIMB.sub("", text) if pattern is CLIMB else text)
        if found:
            return found.group(0) + re.match(END, found.string[found.end():]).group(0)
    return file_climbs(text, depth)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    roots = machine_roots() - SYSTEM - {"tmp"}
    found = False
    for name in listed(root):
        path = os.path.join(root, name)
        try:
            with open(path, "rb") as stream:
                data = stream.read()
        except OSError:
            continue
        # Pictures and other binary files name no paths.
        if b"\0" in data:
            continue
        depth = name.count("/")
        content = data.decode("utf-8", "replace")
        # In C++ only the strings name files, and a climb there is a path
        # the code takes apart (a package's entry, a route), not one it goes to.
        if name.endswith(CODE_SUFFIXES) and name.split("/")[0] not in TOOL_FOLDERS:
            continue
        for number, text in enumerate(content.splitlines(), 1):
            hit = check_line(text, depth, roots)
            if hit:
                print(f"{name}:{number}: {hit}")
                found = True
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
