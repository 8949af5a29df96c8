#pragma once

#include <QString>
#include <QStringView>

namespace Quorbel {

// A run set inside a text of either direction, such as a "#tag": isolated, it
// takes the direction of its own first letter, so "#sunset" keeps its sign in
// front in an Arabic line, and it leaves the order of the text around it alone.
// What users write (names, tags, titles, captions) may carry the explicit
// direction controls (embeddings, overrides, isolates) to make one text pass
// for another ("photo\u202Egpj.exe" drawn as "photoexe.jpg"): they are taken
// out wherever such a text is shown, so letters show in their own order.
class TextDirection {
public:
    static constexpr char16_t FirstStrongIsolate = u'\u2068';
    static constexpr char16_t PopDirectionalIsolate = u'\u2069';

    // The run without its explicit direction controls, isolated.
    static QString Isolated(QStringView run);
    // The text without explicit direction controls (U+202A-U+202E,
    // U+2066-U+2069), for a user's text that fills a line of its own.
    static QString WithoutControls(QStringView text);
    static bool IsExplicitControl(QChar c);
    // A hashtag as the pages show it: "#" in front (added when the tag has
    // none), isolated.
    static QString Tag(QStringView tag);
    // A user name as the pages show it: "@" in front, isolated.
    static QString UserName(QStringView name);
    // The text without the isolates Isolated puts around a run.
    static QString WithoutIsolates(QString text);
};

} // namespace Quorbel
