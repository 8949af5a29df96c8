#pragma once

#include <QString>

namespace Quorbel::IO {

// A file resolved on disk: what WFile.OpenAsStorageFileAsync hands out.
class StorageFile {
public:
    StorageFile() = default;
    StorageFile(QString path, bool readOnly) : m_path(std::move(path)), m_readOnly(readOnly) {}

    const QString& Path() const { return m_path; }
    QString Name() const { return m_path.mid(m_path.lastIndexOf(u'/') + 1); }
    bool IsReadOnly() const { return m_readOnly; }

private:
    QString m_path;
    bool m_readOnly = false;
};

} // namespace Quorbel::IO
