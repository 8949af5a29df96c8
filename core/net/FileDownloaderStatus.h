#pragma once

#include "core/queues/OperationInfo.h"

#include <QtGlobal>

#include <atomic>

namespace Quorbel::Net {

// The progress of one running download. Written by the download, read by
// anyone who asks; the totals are 64-bit so that files beyond 2 GB keep
// their true sizes.
class FileDownloaderStatus : public Operation::OperationInfo {
public:
    // Bytes written to the file so far; 0 when the copy starts.
    std::atomic<qint64> DownloadedSize = 0;
    // The length the server announced for the body; -1 when it announced none.
    std::atomic<qint64> FileSize = -1;
};

} // namespace Quorbel::Net
