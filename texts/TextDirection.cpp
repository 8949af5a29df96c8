#include "texts/TextDirection.h"

namespace Quorbel {

QString TextDirection::Isolated(QStringView run)
{
    if (run.isEmpty())
        return {};
    QString isolated;
    isolated.reserve(run.size() + 2);
    isolated.append(QChar(FirstStrongIsolate));
    isolated.append(run);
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
