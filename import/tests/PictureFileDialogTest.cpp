/*
 * Builds a temporary folder holding a subfolder and three photos, then drives a fresh dialog on it
 * for each case. Selection goes straight into the list view's selection model and accept() stands
 * in for the Open button, so no mouse events are needed. Each case checks both the dialog's result
 * and the file names it reports.
 */
#include "import/chooser/sources/PictureFileDialog.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

// Photos picked by mouse in the dialog, with a folder still selected beside
// them as the dialog may leave one: Open takes the photos.
TEST(PictureFileDialogTest, OpenTakesThePhotosPickedBesideASelectedFolder)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("trip"));
    const QStringList photos{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
    for (const QString& name : photos) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        bool withFolder;
        bool multi;
    } cases[] = {{true, true}, {false, true}, {false, false}};
    // A new dialog per case keeps one case's selection out of the next.
    for (const auto& c : cases) {
        PictureFileDialog dialog(nullptr, folder.path(), QStringLiteral("Images (*.png)"), c.multi);
        // Set before show(), since the list view looked up below exists only in Qt's own widget
        // dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto* const list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        auto* const model = qobject_cast<QFileSystemModel*>(list->model());
        ASSERT_NE(model, nullptr);
        const QModelIndex root = list->rootIndex();
        // The model reads the folder asynchronously; four rows are "trip" plus the three photos,
        // as the name filter does not hide folders.
        ASSERT_TRUE(Testing::PumpUntil([&] { return model->rowCount(root) == 4; }));
        QStringList names = c.withFolder ? QStringList{QStringLiteral("trip")} + photos : photos;
        if (!c.multi)
            names = QStringList{photos.first()};
        for (const QString& name : names) {
            const QModelIndex index = model->index(QDir(folder.path()).filePath(name));
            // Select without Clear adds to the selection, so earlier names stay selected.
            list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.withFolder << c.multi;
        QStringList picked;
        for (const QString& path : dialog.Picked())
            picked << QFileInfo(path).fileName();
        // Sorted to match photos, which is already alphabetical, whatever order Picked() gives.
        picked.sort();
        EXPECT_EQ(picked, c.multi ? photos : QStringList{photos.first()}) << c.withFolder << c.multi;
    }
}

} // namespace
} // namespace Quorbel::Controls
