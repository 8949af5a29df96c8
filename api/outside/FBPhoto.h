#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

namespace Quorbel {

struct FBItem;

// A photo as the photo chooser shows it.
struct FBPhoto {
    QString Id;
    QString Description;
    std::optional<QUrl> ImageUri;
    QImage Image;

    explicit FBPhoto(const FBItem& item);
    bool operator==(const FBPhoto& other) const { return Id == other.Id; }
};

} // namespace Quorbel
