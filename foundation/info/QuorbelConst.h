#pragma once

#include <QBrush>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>
#include <utility>

namespace Quorbel {

// App-wide limits and constants: above all how large an image the program may
// load and edit, from the memory it may use.
class QuorbelConst {
public:
    static inline const QString PlusBoundingKey = QStringLiteral("PlusBoundingKey");
    static inline const QString ChoosePicArrowBoundingKey = QStringLiteral("ChoosePicToolTipKey");
    static inline const QString StickerViewSaveToolTipKey = QStringLiteral("StickerViewSaveToolTipKey");

    // (memory in bytes, largest pixel count), ascending.
    static constexpr std::array<std::pair<quint64, quint32>, 4> ImageSizeLimitPairs{{
        {10'485'760, 102'400},
        {241'172'480, 1'048'576},
        {471'859'200, 2'560'000},
        {681'574'400, 4'194'304},
    }};
    static constexpr quint32 Pixels1024 = 1024 * 1024;
    static constexpr quint64 MaxMemoryCap = 2'147'483'647;
    static constexpr int RateUsDelay = 172'800;

    static const QBrush LikedFillUWPBrush;
    static const QBrush RepostFillUWPBrush;
    static const QBrush MagendsBrush;
    static const QBrush BlackBrush;
    static const QBrush PurleBrush;
    static const QStringList EffectsNameList;
    static constexpr QSize ShopItemPopupSize{420, 670};

    static QSizeF ImageMinSize();
    static void SetImageMinSize(QSizeF size);

    // The memory the limits follow: on a phone the app memory limit (at most
    // MaxMemoryCap), elsewhere MaxMemoryCap. Fails like AppInfo::Current
    // before the application information exists.
    static quint64 MaxMemory();
    // The app memory limit in whole MiB.
    static quint64 MemoryLimitMB();
    // The pixel budget of MaxMemory(), recomputed on every call.
    static quint32 ImageMaxPixelCount();
    // The budget for a memory figure: linear between the table's points, the
    // top row's count from its memory on.
    static quint32 ImageMaxPixelCountFor(quint64 memory);

    // The largest whole-pixel size of the aspect ratio (width / height) within
    // the budget (1024 x 1024 pixels with is1024).
    static QSize ImageMaxSize(double aspectRatio, bool is1024);
    static QSize ImageMaxSize(QSizeF size, bool is1024);
    static QSize ImageMaxSize(double width, double height, bool is1024);
    static QSize ImageMaxSizeFor(double aspectRatio, quint32 pixelBudget);

    static bool IsLowerOrEqualThenMaxSize(double width, double height);
    static bool IsLowerOrEqualThenMaxSize(QSizeF size);
    static bool IsLowerOrEqualThen1024(double width, double height);
    // 4096 on a phone, 8192 elsewhere.
    static int TargetMaxSize();
    // Within the pixel budget, at least ImageMinSize and at most TargetMaxSize
    // on each side; all bounds inclusive.
    static bool IsSizeBoundingAppMinAndMaxSize(double width, double height);

    // The figures crash reports carry, recorded by LogSystemInfo (MiB).
    struct SystemFigures {
        quint64 TotalMemory = 0;
        quint64 AvailableMemory = 0;
        quint64 FreeDiscSpace = 0;
    };
    static std::optional<SystemFigures> LastSystemFigures();
    // The system banner written at start-up; records the figures above.
    static QCoro::Task<QString> LogSystemInfo(QString msg);
};

} // namespace Quorbel
