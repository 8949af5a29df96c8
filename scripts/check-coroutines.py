#!/usr/bin/env python3
"""Fails where a coroutine makes a task in a place GCC 12 gets wrong.

GCC 12 lays out wrongly the frame of a coroutine that holds a temporary task
in these places, and the program crashes (a task destroyed that was never
made, or the coroutine resumed into garbage):

  - a temporary awaited inside the condition of an if or a switch
    (`if (!co_await Open(name))`): any co_await whose operand is not a plain
    name;
  - a task made inside a conditional expression, awaited or not
    (`co_await (liked ? UnLike() : Like())`, and
    `auto t = liked ? UnLike() : Like();` too);
  - a task made inside a braced list (`{Load(a), Load(b)}`);
  - a task made inside the argument list of another call
    (`Run(Load(a))`, `Show(co_await Load(a))`, `slot.emplace(Load(a))`).

In each case the task is named first, by a statement of its own
(`auto loading = Load(a);`, in each branch of an if/else where there is a
choice), and then awaited or passed on.

The check reads the code as the compiler does: libclang parses each
translation unit with the flags the build's compile_commands.json gives it,
and a call makes a task when the type the compiler gives it is a
QCoro::Task, however that is spelt: a function declared through an alias, a
lambda whose return type is deduced, a std::function, QCoro's own makers. A
call that only hands on a task it is given (std::move, a reference returned)
makes none. A coroutine is a function or a lambda whose body the compiler
made one (a co_await, co_return or co_yield of its own); outside one a
temporary task is an ordinary object. Templates are read as written, not as
instantiated: a call whose type depends on a template's parameters is not
known to make a task.

  scripts/check-coroutines.py ROOT BUILD [FILE...]

Reads the translation units of BUILD that lie under ROOT and hold a
coroutine, and for each header of ROOT that holds one a unit that includes
it (with FILEs, those files alone, as ROOT names them); prints
FILE:LINE: WHAT: TEXT for each place found, and exits 1 when there is any,
or when a unit cannot be read.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

try:
    import clang.cindex as cindex
except ImportError:
    # The distribution's binding (python3-clang) lies beside its own Python,
    # which need not be the one running this.
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import clang.cindex as cindex
    except ImportError:
        cindex = None

KIND = cindex.CursorKind if cindex else None
COROUTINE_WORD = re.compile(r"\bco_(?:await|return|yield)\b")
TASK = re.compile(r"^(?:const )?QCoro::Task(?:<.*>)?$")
# Flags of GCC that clang does not know and would refuse.
GCC_ONLY = {"-fcoroutines", "-fno-semantic-interposition", "-fconcepts-diagnostics-depth"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def tracked(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                             check=True, capture_output=True).stdout.decode()
        return [name for name in out.split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not os.path.isfile(os.path.join(folder, d, "CMakeCache.txt"))]
            names += [os.path.relpath(os.path.join(folder, f), root) for f in files]
        return names


def blank(text):
    """The text with comments and string and character literals blanked out,
    so that a word in them counts for nothing (offsets kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in "\"'":
            raw = re.match(r'R"([^()\\\s]{0,16})\(', text[i - 1:i + 20]) if text[i] == '"' and i else None
            if raw:
                end = text.find(")" + raw.group(1) + '"', i)
                j = n if end < 0 else end + len(raw.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != text[i] and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def flags_of(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word == "-c" or word in GCC_ONLY or os.path.normpath(os.path.join(entry["directory"], word)) == \
                os.path.normpath(os.path.join(entry["directory"], entry["file"])):
            continue
        else:
            out.append(word)
    return out


class Reader:
    """One translation unit's findings."""

    def __init__(self, root, texts):
        self.root = root
        self.texts = texts
        self.found = []
        self.coroutines = []

    def text(self, name):
        """A file's bytes and its code blanked, one character a byte, since
        libclang counts offsets in bytes."""
        if name not in self.texts:
            try:
                with open(name, "rb") as f:
                    raw = f.read()
            except OSError:
                raw = b""
            self.texts[name] = (raw, blank(raw.decode("latin-1")))
        return self.texts[name]

    def ours(self, cursor):
        f = cursor.extent.start.file
        if f is None or not f.name.startswith(self.root + os.sep):
            return False
        return not f.name[len(self.root) + 1:].startswith("build")

    def starts_with(self, cursor, word):
        start = cursor.extent.start
        if start.file is None:
            return False
        code = self.text(start.file.name)[1]
        return code.startswith(word, start.offset) and not code[start.offset + len(word):][:1].isalnum()

    def report(self, cursor, what, shown=None):
        start = (shown or cursor).extent.start
        if self.is_coroutine_await(cursor):
            cursor = self.written_operand(cursor) or cursor
        end = cursor.extent.end
        raw = self.text(start.file.name)[0]
        stop = end.offset if end.file and end.file.name == start.file.name else start.offset + 60
        snippet = " ".join(raw[start.offset:min(stop, start.offset + 80)].decode("utf-8", "replace").split())
        rel = os.path.relpath(start.file.name, self.root)
        self.found.append((rel, start.line, start.column, what, snippet))

    def condition_span(self, statement):
        """The offsets of an if's or a switch's parenthesised condition."""
        start = statement.extent.start
        code = self.text(start.file.name)[1]
        open_ = code.find("(", start.offset)
        depth = 0
        for at in range(open_, statement.extent.end.offset):
            if code[at] == "(":
                depth += 1
            elif code[at] == ")":
                depth -= 1
                if depth == 0:
                    return open_, at
        return open_, open_

    def makes_task(self, cursor):
        if cursor.kind != KIND.CALL_EXPR:
            return False
        called = cursor.referenced
        if called is not None and called.kind in (KIND.CONSTRUCTOR, KIND.CONVERSION_FUNCTION):
            return False
        if called is not None and called.kind in (KIND.FUNCTION_DECL, KIND.CXX_METHOD, KIND.FUNCTION_TEMPLATE):
            # What the called function is declared to give back: a reference
            # or a copy of a task the caller holds makes none.
            return bool(TASK.match(called.result_type.get_canonical().spelling))
        return bool(TASK.match(cursor.type.get_canonical().spelling))

    def is_coroutine_await(self, cursor):
        """A co_await or co_yield expression itself, not a wrapper that starts
        where it starts: it holds its operand and the awaiter's calls, or
        (in a template) its operand alone, which starts after the keyword."""
        if cursor.kind != KIND.UNEXPOSED_EXPR or not (self.starts_with(cursor, "co_await")
                                                       or self.starts_with(cursor, "co_yield")):
            return False
        children = list(cursor.get_children())
        return len(children) > 1 or (len(children) == 1 and
                                     children[0].extent.start.offset != cursor.extent.start.offset)

    def written(self, cursor):
        """The children the programmer wrote: a co_await's operand alone (not
        the awaiter's calls made of it), a co_return's value alone."""
        if self.is_coroutine_await(cursor):
            operand = self.written_operand(cursor)
            return [operand] if operand is not None else []
        children = list(cursor.get_children())
        if cursor.kind == KIND.UNEXPOSED_STMT and self.starts_with(cursor, "co_return"):
            return children[:1] if len(children) > 1 else []
        return children

    @staticmethod
    def written_operand(await_):
        """What a co_await awaits as written: the compiler wraps it in calls
        of its own (the promise's await_transform, operator co_await), which
        it places on the keyword."""
        at = await_.extent.start.offset
        todo = list(await_.get_children())[:1]
        while todo:
            cursor = todo.pop(0)
            if cursor.extent.start.offset != at:
                return cursor
            todo[:0] = list(cursor.get_children())
        return None

    @staticmethod
    def body_of(function):
        """A function's or a lambda's body, and whether the compiler made it
        a coroutine's (its body then stands inside the coroutine's frame)."""
        for child in function.get_children():
            if child.kind == KIND.COMPOUND_STMT:
                return child, False
            if child.kind == KIND.UNEXPOSED_STMT:
                inner = next((c for c in child.get_children() if c.kind == KIND.COMPOUND_STMT), None)
                if inner is not None:
                    return inner, True
        return None, False

    def visit(self, cursor):
        """Every function and lambda of ours under cursor."""
        for child in cursor.get_children():
            if not self.ours(child):
                continue
            if child.kind in (KIND.FUNCTION_DECL, KIND.CXX_METHOD, KIND.FUNCTION_TEMPLATE, KIND.CONSTRUCTOR,
                              KIND.DESTRUCTOR, KIND.CONVERSION_FUNCTION, KIND.LAMBDA_EXPR):
                self.function(child)
            else:
                self.visit(child)

    def function(self, function):
        body, coroutine = self.body_of(function)
        if body is None:
            self.visit(function)
            return
        if not coroutine:
            # A template's coroutine is no coroutine's body until it is
            # instantiated: its own co_ words say it is one.
            coroutine = self.has_own_coroutine_word(body)
        if coroutine:
            self.coroutines.append((body.extent.start.file.name, body.extent.start.offset, body.extent.end.offset))
        self.walk(body, [], coroutine)

    def has_own_coroutine_word(self, body):
        for child in self.written(body):
            if child.kind == KIND.LAMBDA_EXPR:
                continue
            if self.is_coroutine_await(child) or (child.kind == KIND.UNEXPOSED_STMT
                                                  and self.starts_with(child, "co_return")):
                return True
            if self.has_own_coroutine_word(child):
                return True
        return False

    def walk(self, cursor, path, coroutine):
        for child in self.written(cursor):
            if child.kind == KIND.LAMBDA_EXPR:
                self.function(child)
                continue
            if child.kind in (KIND.FUNCTION_DECL, KIND.CXX_METHOD, KIND.CLASS_DECL, KIND.STRUCT_DECL):
                self.visit(child)
                continue
            here = path + [(cursor, child)]
            if coroutine:
                if self.is_coroutine_await(child):
                    self.awaited(child, here)
                if self.makes_task(child):
                    self.made(child, here)
            self.walk(child, here, coroutine)

    def awaited(self, await_, path):
        operand = self.written_operand(await_)
        plain = operand is not None and self.plain_name(operand)
        if not plain and self.place(path, await_) == "condition":
            self.report(await_, "a temporary awaited in a condition")

    def plain_name(self, cursor):
        while cursor.kind == KIND.UNEXPOSED_EXPR:
            children = list(cursor.get_children())
            if len(children) != 1:
                return False
            cursor = children[0]
        return cursor.kind == KIND.DECL_REF_EXPR

    def made(self, call, path):
        place = self.place(path, call)
        if place == "condition" and any(self.is_coroutine_await(parent) for parent, _ in path):
            return  # told as the temporary awaited there
        if place:
            shown = call
            # Shown from the co_await that awaits it, when one does.
            for parent, _ in reversed(path):
                if self.is_coroutine_await(parent):
                    shown = parent
                    break
                if parent.kind not in (KIND.UNEXPOSED_EXPR, KIND.PAREN_EXPR):
                    break
            self.report(call, {"conditional expression": "a task made in a conditional expression",
                               "braced list": "a task made in a braced list",
                               "argument": "a task made in another call's arguments",
                               "condition": "a task made in a condition"}[place], shown)

    def place(self, path, node):
        """Where node stands in its statement, when that place corrupts a
        coroutine's frame."""
        for parent, child in reversed(path):
            kind = parent.kind
            if kind == KIND.CONDITIONAL_OPERATOR:
                return "conditional expression"
            if kind == KIND.INIT_LIST_EXPR:
                return "braced list"
            if kind == KIND.CALL_EXPR and self.is_argument(parent, child):
                return "argument"
            if kind in (KIND.IF_STMT, KIND.SWITCH_STMT):
                open_, close = self.condition_span(parent)
                return "condition" if open_ < child.extent.start.offset < close else None
            if kind.is_statement() and kind != KIND.UNEXPOSED_STMT or kind == KIND.LAMBDA_EXPR:
                return None
            if kind == KIND.UNEXPOSED_STMT and not self.starts_with(parent, "co_return"):
                return None
        return None

    @staticmethod
    def is_argument(call, child):
        called = call.referenced
        name = call.spelling
        if name.startswith("operator") and name != "operator()":
            # An operator's operands (an assignment, a stream) stand in no
            # argument list.
            return False
        arguments = list(call.get_arguments())
        if name == "operator()" and called is not None and called.kind == KIND.CXX_METHOD and arguments and \
                arguments[0].extent.start.offset == call.extent.start.offset:
            arguments = arguments[1:]
        return any(a.extent.start.offset == child.extent.start.offset and a.extent.end.offset ==
                   child.extent.end.offset for a in arguments)


def read_unit(job):
    root, source, flags, directory = job
    index = cindex.Index.create()
    try:
        os.chdir(directory)
        unit = index.parse(source, flags)
    except cindex.TranslationUnitLoadError as error:
        return [], [f"{os.path.relpath(source, root)}: libclang could not read it: {error}"], []
    reader = Reader(root, {})
    reader.visit(unit.cursor)
    # An error inside a coroutine leaves its types unknown there. Elsewhere
    # it says only that clang reads the code otherwise than GCC does (it
    # lacks some of the C++20 GCC 12 has), which is no concern of the check.
    problems = []
    for diagnostic in unit.diagnostics:
        where = diagnostic.location
        if diagnostic.severity < cindex.Diagnostic.Error or where.file is None:
            continue
        if any(where.file.name == name and start <= where.offset <= end for name, start, end in reader.coroutines):
            problems.append(f"{os.path.relpath(where.file.name, root)}:{where.line}: libclang: {diagnostic.spelling}")
    included = [os.path.realpath(i.include.name) for i in unit.get_includes()]
    return reader.found, problems[:5], included


def units(root, build):
    try:
        with open(os.path.join(build, "compile_commands.json")) as f:
            entries = json.load(f)
    except (OSError, ValueError) as error:
        return None, f"no compile_commands.json in {build} ({error}): build it with CMake first"
    out = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path.startswith(root + os.sep) and not path.startswith(build + os.sep) and path not in out:
            out[path] = (flags_of(entry), entry["directory"])
    return out, None


def has_coroutine(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return bool(COROUTINE_WORD.search(blank(f.read())))
    except OSError:
        return False


def check(root, build, jobs, only=()):
    compiled, error = units(root, build)
    if compiled is None:
        print(error)
        return 1
    names = [n for n in tracked(root) if n.endswith((".cpp", ".h", ".cc", ".hpp", ".inc"))]
    if only:
        names = [n for n in names if n in only]
    holders = {os.path.realpath(os.path.join(root, n)) for n in names
               if not n.startswith("build") and has_coroutine(os.path.join(root, n))}
    first = sorted(p for p in compiled if p in holders)
    headers = sorted(p for p in holders if p not in compiled)
    found, problems, covered = set(), [], set()

    def run(paths):
        with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
            for result, trouble, included in pool.map(read_unit, [(root, p, *compiled[p]) for p in paths]):
                found.update(result)
                problems.extend(trouble)
                covered.update(included)

    run(first)
    # A header's coroutines are read in a unit that includes it.
    later = []
    for header in headers:
        if header in covered:
            continue
        base = os.path.basename(header)
        for path in sorted(compiled):
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    includes = INCLUDE.findall(f.read())
            except OSError:
                continue
            if any(os.path.basename(i) == base for i in includes):
                later.append(path)
                break
        else:
            # Never compiled, it makes no frame.
            print(f"{os.path.relpath(header, root)}: no unit of the build includes it; not read")
    run(sorted(set(later)))
    for name, line, _, what, text in sorted(found):
        print(f"{name}:{line}: {what}: {text}")
    for problem in problems:
        print(problem)
    if found:
        print(f"{len(found)} place(s) where GCC 12 corrupts a coroutine's frame: name each task first "
              "(auto t = Make(); an if/else that names each, then co_await it)", file=sys.stderr)
    if problems:
        print("the units above could not be read whole, so their coroutines are not known to be sound",
              file=sys.stderr)
    if found or problems:
        return 1
    print(f"{len(first) + len(set(later))} units: no task made or awaited where GCC 12 corrupts a coroutine")
    return 0


def main(argv):
    if len(argv) < 3:
        print("usage: scripts/check-coroutines.py ROOT BUILD [FILE...]", file=sys.stderr)
        return 2
    if cindex is None:
        print("the check reads the code through libclang's Python binding: install python3-clang "
              "(scripts/deps.sh does)")
        return 1
    root, build = (os.path.realpath(a) for a in argv[1:3])
    jobs = int(os.environ.get("CHECK_COROUTINES_JOBS", "0")) or max(1, min(8, (os.cpu_count() or 2) // 2))
    return check(root, build, jobs, set(argv[3:]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
