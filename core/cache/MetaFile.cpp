/*
 * Turns the record of one cache entry into a small JSON file and back. Saving checks the record,
 * settles its file name and writes; reading parses the file, checks its members and then the data
 * file, and reports what fails as MetaFileCorruptedException. The last use is not part of the
 * JSON: it comes from the data file's modification time, so a newly built record has none until it
 * is loaded or marked as used.
 */
#include "core/cache/MetaFile.h"

#include "core/files/DiskOperations.h"
#include "core/files/RunOnPool.h"
#include "core/files/StoragePath.h"
#include "core/files/WFileJson.h"
#include "core/json/QStringJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Quorbel::IO {
namespace {

// A data path with exactly this text makes ReadMetaFile refuse the record.
const QString Deleted = QStringLiteral("deleted");

// A member that is a string, null or absent (null); anything else is corrupt.
QString Member(const nlohmann::json& json, const char* name, const QString& metaPath)
{
    // Absent and null members both give a null QString, which the Key check in ReadMetaFile relies
    // on.
    const auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw MetaFileCorruptedException(metaPath);
    return found->get<QString>();
}

} // namespace

QDateTime MetaFile::CachedFileLastAccsesTime() const
{
    if (!m_lastAccessTime.isValid())
        throw std::runtime_error("Info not available, call LoadLastAccessTime");
    return m_lastAccessTime;
}

QCoro::Task<void> MetaFile::SaveAsync(QString directory)
{
    if (Key.isEmpty() || CachedFilePath.isEmpty())
        throw std::runtime_error("Invalide MetaFile");
    // The name is chosen once. Later saves, and saves of a record that was read from disk, go to
    // the same file and ignore directory.
    if (m_filePath.isNull())
        m_filePath = StoragePath::Combine(directory, QUuid::createUuid().toString(QUuid::WithoutBraces) + CacheFileExtention);
    nlohmann::json json = nlohmann::json::object();
    json["CachedFilePath"] = CachedFilePath;
    json["Key"] = Key;
    json["OriginSources"] = OriginSources.isNull() ? QStringLiteral("") : OriginSources;
    // The members are kept sorted by name, which is the order of the format.
    auto writing = WFileJson::WriteAsJsonAsync(WFile(m_filePath), json);
    co_await writing;
}

std::shared_ptr<MetaFile> MetaFile::ReadMetaFile(const WFile& file)
{
    const QString metaPath = Detail::ResolveTarget(file).path;
    QFile input(metaPath);
    if (!input.open(QIODevice::ReadOnly))
        throw MetaFileCorruptedException(metaPath);
    const QByteArray bytes = input.readAll();
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into the corruption error.
    const nlohmann::json json = nlohmann::json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (json.is_discarded() || !(json.is_object() || json.is_null()))
        throw MetaFileCorruptedException(metaPath);
    if (json.is_null())
        return nullptr;

    auto record = std::make_shared<MetaFile>();
    record->CachedFilePath = Member(json, "CachedFilePath", metaPath);
    record->Key = Member(json, "Key", metaPath);
    record->OriginSources = Member(json, "OriginSources", metaPath);
    if (record->Key.isNull() || record->CachedFilePath.isEmpty() || record->CachedFilePath == Deleted)
        throw MetaFileCorruptedException(metaPath);
    // The data file lies beside its meta file, in the cache folder: a record
    // never names a file anywhere else.
    QString dataPath;
    try {
        dataPath = Detail::ResolveTarget(record->CachedFile()).path;
    } catch (const std::invalid_argument&) {
        throw MetaFileCorruptedException(metaPath);
    }
    const QFileInfo data(dataPath);
    // Both folders are cleaned before the comparison: for a meta file in /c/a, a data file in /c/b
    // or in the subfolder /c/a/s is refused.
    if (!data.isFile() || QDir::cleanPath(data.absolutePath()) != QDir::cleanPath(QFileInfo(metaPath).absolutePath()))
        throw MetaFileCorruptedException(metaPath);
    record->m_filePath = file.FilePath();
    record->m_lastAccessTime = data.lastModified();
    return record;
}

QCoro::Task<std::shared_ptr<MetaFile>> MetaFile::OpenMetaFileAsync(WFile file)
{
    auto reading = Detail::RunOnPoolAsync([file] { return ReadMetaFile(file); });
    co_return co_await reading;
}

QCoro::Task<void> MetaFile::LoadLastAccessTimeAsync()
{
    auto reading = WFile(CachedFilePath).GetLastWriteTimeAsync();
    m_lastAccessTime = co_await reading;
}

void MetaFile::MarkUsed()
{
    // The record is stamped before the file, so its new time stands even when the path does not
    // resolve.
    m_lastAccessTime = QDateTime::currentDateTime();
    try {
        const QString path = Detail::ResolveTarget(WFile(CachedFilePath)).path;
        // With an error_code the call reports a file system failure here and does not throw it, so
        // a refused stamp does not fail the caller.
        std::error_code ignored;
        std::filesystem::last_write_time(std::filesystem::path(path.toStdString()),
                                         std::filesystem::file_time_type::clock::now(), ignored);
    } catch (const std::invalid_argument&) {
        // A path that does not resolve has no file to stamp.
    }
}

} // namespace Quorbel::IO
