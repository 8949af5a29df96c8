#pragma once

#include <QString>
#include <QStringView>

namespace Quorbel {

// A run set inside a text of either direction, such as a "#tag": isolated, it
// takes the direction of its own first letter, so "#sunset" keeps its sign in
// front in an Arabic line, and it leaves the order of the text around it alone.
class TextDirection {
public:
    static constexpr char16_t FirstStrongIsolate = u'\u2068';
    static constexpr char16_t PopDirectionalIsolate = u'\u2069';

    static QString Isolated(QStringView run);
    // A hashtag as the pages show it: "#" in front (added when the tag has
    // none), isolated.
    static QString Tag(QStringView tag);
    // A user name as the pages show it: "@" in front, isolated.
    static QString UserName(QStringView name);
    // The text without the isolates Isolated puts around a run.
    static QString WithoutIsolates(QString text);
};

} // namespace Quorbel
