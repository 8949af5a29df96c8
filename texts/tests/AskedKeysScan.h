#pragma once

#include <QString>

#include <vector>

// Reads the program's own sources and finds where they reach for a text: the
// keys they ask the text table for, and the literals they show on a widget
// without it. The scan is by pattern, not by parsing C++, so it knows the
// forms the tree writes; a form it does not know slips through.
namespace Quorbel::Testing {

struct SourceFile {
    QString path; // relative to the tree, for messages
    QString text;
};

struct SourceFinding {
    QString path;
    int line = 0;
    QString text; // the key, or the literal as written between its quotes

    bool operator==(const SourceFinding&) const = default;
};

// The C++ files of the program under root: every folder but the build trees,
// tests, benchmarks and tool programs (generators and drive harnesses), and
// but the engines and, unless asked for, the platform layer. Neither may reach
// the text table; the platform layer is still read for literals it shows,
// since it has no way of showing them in the user's language.
enum class PlatformLayer { Left, Read };
std::vector<SourceFile> ReadProgramSources(const QString& root, PlatformLayer platform = PlatformLayer::Left);

// The same text with comments blanked out, string literals and line breaks
// kept, so that positions and line numbers stay.
QString WithoutComments(const QString& text);

// Every key literal that the files hand to a text lookup: LocalizedText and
// GetString, any function or lambda that passes its const char* parameter on
// to one of those (found in the files themselves), key constants and key
// arrays passed to them, and ("key", "English text") pairs in files that use
// the text table.
std::vector<SourceFinding> KeysAskedFor(const std::vector<SourceFile>& files);

// Every literal that a file puts on a widget without the text table: set as a
// widget's text, placeholder, tool tip, title or page title, given to a new
// label, button, check box or action, painted, marked with tr(), shown or
// reported as a message, asked in a confirmation, or kept in a constant or
// returned by a function named for a text or message. Literals without a
// word of any language (numbers, symbols, arrows, product and service names,
// colour models, units) are left out.
std::vector<SourceFinding> WidgetLiterals(const std::vector<SourceFile>& files);

} // namespace Quorbel::Testing
