#pragma once

#include <QString>

#include <vector>

// Reads the program's own sources and finds the keys they ask the text table
// for, so that a key no language file holds is found without reaching the
// page that asks for it (the program would show the English fallback there).
// The scan is by pattern, not by parsing C++, so it knows the lookup forms
// the tree writes; a form it does not know slips through. What a page shows
// is checked where it is shown, by the program's own run over every page.
namespace Quorbel::Testing {

struct SourceFile {
    QString path; // relative to the tree, for messages
    QString text;
};

struct SourceFinding {
    QString path;
    int line = 0;
    QString text; // the key as written between its quotes

    bool operator==(const SourceFinding&) const = default;
};

// The C++ files of the program under root: every folder but the build trees,
// tests, benchmarks and tool programs (generators and drive harnesses), the
// engines and the platform layer, none of which may reach the text table.
std::vector<SourceFile> ReadProgramSources(const QString& root);

// The same text with comments blanked out, string literals and line breaks
// kept, so that positions and line numbers stay.
QString WithoutComments(const QString& text);

// Every key literal that the files hand to a text lookup: LocalizedText and
// GetString, any function or lambda that passes its const char* parameter on
// to one of those (found in the files themselves), key constants and key
// arrays passed to them, and ("key", "English text") pairs in files that use
// the text table.
std::vector<SourceFinding> KeysAskedFor(const std::vector<SourceFile>& files);

} // namespace Quorbel::Testing
