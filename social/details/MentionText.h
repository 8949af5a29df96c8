#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Quorbel {

class SimpleUser;

// The "@" mention being typed in a comment: the word after the last "@" of
// the text, up to the next blank.
class MentionText {
public:
    MentionText() = delete;

    // The part typed after the last "@"; nothing when the text has no "@".
    static std::optional<QString> Prefix(const QString& text);
    // The users whose user name starts with the prefix, case counting; an
    // empty prefix takes every user.
    static QList<std::shared_ptr<SimpleUser>> Candidates(const QList<std::shared_ptr<SimpleUser>>& users,
                                                         const QString& prefix);
    // The text with the mention being typed replaced by "@" + userName and
    // one blank; what followed the mention stays after it.
    static QString Complete(const QString& text, const QString& userName);
};

} // namespace Quorbel
