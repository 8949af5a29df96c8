#include "api/outside/Content.h"

#include "api/requests/IRequestSession.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

QUrl ContentAddress(const QString& endpoint, const QString& path)
{
    QUrl address = IRequestSession::Current()->Addresses().BaseAddress(OutsideService::DropboxContent);
    QString base = address.path();
    if (!base.endsWith(u'/'))
        base += u'/';
    address.setPath(base + endpoint + (path.startsWith(u'/') ? path : u'/' + path));
    return address;
}

} // namespace

QUrl Content::FileUrl() const { return ContentAddress(QStringLiteral("files/dropbox"), path); }

QUrl Content::ThumbUrl() const
{
    QUrl address = ContentAddress(QStringLiteral("thumbnails/dropbox"), path);
    address.setQuery(QStringLiteral("size=l"));
    return address;
}

QString Content::FolderName() const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

bool Content::IsListed() const { return mime_type.isEmpty() || mime_type.section(u'/', 0, 0) == QLatin1String("image"); }

void from_json(const nlohmann::json& json, Content& value)
{
    const auto text = [&json](const char* name) {
        return json.contains(name) && json[name].is_string() ? QString::fromStdString(json[name].get<std::string>())
                                                              : QString();
    };
    const auto flag = [&json](const char* name) { return json.contains(name) && json[name].is_boolean() && json[name].get<bool>(); };
    value.thumb_exists = flag("thumb_exists");
    value.path = text("path");
    value.mime_type = text("mime_type");
    value.is_dir = flag("is_dir");
    value.root = text("root");
}

} // namespace Quorbel
