#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Quorbel::Testing {

// Real photographs in place of the pictures the fake's areas draw (flat
// colours, gradients), so that the feeds, profiles, explore, contests and the
// shop look as they do against the service. The photos come from a folder
// (the project's tests/photos), each decoded the first time a picture is
// asked for; a picture is a photo cropped to fill its size, kept as PNG once
// made.
class FakePhotos {
public:
    static constexpr int SmallestSide = 240;

    // The photos of folder that are shown (the colour photographs among the
    // test photos); those missing are left out.
    explicit FakePhotos(QString folder);

    // Whether the folder holds any of the photos.
    bool IsEmpty() const;
    // Picture n at size: photo n modulo their number, one for each
    // neighbouring n, another part of it (or its mirror image) for numbers
    // a round of photos apart; its grey form when grey.
    QImage Picture(qsizetype n, const QSize& size, bool grey = false) const;
    QByteArray Png(qsizetype n, const QSize& size, bool grey = false) const;

    // Every picture the routes under prefix answer (a 200 PNG) becomes a
    // photo picture of its shape, at least SmallestSide pixels on its short
    // side: the number the file is named after ("/fake-images/12.png"), else
    // one that the path stands for. Nothing changes when photos is empty.
    static void Serve(FakeCommunityService& service, const QString& prefix, std::shared_ptr<const FakePhotos> photos);

private:
    const QList<QImage>& Photos() const;

    QString m_folder;
    QStringList m_present;
    mutable std::optional<QList<QImage>> m_photos;
    mutable QHash<QString, QByteArray> m_pngs;
};

} // namespace Quorbel::Testing
