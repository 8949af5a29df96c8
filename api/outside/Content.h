#pragma once

#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

namespace Quorbel {

// One entry of a Dropbox folder listing: a folder or a file.
struct Content {
    bool thumb_exists = false;
    QString path;
    // Empty for a folder.
    QString mime_type;
    bool is_dir = false;
    QString root;

    // The file and its large thumbnail on the content endpoint. Neither
    // carries the token: addresses end up in caches and logs, so the picture
    // is fetched with the token as a bearer header instead.
    QUrl FileUrl() const;
    QUrl ThumbUrl() const;
    // The last part of the path; the whole path when it has no "/".
    QString FolderName() const;
    // Folders, and files whose type is an image ("image" or "image/…").
    bool IsListed() const;

    // The same entry: paths are unique in a listing.
    bool operator==(const Content& other) const { return path == other.path; }
};

void from_json(const nlohmann::json& json, Content& value);

} // namespace Quorbel
