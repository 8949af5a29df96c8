/*
 * Makes photos with the ids p0, p1 and so on, whose pictures point at the local machine only.
 */
#pragma once

#include "api/records/community/Photo.h"
#include "social/browser/PhotoDataSource.h"

#include <QList>

#include <memory>

namespace Quorbel::Testing {

inline std::shared_ptr<Photo> TestPhoto(int number)
{
    auto photo = std::make_shared<Photo>();
    photo->set_mainId(QStringLiteral("p%1").arg(number));
    photo->set_url(QUrl(QStringLiteral("http://127.0.0.1:9/p%1.jpg").arg(number)));
    return photo;
}

// Numbers run from first: TestPhotos(2, 3) gives p3 and p4.
inline QList<std::shared_ptr<Photo>> TestPhotos(int count, int first = 0)
{
    QList<std::shared_ptr<Photo>> photos;
    for (int i = first; i < first + count; ++i)
        photos.append(TestPhoto(i));
    return photos;
}

} // namespace Quorbel::Testing
