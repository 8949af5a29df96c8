#pragma once

#include <QImage>
#include <QString>

class QListWidget;
class QWidget;

namespace Quorbel::Choosers {

// The tile lists of the chooser pages: a wrapping grid or a one-row strip of
// pictures with captions, whose pictures arrive as they load. Clearing a list
// drops the loads still under way for its earlier tiles.
struct ChooserTiles {
    static QListWidget* MakeGrid(QWidget* parent, const QString& objectName);
    static QListWidget* MakeStrip(QWidget* parent, const QString& objectName);
    static void Clear(QListWidget* list);
    // Appends a tile and returns its row.
    // A tile without a caption shows only its picture: a screen reader
    // names it by its kind and its place in the list ("Sticker 3").
    static int Add(QListWidget* list, const QString& caption, const QString& kind = {});
    // The picture at an address ("ms-appx:///", a file or the network).
    static void LoadIcon(QListWidget* list, int row, const QString& address);
    static void SetIcon(QListWidget* list, int row, const QImage& image);
    // The side of the tiles' pictures; the grid's cells follow it.
    static void SetTileSize(QListWidget* list, int side);
    // Marks a tile for removal (a tinted background) or clears the mark.
    static void SetMarked(QListWidget* list, int row, bool marked);
};

} // namespace Quorbel::Choosers
