#include "api/tests/support/FakeMagicService.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace Quorbel::Testing {

QImage FakeMagicService::ResultImage(const QString& name, const QSize& size)
{
    const QByteArray seed = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(static_cast<uchar>(seed[0]) ^ (x * 255 / qMax(1, size.width() - 1)),
                                 static_cast<uchar>(seed[1]) ^ (y * 255 / qMax(1, size.height() - 1)),
                                 static_cast<uchar>(seed[2]), 255));
    return image;
}

void FakeMagicService::AddRoutes(FakeCommunityService& service) const
{
    service.RoutePrefix("POST", PhotosPrefix, [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"code", 0}});
    });
    service.RoutePrefix("POST", EffectsPrefix, [&service](const FakeRequest& request) {
        const QString name = request.Path.mid(EffectsPrefix.size()).section(u'/', 0, 0);
        const QString url = service.Url(ResultsPrefix + name + QStringLiteral(".png")).toString();
        return FakeAnswer::Json({{"status", "success"}, {"code", 0}, {"data", {{"url", url.toStdString()}}}});
    });
    service.RoutePrefix("GET", ResultsPrefix, [size = ResultSize](const FakeRequest& request) {
        const QString name = request.Path.mid(ResultsPrefix.size()).section(u'.', 0, 0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ResultImage(name, *size).save(&buffer, "PNG");
        return FakeAnswer::Raw(png, 200, "image/png");
    });
}

} // namespace Quorbel::Testing
