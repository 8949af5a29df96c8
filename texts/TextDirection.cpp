#include "texts/TextDirection.h"

namespace Quorbel {

bool TextDirection::IsExplicitControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'\u202A' && u <= u'\u202E') || (u >= u'\u2066' && u <= u'\u2069');
}

QString TextDirection::WithoutControls(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (!IsExplicitControl(c))
            plain.append(c);
    }
    return plain;
}

QString TextDirection::Isolated(QStringView run)
{
    const QString plain = WithoutControls(run);
    if (plain.isEmpty())
        return {};
    QString isolated;
    isolated.reserve(plain.size() + 2);
    isolated.append(QChar(FirstStrongIsolate));
    isolated.append(plain);
    isolated.append(QChar(PopDirectionalIsolate));
    return isolated;
}

QString TextDirection::Tag(QStringView tag)
{
    return Isolated(tag.startsWith(u'#') ? tag.toString() : u'#' + tag.toString());
}

QString TextDirection::UserName(QStringView name)
{
    return Isolated(u'@' + name.toString());
}

QString TextDirection::WithoutIsolates(QString text)
{
    text.remove(QChar(FirstStrongIsolate));
    text.remove(QChar(PopDirectionalIsolate));
    return text;
}

} // namespace Quorbel
