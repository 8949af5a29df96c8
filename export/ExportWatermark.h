#pragma once

#include "api/client/SettingsRecords.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// The watermark of pictures that leave the program: which one is used, its
// logo and the copy with logo and name burnt in.
class ExportWatermark {
public:
    ExportWatermark() = delete;

    static inline const QString BuiltInLogo = QStringLiteral("ms-appx:///Assets/watermark.png");
    static constexpr double BuiltInScale = 0.2;

    // The packaged logo at a fifth of the picture's width.
    static Watermark BuiltIn();
    // The downloaded settings' watermark when there is network and the
    // settings hold one, else the built-in one. Only an https logo address
    // is ever fetched: any other one (plain http, a local file, a package
    // path the service should not name) gives the packaged logo.
    static Watermark Choose(const std::optional<Watermark>& fromSettings, bool hasInternet);

    // The logo picture: the packaged one, or the image downloader's copy of
    // an https address, which falls back to the packaged one when it cannot
    // be had. Null only when even the packaged logo is unreadable.
    static QCoro::Task<QImage> LoadLogo(QUrl address);
    static QImage PackagedLogo();

    // The picture with the logo (scale x its width, in its bottom-right
    // corner) and, unless name is empty, the name in white beneath it.
    static QImage Burn(const QImage& picture, const QImage& logo, const QString& name, double scale);
};

} // namespace Quorbel
