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
