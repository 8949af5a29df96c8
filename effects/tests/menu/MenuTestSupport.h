#pragma once
// What the catalogue menu's tests share: the test photo as the engine takes
// it, and the program's own package (overlay textures, the packaged
// thumbnail) read where the tree keeps it.
#include "effects-core/MyImage.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QString>

#include <cstring>
#include <memory>

namespace Quorbel::Tests {

inline QString MenuTestData(const QString& name)
{
    return QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects/tests/menu/data/") + name;
}

inline std::shared_ptr<Editor::Effects::MyImage> ToMyImage(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    auto pixels = std::make_shared<Editor::Effects::MyImage>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(pixels->ImageBuffer().data() + std::size_t(y) * image.width() * 4, image.constScanLine(y),
                    std::size_t(image.width()) * 4);
    }
    return pixels;
}

// The cup of coffee, 150 x 100.
inline std::shared_ptr<Editor::Effects::MyImage> CoffeePhoto()
{
    return ToMyImage(QImage(MenuTestData(QStringLiteral("coffee.png"))));
}

// A tap on row of list: a press and a release at its middle.
inline void ClickListRow(QListView* list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// Points the package at the tree's assets/ for as long as it lives.
class TreeAssets {
public:
    TreeAssets()
    {
        qputenv("QUORBEL_ASSETS",
                QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    }
    ~TreeAssets() { qunsetenv("QUORBEL_ASSETS"); }
    TreeAssets(const TreeAssets&) = delete;
    TreeAssets& operator=(const TreeAssets&) = delete;
};

}  // namespace Quorbel::Tests
