"""The program's text table, read from the repository's texts/strings/<lang>.tsv,
so that a walk names the controls it presses by text-table key and runs the
same in every language the program speaks."""

import os


class TextTable:
    def __init__(self, project, language="en"):
        self.language = language
        path = os.path.join(project, "texts", "strings", language + ".tsv")
        self._texts = {}
        with open(path, encoding="utf-8") as table:
            for line in table:
                key, _, text = line.rstrip("\n").partition("\t")
                self._texts[key] = text

    @staticmethod
    def program_language(project, env):
        """The language a drive's program speaks, as it chooses it on a fresh
        home: the walk's WALK_LANGUAGE when set, else the system's first
        language (LANGUAGE's first entry, else LC_ALL, LC_MESSAGES, LANG),
        whose whole name ("pt-BR"), else its first part, has a table; else
        English."""
        if env.get("WALK_LANGUAGE"):
            return env["WALK_LANGUAGE"]
        chosen = env.get("LANGUAGE", "").split(":")[0]
        for name in ("LC_ALL", "LC_MESSAGES", "LANG"):
            if chosen:
                break
            chosen = env.get(name, "")
        # "de_DE.UTF-8@euro": the language and country only.
        code = chosen.split(".")[0].split("@")[0].replace("_", "-").lower()
        for candidate in (code, code.split("-")[0]):
            if candidate and os.path.isfile(os.path.join(project, "texts", "strings", candidate + ".tsv")):
                return candidate
        return "en"

    def is_text(self, text):
        """Whether some key of the table has this text."""
        if not hasattr(self, "_values"):
            self._values = set(self._texts.values())
        return text in self._values

    def __getitem__(self, key):
        try:
            return self._texts[key]
        except KeyError:
            raise KeyError(f"no text-table key {key!r} in {self.language}.tsv") from None
