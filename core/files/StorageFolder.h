#pragma once

#include <QString>

namespace Quorbel::IO {

// A folder of the program's storage, by its absolute path on disk. The package
// folder is read-only: nothing below it is created, written, moved or deleted.
class StorageFolder {
public:
    StorageFolder() = default;
    explicit StorageFolder(QString path, bool readOnly = false) : m_path(std::move(path)), m_readOnly(readOnly) {}

    const QString& Path() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsNull() const { return m_path.isEmpty(); }

    bool operator==(const StorageFolder& other) const = default;

private:
    QString m_path;
    bool m_readOnly = false;
};

} // namespace Quorbel::IO
