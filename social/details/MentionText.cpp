/*
 * Finds the mention at the last "@" of a text, lists the users that fit it and puts the chosen
 * name in. Prefix and Complete share WordEnd, so the word searched for is the word replaced.
 */
#include "social/details/MentionText.h"

#include "api/users/SimpleUser.h"

namespace Quorbel {

namespace {

// Where the mention word after position at ends.
qsizetype WordEnd(const QString& text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    return end;
}

} // namespace

std::optional<QString> MentionText::Prefix(const QString& text)
{
    // In "hi @an" the "@" is at 3 and the word ends at 6, which gives "an". A text ending in "@"
    // gives an empty prefix, not nullopt.
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0)
        return std::nullopt;
    return text.mid(at + 1, WordEnd(text, at + 1) - at - 1);
}

QList<std::shared_ptr<SimpleUser>> MentionText::Candidates(const QList<std::shared_ptr<SimpleUser>>& users,
                                                           const QString& prefix)
{
    QList<std::shared_ptr<SimpleUser>> found;
    for (const std::shared_ptr<SimpleUser>& user : users)
        if (user && user->username().startsWith(prefix, Qt::CaseSensitive))
            found.append(user);
    return found;
}

QString MentionText::Complete(const QString& text, const QString& userName)
{
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0)
        return text;
    QString rest = text.mid(WordEnd(text, at + 1));
    // Drops one blank, as the new one replaces it: "hi @an there" becomes "hi @anna there".
    if (rest.startsWith(u' '))
        rest.remove(0, 1);
    return text.left(at) + u'@' + userName + u' ' + rest;
}

} // namespace Quorbel
