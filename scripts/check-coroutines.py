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
    (`Run(Load(a))`, `Show(co_await Load(a))`).

In each case the task is named first, by a statement of its own
(`auto loading = Load(a);`, in each branch of an if/else where there is a
choice), and then awaited or passed on.

A call makes a task when it calls a function declared returning a
QCoro::Task (anywhere in the sources: a header's declaration, a definition,
a lambda with that trailing return type), a std::function (or an alias of
one) that returns one, or QCoro's own task makers (QCoro::sleepFor,
QCoro::sleepUntil, whatever qCoro(...) wraps). Only calls inside coroutines
(function and lambda bodies that co_await, co_return or co_yield) are
checked: outside one a temporary task is an ordinary object. Calls through a
member function pointer are not recognised.

  scripts/check-coroutines.py ROOT

Reads the .cpp and .h files under ROOT (as git lists them, or all of them
outside a git tree), prints FILE:LINE: WHAT: TEXT for each place found, and
exits 1 when there is any.
"""
import os
import re
import subprocess
import sys

KEYWORDS = {
    "if", "for", "while", "switch", "catch", "return", "co_return", "co_await", "co_yield", "sizeof", "alignof",
    "decltype", "noexcept", "throw", "new", "delete", "case", "else", "do", "try", "static_assert", "requires",
    "alignas", "typeid", "operator",
}
TYPE_WORDS = {"class", "struct", "union", "enum", "namespace"}
# QCoro's own functions that return a task.
QCORO_MAKERS = {("QCoro", "sleepFor"), ("QCoro", "sleepUntil")}
TOKEN = re.compile(r"[A-Za-z_][A-Za-z_0-9]*|\d[\w.']*|::|->\*|->|\.\*|&&|\|\||<<=|>>=|[<>=!+\-*/%&|^]=|\+\+|--|\S")


def sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                             check=True, capture_output=True).stdout.decode()
        names = [name for name in out.split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, _, files in os.walk(root):
            names += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(name for name in names
                  if name.endswith((".cpp", ".h")) and not name.startswith("build") and "/build" not in name
                  and os.path.isfile(os.path.join(root, name)))


def blank(text):
    """The text with comments, string and character literals and
    preprocessor lines blanked out (newlines kept, so lines still count)."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or c == "'":
            prefix = re.search(r"(?<![A-Za-z_0-9])(?:u8|[uUL])?R$", text[max(0, i - 3):i])
            raw = re.match(r'"([^()\\\s]{0,16})\(', text[i:]) if c == '"' and prefix else None
            if raw:
                closing = ")" + raw.group(1) + '"'
                end = text.find(closing, i)
                end = n if end < 0 else end + len(closing)
                out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end]))
                i = end
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Source:
    def __init__(self, name, text):
        self.name = name
        self.includes = re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M)
        self.tokens = []
        self.lines = []
        line = 1
        pos = 0
        for m in TOKEN.finditer(blank(text)):
            line += text.count("\n", pos, m.start())
            pos = m.start()
            self.tokens.append(m.group(0))
            self.lines.append(line)
        self.match = {}
        stack = []
        for i, t in enumerate(self.tokens):
            if t in "([{":
                stack.append(i)
            elif t in ")]}" and stack:
                j = stack.pop()
                self.match[i] = j
                self.match[j] = i
        self.parent = [None] * len(self.tokens)
        stack = []
        for i, t in enumerate(self.tokens):
            self.parent[i] = stack[-1] if stack else None
            if t in "([{":
                stack.append(i)
            elif t in ")]}" and stack:
                stack.pop()
                self.parent[i] = stack[-1] if stack else None
        self.brace_kind = {}

    def tok(self, i):
        return self.tokens[i] if 0 <= i < len(self.tokens) else ""

    def angle_open(self, close):
        """The index of the '<' that the '>' at close closes, or None."""
        depth = 0
        i = close
        while i >= 0:
            t = self.tokens[i]
            if t in ")]}" and i in self.match:
                i = self.match[i] - 1
                continue
            if t == ">":
                depth += 1
            elif t == ">>":
                depth += 2
            elif t == "<":
                depth -= 1
                if depth == 0:
                    return i
            elif t in (";", "{", "}", "(", "[", "&&", "||"):
                return None
            i -= 1
        return None

    def angle_close(self, open_):
        """The index of the '>' that closes the '<' at open_, or None."""
        depth = 0
        i = open_
        while i < len(self.tokens):
            t = self.tokens[i]
            if t in "([{" and i in self.match:
                i = self.match[i] + 1
                continue
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
                if depth == 0:
                    return i
            elif t == ">>":
                depth -= 2
                if depth <= 0:
                    return i
            elif t in (";", "{", "}", ")", "]"):
                return None
            i += 1
        return None

    def kind_of_brace(self, b):
        """'body' (a function's or lambda's), 'block' (a statement block, a
        class, a namespace) or 'list' (a braced list)."""
        if b in self.brace_kind:
            return self.brace_kind[b]
        kind = self._kind_of_brace(b)
        self.brace_kind[b] = kind
        return kind

    def _kind_of_brace(self, b):
        p = b - 1
        t = self.tok(p)
        while t in ("const", "override", "final", "noexcept", "mutable", "volatile", "constexpr"):
            p -= 1
            t = self.tok(p)
        if t == "]":
            return "body"
        if t == ")":
            o = self.match.get(p)
            before = self.tok(o - 1) if o is not None else ""
            if before in ("if", "for", "while", "switch", "catch"):
                return "block"
            if before == "noexcept":
                return "body"
            return "body"
        if t in ("else", "do", "try", ";", "}", ""):
            return "block"
        if t == "{":
            return "list" if self.kind_of_brace(p) == "list" else "block"
        if t == ":":
            q = p - 1
            while q >= 0 and self.tokens[q] not in (";", "{", "}"):
                if self.tokens[q] in ("case", "default", "public", "private", "protected"):
                    return "block"
                q -= 1
            if self.tok(p - 1) in ("default", "public", "private", "protected", "signals", "slots"):
                return "block"
        # A class or namespace head, or a trailing return type.
        q = p
        while q >= 0 and self.tokens[q] not in (";", "{", "}", "=", "(", ",", "return", "co_return"):
            if self.tokens[q] in TYPE_WORDS:
                return "block"
            if self.tokens[q] == "->" and self.tok(q - 1) in (")", "]", "mutable", "const", "noexcept"):
                return "body"
            if self.tokens[q] in ")]" and q in self.match:
                q = self.match[q]
            q -= 1
        return "list"

    def body_of(self, i):
        """The opening brace of the function or lambda body that holds token
        i, or None."""
        p = self.parent[i]
        while p is not None:
            if self.tokens[p] == "{" and self.kind_of_brace(p) == "body":
                return p
            p = self.parent[p]
        return None


def task_template_end(src, i):
    """When a QCoro task type starts at token i ('Task' after 'QCoro ::'),
    the index of its closing '>'; else None."""
    if src.tok(i) != "Task" or src.tok(i + 1) != "<" or src.tok(i - 1) != "::" or src.tok(i - 2) != "QCoro":
        return None
    return src.angle_close(i + 1)


IDENT = re.compile(r"[A-Za-z_]\w*$")
NOT_TYPES = KEYWORDS | {"emit", "Q_EMIT", "goto", "typename", "template", "public", "private", "protected", "using",
                        "const", "static", "virtual", "inline", "explicit", "friend", "override", "final"}


class Decl:
    def __init__(self, src, cls, task):
        self.src = src
        self.cls = cls
        self.task = task


class Program:
    """What the sources declare: functions by name (with their class and
    whether they return a task), the bases of each class, the includes of
    each file and, per file group (a header with its source), the names of
    std::function values that return a task."""

    def __init__(self, root, srcs):
        self.root = root
        self.by_name = {src.name: src for src in srcs}
        self.decls = {}
        self.bases = {}
        self.callables = {}
        self.visible_cache = {}
        aliases = {}
        for src in srcs:
            toks = src.tokens
            for i in range(len(toks)):
                if toks[i] == "using" and src.tok(i + 2) == "=":
                    end = i + 3
                    while end < len(toks) and toks[end] != ";":
                        end += 1
                    body = toks[i + 3:end]
                    if body[:3] == ["std", "::", "function"] and "Task" in body:
                        aliases.setdefault(toks[i + 1], set()).add(src.name)
        for src in srcs:
            self.scan(src, aliases)

    def scan(self, src, aliases):
        toks = src.tokens
        group = self.callables.setdefault(src.name, set())
        for i in range(len(toks)):
            t = toks[i]
            if t in TYPE_WORDS - {"namespace", "enum"} and IDENT.match(src.tok(i + 1)):
                self.class_head(src, i)
            end = task_template_end(src, i)
            if end is not None:
                j = end + 1
                if src.tok(j) == "(":
                    # std::function<QCoro::Task<T>(...)> name
                    close = src.match.get(j)
                    if close is not None and src.tok(close + 1) == ">":
                        open_ = src.angle_open(close + 1)
                        if open_ is not None and src.tok(open_ - 1) == "function":
                            k = close + 2
                            while src.tok(k) in ("&", "&&", "const", "*"):
                                k += 1
                            if IDENT.match(src.tok(k)) and src.tok(k + 1) != "(":
                                group.add(src.tok(k))
                    continue
                if src.tok(j) == "{" and src.tok(i - 3) == "->":
                    # auto name = [...](...) -> QCoro::Task<T> { ... }
                    q = i - 4
                    while q >= 0 and src.tokens[q] in ")]" and q in src.match:
                        q = src.match[q] - 1
                        if src.tok(q + 1) == "[":
                            break
                    if src.tok(q) == "=" and IDENT.match(src.tok(q - 1)):
                        group.add(src.tok(q - 1))
                continue
            if t in aliases and src.tok(i - 1) not in ("using", "::") and aliases[t] & self.visible(src):
                k = i + 1
                while src.tok(k) in ("&", "&&", "const", "*"):
                    k += 1
                if IDENT.match(src.tok(k)) and src.tok(k + 1) in (";", ",", ")", "=", "{"):
                    group.add(src.tok(k))
                continue
            if IDENT.match(t) and t not in NOT_TYPES and src.tok(i + 1) == "(":
                self.declaration(src, i)

    def class_head(self, src, i):
        """class Name [final] [: public Base, ...] {"""
        name = src.tok(i + 1)
        j = i + 2
        while src.tok(j) in ("final",) or (src.tok(j) == "::" and IDENT.match(src.tok(j + 1))):
            j += 1 if src.tok(j) == "final" else 2
        bases = []
        if src.tok(j) == ":":
            j += 1
            while j < len(src.tokens) and src.tok(j) not in ("{", ";"):
                t = src.tok(j)
                if t == "<":
                    close = src.angle_close(j)
                    j = (close if close is not None else j) + 1
                    continue
                if IDENT.match(t) and t not in ("public", "private", "protected", "virtual") and \
                        src.tok(j + 1) not in ("::",):
                    bases.append(t)
                j += 1
        if src.tok(j) == "{":
            self.bases.setdefault(name, set()).update(bases)

    def declaration(self, src, i):
        """Records a declaration or a definition of the function whose name
        is at i: `Type [Class::]Name(` or `auto Name(...) -> Type`."""
        s = i
        while src.tok(s - 1) == "::" and IDENT.match(src.tok(s - 2)):
            s -= 2
        cls = src.tok(i - 2) if s < i else None
        p = src.tok(s - 1)
        if p == "::" or p == "~":
            return
        if p == ">":
            o = src.angle_open(s - 1)
            if o is None:
                return
            task = task_template_end(src, o - 1) is not None
        elif p in ("*", "&", "&&") or (IDENT.match(p) and p not in NOT_TYPES) or p in ("auto",):
            task = False
            if p == "auto":
                close = src.match.get(i + 1)
                k = close + 1 if close is not None else i
                while src.tok(k) in ("const", "noexcept", "override"):
                    k += 1
                if src.tok(k) == "->" and task_template_end(src, k + 3) is not None:
                    task = True
        else:
            return
        if cls is None:
            cls = self.enclosing_class(src, i)
        self.decls.setdefault(src.tokens[i], []).append(Decl(src, cls, task))

    def enclosing_class(self, src, i):
        p = src.parent[i]
        while p is not None and src.tokens[p] != "{":
            p = src.parent[p]
        if p is None:
            return None
        q = p - 1
        while q >= 0 and src.tokens[q] not in (";", "{", "}"):
            if src.tokens[q] in TYPE_WORDS - {"namespace", "enum"} and IDENT.match(src.tok(q + 1)):
                return src.tok(q + 1)
            if src.tokens[q] in ")]" and q in src.match:
                q = src.match[q]
            q -= 1
        return None

    def visible(self, src):
        """The files src sees: itself and the headers it includes, through
        and through."""
        if src.name in self.visible_cache:
            return self.visible_cache[src.name]
        seen = {src.name}
        todo = [src]
        while todo:
            here = todo.pop()
            for inc in here.includes:
                for name in (inc, os.path.normpath(os.path.join(os.path.dirname(here.name), inc))):
                    if name in self.by_name and name not in seen:
                        seen.add(name)
                        todo.append(self.by_name[name])
                        break
        self.visible_cache[src.name] = seen
        return seen

    def chain(self, cls):
        """cls and its bases, through and through."""
        out = []
        todo = [cls]
        while todo:
            c = todo.pop()
            if c in out:
                continue
            out.append(c)
            todo += sorted(self.bases.get(c, ()))
        return out

    def makes_task(self, src, i):
        """Whether the call whose name is at token i returns a task: True,
        False, or None when the name is declared both ways where the call
        sees it and the call's receiver does not tell which."""
        name = src.tokens[i]
        seen = self.visible(src)
        if any(name in self.callables.get(f, ()) for f in seen):
            return True
        decls = [d for d in self.decls.get(name, ()) if d.src.name in seen]
        kinds = {d.task for d in decls}
        if kinds != {True, False}:
            return kinds == {True}
        cls = self.receiver_class(src, i)
        if cls is None:
            return None
        for c in self.chain(cls):
            own = {d.task for d in decls if d.cls == c}
            if own:
                return True in own
        free = {d.task for d in decls if d.cls is None}
        return (True in free) if free else None

    def receiver_class(self, src, i):
        before = src.tok(i - 1)
        if before == "::":
            return src.tok(i - 2)
        if before in (".", "->"):
            r = i - 2
            if src.tok(r) == "this":
                return self.current_class(src, i)
            if not IDENT.match(src.tok(r)):
                return None
            return self.type_of(src, src.tok(r))
        return self.current_class(src, i)

    def current_class(self, src, i):
        """The class whose member function holds token i."""
        body = src.body_of(i)
        while body is not None:
            o = body - 1
            while src.tok(o) in ("const", "override", "final", "noexcept", "mutable", "volatile"):
                o -= 1
            if src.tok(o) == ")" and o in src.match:
                n = src.match[o] - 1
                if src.tok(n - 1) == "::" and IDENT.match(src.tok(n - 2)):
                    return src.tok(n - 2)
                if src.tok(o + 1) == "{" or src.tok(body - 1) in ("const", "override", "final", "noexcept"):
                    cls = self.enclosing_class(src, n)
                    if cls:
                        return cls
            nxt = src.parent[body]
            while nxt is not None and not (src.tokens[nxt] == "{" and src.kind_of_brace(nxt) == "body"):
                nxt = src.parent[nxt]
            if nxt is None:
                return self.enclosing_class(src, body)
            body = nxt
        return None

    def type_of(self, src, var):
        """The class a variable or member named var is declared with, as
        far as its declaration in the file's group shows it."""
        groups = [src] + [self.by_name[n] for n in (group_of(src.name) + ".h", group_of(src.name) + ".cpp")
                          if n in self.by_name and n != src.name]
        for g in groups:
            toks = g.tokens
            for k in range(1, len(toks)):
                if toks[k] != var or g.tok(k + 1) not in (";", "=", ",", ")", "{", "(", "["):
                    continue
                q = k - 1
                while g.tok(q) in ("*", "&", "&&", "const"):
                    q -= 1
                names = []
                if g.tok(q) == ">":
                    o = g.angle_open(q)
                    if o is None:
                        continue
                    names = [t for t in toks[o:q] if IDENT.match(t) and t not in NOT_TYPES]
                elif IDENT.match(g.tok(q)) and g.tok(q) not in NOT_TYPES and g.tok(q) != "auto":
                    names = [g.tok(q)]
                for t in reversed(names):
                    if t in self.bases:
                        return t
                if names:
                    return names[-1]
        return None


def group_of(name):
    return os.path.splitext(name)[0]


def is_coroutine_body(src, b, cache):
    if b in cache:
        return cache[b]
    end = src.match.get(b, len(src.tokens))
    found = False
    i = b + 1
    while i < end:
        t = src.tokens[i]
        if t == "{" and i != b and src.kind_of_brace(i) == "body":
            i = src.match.get(i, end) + 1
            continue
        if t in ("co_await", "co_return", "co_yield"):
            found = True
            break
        i += 1
    cache[b] = found
    return found


def call_start(src, name_index):
    """The first token of the postfix expression whose call is at
    name_index (`a->b().Name`, `Ns::Name`, `(x).Name`)."""
    return postfix_start(src, name_index)


def postfix_start(src, j):
    """The first token of the postfix expression whose last token is j."""
    while True:
        t = src.tok(j)
        if t in (")", "]") and j in src.match:
            o = src.match[j]
            before = src.tok(o - 1)
            if (IDENT.match(before) and before not in KEYWORDS) or before in (")", "]", ">"):
                j = o - 1  # a call or a subscript: on to what is called
                continue
            return o  # parenthesised
        if t == ">":
            o = src.angle_open(j)
            if o is not None and IDENT.match(src.tok(o - 1)):
                j = o - 1
                continue
            return j
        if IDENT.match(t):
            before = src.tok(j - 1)
            if before == "::" and (IDENT.match(src.tok(j - 2)) or src.tok(j - 2) == ">"):
                j -= 2
                continue
            if before in (".", "->"):
                j -= 2
                continue
            return j - 1 if before == "::" else j
        return j


def segment_has_conditional(src, lo, hi):
    """Whether tokens lo..hi (exclusive) hold a '?' at their own level."""
    i = lo
    while i < hi:
        t = src.tokens[i]
        if t in "([{" and i in src.match:
            i = src.match[i] + 1
            continue
        if t == "?":
            return True
        i += 1
    return False


def element_bounds(src, opener, at):
    """The bounds of the comma-separated element of the bracket at opener
    that holds token at."""
    close = src.match.get(opener, len(src.tokens))
    lo = opener + 1
    i = lo
    while i < close:
        t = src.tokens[i]
        if t in "([{" and i in src.match:
            i = src.match[i] + 1
            continue
        if t == ",":
            if i > at:
                return lo, i
            lo = i + 1
        i += 1
    return lo, close


def statement_bounds(src, at):
    """The bounds of the statement that holds token at, inside its block."""
    lo = at
    while lo > 0:
        t = src.tokens[lo - 1]
        if t in ")]}" and (lo - 1) in src.match:
            if t == "}" and src.kind_of_brace(src.match[lo - 1]) != "list":
                break
            lo = src.match[lo - 1]
            continue
        if t in (";", "{", "}") or (t == ":" and src.tok(lo - 2) in ("public", "private", "protected", "default")):
            break
        lo -= 1
    hi = at
    while hi < len(src.tokens):
        t = src.tokens[hi]
        if t in "([{" and hi in src.match:
            if t == "{" and src.kind_of_brace(hi) != "list":
                break
            hi = src.match[hi] + 1
            continue
        if t in (";", "}"):
            break
        hi += 1
    return lo, hi


def opener_kind(src, o):
    """What the parenthesis at o opens: 'call', 'condition' (of an if or a
    switch), 'loop', 'group' (a parenthesised expression) or 'other'."""
    before = src.tok(o - 1)
    if before in ("if", "switch"):
        return "condition"
    if before in ("while", "for"):
        return "loop"
    if before in ("decltype", "sizeof", "alignof", "noexcept", "catch", "static_assert", "requires", "alignas"):
        return "other"
    if (re.match(r"[A-Za-z_]\w*$", before) and before not in KEYWORDS) or before in (">", ")", "]"):
        return "call"
    return "group"


def place_of(src, start, end):
    """Where the expression src.tokens[start:end] stands, when it is a place
    that corrupts a coroutine's frame: 'conditional expression', 'braced
    list', 'argument', 'condition'; else None."""
    lo, hi = start, end
    while True:
        o = src.parent[lo]
        if o is None:
            return None
        t = src.tokens[o]
        if t == "{":
            if src.kind_of_brace(o) == "list":
                a, b = element_bounds(src, o, lo)
                return "conditional expression" if segment_has_conditional(src, a, b) else "braced list"
            a, b = statement_bounds(src, lo)
            return "conditional expression" if segment_has_conditional(src, a, b) else None
        if t == "[":
            return None
        kind = opener_kind(src, o)
        if kind == "loop":
            return None
        a, b = element_bounds(src, o, lo)
        if segment_has_conditional(src, a, b):
            return "conditional expression"
        if kind == "condition":
            return "condition"
        if kind == "call":
            return "argument"
        if kind == "other":
            return None
        lo, hi = o, src.match.get(o, hi)


def text_of(src, start, end, limit=12):
    words = src.tokens[start:min(end, start + limit)]
    shown = ""
    for k, w in enumerate(words):
        if k and (re.match(r"\w", w) and re.match(r"\w", words[k - 1])):
            shown += " "
        shown += w
    return shown + (" ..." if end - start > limit else "")


def check(root, show_unsure=False):
    srcs = []
    for name in sources(root):
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
            srcs.append(Source(name, f.read()))
    program = Program(root, srcs)
    found = []
    for src in srcs:
        if "co_await" not in src.tokens and "co_return" not in src.tokens:
            continue
        coroutine = {}
        toks = src.tokens
        seen = set()
        for i, t in enumerate(toks):
            if t == "co_await":
                # In an if's or a switch's condition, a coroutine awaits only
                # a task it holds by name.
                nxt = src.tok(i + 1)
                plain = IDENT.match(nxt) and src.tok(i + 2) not in ("(", ".", "->", "::")
                if not plain and place_of(src, i, i + 1) == "condition":
                    found.append((src, i, "a temporary awaited in a condition", i + 1))
                continue
            if not IDENT.match(t) or t in KEYWORDS:
                continue
            j = i + 1
            if src.tok(j) == "<":
                close = src.angle_close(j)
                if close is None:
                    continue
                j = close + 1
            if src.tok(j) != "(":
                continue
            start = call_start(src, i)
            prev = src.tok(start - 1)
            # A declaration or a definition of that name, not a call.
            if prev in ("~", "&") or (IDENT.match(prev) and prev not in KEYWORDS and prev not in ("emit", "Q_EMIT")):
                continue
            if prev == ">":
                o = src.angle_open(start - 1)
                if o is not None and task_template_end(src, o - 1) is not None:
                    continue
            if t == "qCoro":
                # qCoro(x).something(...): the call after it makes the task.
                close = src.match.get(j)
                if close is None or src.tok(close + 1) != "." or src.tok(close + 3) != "(":
                    continue
                j = close + 3
                makes = True
            elif src.tok(i - 1) == "::" and (src.tok(i - 2), t) in QCORO_MAKERS:
                makes = True
            else:
                makes = program.makes_task(src, i)
            if makes is None:
                if show_unsure:
                    print(f"unsure: {src.name}:{src.lines[i]}: {t}", file=sys.stderr)
                makes = True
            if not makes:
                continue
            body = src.body_of(i)
            if body is None or not is_coroutine_body(src, body, coroutine):
                continue
            end = src.match.get(j, j) + 1
            if src.tok(start - 1) == "co_await":
                start -= 1
            if start in seen:
                continue
            place = place_of(src, start, end)
            if place:
                seen.add(start)
                what = {"conditional expression": "a task made in a conditional expression",
                        "braced list": "a task made in a braced list",
                        "argument": "a task made in another call's arguments",
                        "condition": "a task made in a condition"}[place]
                found.append((src, start, what, end))
    for src, start, what, end in sorted(found, key=lambda f: (f[0].name, f[1])):
        print(f"{src.name}:{src.lines[start]}: {what}: {text_of(src, start, end)}")
    return found, srcs


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    found, srcs = check(root, os.environ.get("CHECK_COROUTINES_UNSURE") == "1")
    if found:
        print(f"{len(found)} place(s) where GCC 12 corrupts a coroutine's frame: name each task first "
              "(auto t = Make(); an if/else that names each, then co_await it)", file=sys.stderr)
        return 1
    print(f"{len(srcs)} files: no task made or awaited where GCC 12 corrupts a coroutine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
