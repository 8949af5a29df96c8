#pragma once

#include "api/answers/Responce.h"

#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace Quorbel {

// A "before" and "after" picture pair of the sign-in screen, with the
// renders that the screen shows.
//
// JSON (after the inherited members): order, before, after.
class PhotoLoginBackground : public Responce {
public:
    // Below this app memory limit the pictures are fetched in the reduced size.
    static constexpr quint64 FullSizeMemoryMB = 400;
    static constexpr int RenderDpi = 144;

    PhotoLoginBackground() { SetDefaultValues(); }

    int order = 0;
    QString before;
    QString after;

    QString before_480x480() const { return before + QStringLiteral("?r480x480"); }
    QString after_480x480() const { return after + QStringLiteral("?r480x480"); }

    // The renders; nothing until a render has finished.
    const std::shared_ptr<const QImage>& beforeBmp() const { return beforeImage; }
    const std::shared_ptr<const QImage>& afterBmp() const { return afterImage; }

    // Fetch the picture through the image caches and render it. Without
    // render, a picture already rendered is kept. A failed fetch or a file
    // that is no picture ends the task with that error and keeps the earlier
    // render; a pair without an address fails with std::invalid_argument.
    QCoro::Task<> GetBeforeBmp(bool render);
    QCoro::Task<> GetAfterBmp(bool render);

    // The address fetched for a picture at an app memory limit.
    static QString AddressFor(const QString& full, const QString& reduced, quint64 memoryLimitMB);

private:
    QCoro::Task<> Render(bool render, QString full, QString reduced, std::shared_ptr<const QImage>& target);

    std::shared_ptr<const QImage> beforeImage;
    std::shared_ptr<const QImage> afterImage;
};

void to_json(nlohmann::json& json, const PhotoLoginBackground& value);
void from_json(const nlohmann::json& json, PhotoLoginBackground& value);

} // namespace Quorbel
