#pragma once

#include "core/files/WFile.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/Frame.h"
#include "shell/app/AppModel.h"
#include "shell/tests/app/ShellTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

inline Platform::Frame& RootFrame() { return *AppModel::CurrentModel().RootFrame(); }

// A picture in the test's temporary folder.
inline IO::WFile WriteTestPicture(const QImage& image, const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

// Four flat quarters (red, green, blue, yellow from the top left, clockwise),
// so that where a pixel came from reads from its colour.
inline QImage Quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(240, 220, 20), qRgb(30, 40, 220)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colours[(y >= h / 2 ? 2 : 0) + ((x >= w / 2) != (y >= h / 2) ? 1 : 0)]);
    return image;
}

// Opens a tool page on the root frame as the editor does, with the window
// sized so that the page's layout root gets layoutSize.
template <typename Page>
Page* OpenToolPage(const QString& type, const IO::WFile& file, const QString& pipe, QSize layoutSize,
                   QVariantMap extra = {})
{
    QVariantMap parameters{{"SourceImageFile", Editor::EditorComponent::FileToParameter(file)},
                           {"DestinationPipe", pipe}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        parameters.insert(it.key(), it.value());
    RootFrame().Navigate(type, parameters);
    Page* page = qobject_cast<Page*>(RootFrame().Content());
    if (!page)
        return nullptr;
    QWidget* window = page->window();
    for (int attempt = 0; attempt < 3 && page->LayotRoot->size() != layoutSize; ++attempt) {
        window->resize(window->size() + layoutSize - page->LayotRoot->size());
        PumpShellUntil([&] { return page->LayotRoot->size() == layoutSize; }, 500);
    }
    EXPECT_EQ(page->LayotRoot->size(), layoutSize);
    return page;
}

} // namespace Quorbel::Testing
