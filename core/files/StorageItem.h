#pragma once

#include <QString>

namespace Quorbel::IO {

// A file or a folder found inside a storage folder.
class StorageItem {
public:
    enum class Kind { File, Folder };

    StorageItem(QString path, Kind kind) : m_path(std::move(path)), m_kind(kind) {}

    const QString& Path() const { return m_path; }
    QString Name() const { return m_path.mid(m_path.lastIndexOf(u'/') + 1); }
    bool IsFolder() const { return m_kind == Kind::Folder; }
    bool IsFile() const { return m_kind == Kind::File; }

private:
    QString m_path;
    Kind m_kind;
};

} // namespace Quorbel::IO
