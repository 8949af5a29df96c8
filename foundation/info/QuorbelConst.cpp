/*
 * Derives the image limits from a memory figure and writes the system banner. MaxMemory feeds
 * ImageMaxPixelCount, whose table lookup gives the pixel budget that the size methods and bounds
 * checks share, so AppInfo::Init must have run before that budget is used. The minimum image size
 * and the last recorded figures live in one State behind a mutex.
 */
#include "foundation/info/QuorbelConst.h"

#include "foundation/info/AppInfo.h"
#include "foundation/info/MemoryManager.h"
#include "foundation/info/StorageItemExtensions.h"

#include "core/files/StorageFolders.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Quorbel {

namespace {

// The mutex guards both other fields and is held just long enough to copy a value in or out.
struct State {
    std::mutex mutex;
    QSizeF imageMinSize{10, 10};
    std::optional<QuorbelConst::SystemFigures> figures;
};

// The function-local static is built at first use, and C++ makes that construction thread-safe, so
// callers need no set-up step.
State& TheState()
{
    static State state;
    return state;
}

constexpr quint64 MiB = 1'048'576;

} // namespace

const QBrush QuorbelConst::LikedFillUWPBrush(QColor(0xF7, 0x71, 0x71, 0xFF));
const QBrush QuorbelConst::RepostFillUWPBrush(QColor(0x32, 0xB7, 0xDA, 0xFF));
const QBrush QuorbelConst::MagendsBrush(QColor(0xFF, 0x35, 0x91, 0xFF));
const QBrush QuorbelConst::BlackBrush(QColor(0x1D, 0x1D, 0x1D, 0xFF));
const QBrush QuorbelConst::PurleBrush(QColor(0x78, 0x52, 0xA2, 0xFF));

const QStringList QuorbelConst::EffectsNameList{
#include "foundation/info/EffectsNames.inc"
};

QSizeF QuorbelConst::ImageMinSize()
{
    const std::lock_guard lock(TheState().mutex);
    return TheState().imageMinSize;
}

void QuorbelConst::SetImageMinSize(QSizeF size)
{
    const std::lock_guard lock(TheState().mutex);
    TheState().imageMinSize = size;
}

quint64 QuorbelConst::MaxMemory()
{
    // The cap lies above the table's last row, so off the phone the budget is 4'194'304 pixels
    // whatever the app memory limit is.
    if (!AppInfo::Current().IsPhone())
        return MaxMemoryCap;
    return std::min(MemoryManager::AppMemoryUsageLimit(), MaxMemoryCap);
}

quint64 QuorbelConst::MemoryLimitMB()
{
    return MemoryManager::AppMemoryUsageLimit() >> 20;
}

quint32 QuorbelConst::ImageMaxPixelCount()
{
    return ImageMaxPixelCountFor(MaxMemory());
}

quint32 QuorbelConst::ImageMaxPixelCountFor(quint64 memory)
{
    // The comparison is strict: a figure equal to a row's memory has that row as its lower point
    // and gets exactly its count.
    const auto upper = std::find_if(ImageSizeLimitPairs.begin(), ImageSizeLimitPairs.end(),
                                    [memory](const auto& pair) { return pair.first > memory; });
    if (upper == ImageSizeLimitPairs.end())
        return ImageSizeLimitPairs.back().second;
    // Below the first row the line starts at (0, 0): 5'242'880 bytes are half of that row's memory
    // and give 51'200 pixels.
    const std::pair<quint64, quint32> lower = upper == ImageSizeLimitPairs.begin() ? std::pair<quint64, quint32>{0, 0}
                                                                                   : *(upper - 1);
    // 356'515'840 bytes lie midway between the second and third rows, so the share is 0.5 and the
    // result 1'804'288 pixels. The rows must stay in ascending order, or the unsigned subtractions
    // would wrap.
    const double share = double(memory - lower.first) / double(upper->first - lower.first);
    return static_cast<quint32>(lower.second + (double(upper->second) - double(lower.second)) * share);
}

QSize QuorbelConst::ImageMaxSizeFor(double aspectRatio, quint32 pixelBudget)
{
    const double p = pixelBudget;
    // From w * h = p and w / h = aspectRatio follows w = sqrt(p * aspectRatio). Ratio 4 with
    // 1'048'576 pixels gives 2048 x 512. The casts round down, which keeps the size within the
    // budget.
    const double w = std::sqrt(p * aspectRatio);
    return QSize(static_cast<int>(w), static_cast<int>(p / w));
}

QSize QuorbelConst::ImageMaxSize(double aspectRatio, bool is1024)
{
    return ImageMaxSizeFor(aspectRatio, is1024 ? Pixels1024 : ImageMaxPixelCount());
}

QSize QuorbelConst::ImageMaxSize(QSizeF size, bool is1024)
{
    return ImageMaxSize(size.width() / size.height(), is1024);
}

QSize QuorbelConst::ImageMaxSize(double width, double height, bool is1024)
{
    return ImageMaxSize(width / height, is1024);
}

bool QuorbelConst::IsLowerOrEqualThenMaxSize(double width, double height)
{
    return width * height <= double(ImageMaxPixelCount());
}

bool QuorbelConst::IsLowerOrEqualThenMaxSize(QSizeF size)
{
    return IsLowerOrEqualThenMaxSize(size.width(), size.height());
}

bool QuorbelConst::IsLowerOrEqualThen1024(double width, double height)
{
    return width * height <= double(Pixels1024);
}

int QuorbelConst::TargetMaxSize()
{
    return AppInfo::Current().IsPhone() ? 4096 : 8192;
}

bool QuorbelConst::IsSizeBoundingAppMinAndMaxSize(double width, double height)
{
    const QSizeF minimum = ImageMinSize();
    const int target = TargetMaxSize();
    // The area alone does not decide: 10000 x 20 is only 200'000 pixels, yet it is refused because
    // one side exceeds the target.
    return width * height <= double(ImageMaxPixelCount()) && minimum.width() <= width && minimum.height() <= height
        && target >= width && target >= height;
}

std::optional<QuorbelConst::SystemFigures> QuorbelConst::LastSystemFigures()
{
    const std::lock_guard lock(TheState().mutex);
    return TheState().figures;
}

QCoro::Task<QString> QuorbelConst::LogSystemInfo(QString msg)
{
    // The heading's 27 spaces, 10 letters and 29 spaces add up to the same 66 columns.
    const QString slashes(66, QLatin1Char('/'));
    QString text = QStringLiteral("\n") + QString(27, QLatin1Char(' ')) + QStringLiteral("SystemInfo")
        + QString(29, QLatin1Char(' ')) + QLatin1Char('\n') + slashes + QLatin1Char('\n');
    // A null message leaves the line out; an empty one that is not null still prints the label.
    if (!msg.isNull())
        text += QStringLiteral("Message: ") + msg + QLatin1Char('\n');
    text += QStringLiteral("Time : ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char('\n');

    const quint64 limit = MemoryManager::AppMemoryUsageLimit();
    const quint64 usage = MemoryManager::AppMemoryUsage();
    // Usage can exceed the limit; the test keeps the unsigned difference from wrapping and records
    // 0 available instead.
    SystemFigures figures{limit / MiB, (limit > usage ? limit - usage : 0) / MiB, 0};
    auto freeSpaceTask = StorageItemExtensions::GetFreeSpace(IO::StorageFolders::LocalFolder().Path());
    const quint64 freeSpace = co_await freeSpaceTask;
    figures.FreeDiscSpace = freeSpace / MiB;
    {
        // Locked only after the wait, because a mutex held across co_await would block the other
        // accessors meanwhile. If the measurement throws, this point is not reached and the
        // earlier figures stay.
        const std::lock_guard lock(TheState().mutex);
        TheState().figures = figures;
    }

    const QSize maxSize = ImageMaxSize(1.0, false);
    // Graded from the usage and limit read before the wait, so the level agrees with the two
    // numbers printed below it.
    text += QStringLiteral("AppMemoryUsageLevel: ") + MemoryManager::LevelName(MemoryManager::LevelFor(usage, limit))
        + QLatin1Char('\n');
    text += QStringLiteral("AppMemoryUsage: %1 MB\n").arg(usage / MiB);
    text += QStringLiteral("AppMemoryUsageLimit: %1 MB\n").arg(limit / MiB);
    text += QStringLiteral("Free Space: ") + StorageItemExtensions::GetSizeString(freeSpace, 1024, 10, QStringLiteral(" "))
        + QLatin1Char('\n');
    // Whole decimal megapixels, unlike the MiB figures above: 4'194'304 pixels print as 4 MP
    // (2048x2048).
    text += QStringLiteral("MaxImageSize: %1 MP (%2x%3)\n")
                .arg(ImageMaxPixelCount() / 1'000'000)
                .arg(maxSize.width())
                .arg(maxSize.height());
    text += slashes + QLatin1Char('\n');
    co_return text;
}

} // namespace Quorbel
