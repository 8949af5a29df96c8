/*
 * Fetches and decodes the two sign-in pictures and maps the record to and from JSON. GetBeforeBmp
 * and GetAfterBmp differ only in the address and image slot they hand to Render, which picks a
 * size by memory limit, downloads the file, decodes it and replaces the slot. The JSON functions
 * carry the addresses, not the rendered images.
 */
#include "api/records/community/PhotoLoginBackground.h"

#include "core/imaging/ImageDecodeException.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "core/net/ImageDownloader.h"
#include "foundation/info/QuorbelConst.h"

#include <QImageReader>

#include <stdexcept>

namespace Quorbel {

QString PhotoLoginBackground::AddressFor(const QString& full, const QString& reduced, quint64 memoryLimitMB)
{
    // The limit itself counts as enough: 399 gives the reduced address, 400 the full one.
    return memoryLimitMB < FullSizeMemoryMB ? reduced : full;
}

QCoro::Task<> PhotoLoginBackground::GetBeforeBmp(bool render)
{
    return Render(render, before, before_480x480(), beforeImage);
}

QCoro::Task<> PhotoLoginBackground::GetAfterBmp(bool render)
{
    return Render(render, after, after_480x480(), afterImage);
}

// The addresses are taken by value because the coroutine can outlive the temporaries passed in.
// The target refers to a member, so the record must stay alive until the task ends.
QCoro::Task<> PhotoLoginBackground::Render(bool render, QString full, QString reduced,
                                           std::shared_ptr<const QImage>& target)
{
    if (!render && target)
        co_return;
    // Tests the full address, since the reduced one is never empty: its size suffix is added even
    // to an empty address.
    if (full.isEmpty())
        throw std::invalid_argument("The sign-in picture has no address");
    const QString address = AddressFor(full, reduced, QuorbelConst::MemoryLimitMB());
    const auto file = co_await ImageCache::ImageDownloader::PrefetchImageAsync(address);
    if (!file)
        throw std::runtime_error("The sign-in picture could not be fetched: " + address.toStdString());

    QImageReader reader(file->FileFullPath());
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Imaging::ImageDecodeException(reader.errorString());

    // The render: the picture premultiplied, marked 144 dpi. The record only
    // decodes; the sign-in page draws it.
    auto surface = std::make_shared<QImage>(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Qt counts dots per metre: 144 / 0.0254 is 5669.29, rounded to 5669.
    const int dotsPerMeter = qRound(RenderDpi / 0.0254);
    surface->setDotsPerMeterX(dotsPerMeter);
    surface->setDotsPerMeterY(dotsPerMeter);
    // Assigned last, after the steps that can throw, so a failure leaves the earlier image in
    // place.
    target = std::move(surface);
}

void to_json(nlohmann::json& json, const PhotoLoginBackground& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["order"] = value.order;
    json["before"] = value.before;
    json["after"] = value.after;
}

void from_json(const nlohmann::json& json, PhotoLoginBackground& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "order", value.order);
    Json::ReadMember(json, "before", value.before);
    Json::ReadMember(json, "after", value.after);
}

} // namespace Quorbel
