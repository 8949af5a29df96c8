#pragma once

#include <QString>

#include <utility>

namespace Quorbel::Import {

// One tile of the blank canvas page's background grid.
struct BackgroundItem {
    // The tile that switches to drawing on a photo.
    bool IsDrowOnPhoto = false;
    // The plain white canvas: nothing is fetched.
    bool IsBlankBackground = false;
    // The name its list gives it (English, from the packaged list).
    QString Name;
    QString FilePath;
    // Fetched for canvases of at most 1024 on both sides.
    QString FileUrl;
    // Fetched when a canvas side exceeds 1024.
    QString FileUrlLarge;

    static BackgroundItem DrawOnPhoto() { return {true, false, {}, {}, {}, {}}; }
    static BackgroundItem Blank() { return {false, true, {}, {}, {}, {}}; }
    static BackgroundItem Picture(QString name, QString filePath, QString fileUrl, QString fileUrlLarge)
    {
        return {false, false, std::move(name), std::move(filePath), std::move(fileUrl), std::move(fileUrlLarge)};
    }
};

} // namespace Quorbel::Import
