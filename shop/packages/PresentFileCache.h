#pragma once

#include "core/cache/DiskCache.h"
#include "core/cache/ICache.h"
#include "core/files/WFile.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Quorbel::Shop {

// A disk cache level that answers only with files that are still there: an
// entry whose data file has vanished (removed by hand, a cleaner) is dropped
// and counts as a miss, so the chain behind it fetches the file again.
class PresentFileCache final : public IO::ICache<QString, std::optional<IO::WFile>>,
                               public Operation::IKeyOperationRecordSource<QString> {
public:
    explicit PresentFileCache(std::shared_ptr<IO::DiskCache> disk) : m_disk(std::move(disk)) {}

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken token) override;
    QCoro::Task<void> SetObjectAsync(QString key, std::optional<IO::WFile> value, CancellationToken token) override
    {
        return m_disk->SetObjectAsync(std::move(key), std::move(value), std::move(token));
    }
    QCoro::Task<std::vector<QString>> AllKeysAsync() override { return m_disk->AllKeysAsync(); }
    std::shared_ptr<Operation::OperationInfo> GetOperationRecord(const QString& key) const override
    {
        return m_disk->GetOperationRecord(key);
    }

    const std::shared_ptr<IO::DiskCache>& Disk() const { return m_disk; }

private:
    std::shared_ptr<IO::DiskCache> m_disk;
};

} // namespace Quorbel::Shop
