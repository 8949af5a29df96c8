/*
 * Keeps the recents grid in step with the chooser's list of recents and acts on its clicks and
 * right clicks. The list is the one thing to change: the constructor ties the grid to the list's
 * insert and remove signals, so a tile appended or removed there shows up at the same row. That
 * tie covers only later changes, so it must exist before Fill appends the leading tiles. A click
 * finds its tile by row and takes one of five ways: camera, background, collage, stored recent or
 * library file. The coroutines work on a copy of the tile and check that the chooser is still
 * there after a wait.
 */
#include "import/chooser/sources/RecentSource.h"

#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ChooserText.h"
#include "import/chooser/CollageFunctions.h"
#include "import/chooser/sources/CameraSource.h"
#include "import/chooser/sources/GallerySource.h"
#include "import/folders/FolderPictures.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "texts/TextPlaceholders.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace Quorbel::Controls {

namespace {

// One of the packaged tile icons; null when the package lacks it, which
// leaves the tile its caption alone.
QImage PackagedIcon(const QString& name)
{
    return QImage(IO::WFile(QStringLiteral("ms-appx:///Assets/resources/icons/") + name).FileFullPath());
}

// What a screen reader says of a recent: a picture of the library by its
// file's name, a stored one by when the editor opened it.
QString RecentName(const ChoosePicRecentItem& tile)
{
    // Tested first, so the key of a library picture is never read as a date.
    if (tile.IsFile)
        return QFileInfo(tile.FilePath).fileName();
    const QDateTime opened = QDateTime::fromString(tile.key, InAppManagers::ChoosePicFileManager::KeyFormat);
    // A key that is not a date in KeyFormat still leaves the tile with a spoken name, the plain
    // word for a photo.
    if (!opened.isValid())
        return ChooserText("gen_photo", "Photo");
    return TextPlaceholders::Fill(ChooserText("recent_photo_opened", "Photo opened %s"),
                                  {{u"%s", QLocale().toString(opened, QLocale::ShortFormat)}});
}

} // namespace

RecentSource::RecentSource(ChoosePicControlNew& chooser, CameraSource& camera) : m_chooser(chooser), m_camera(camera)
{
    FollowTiles();
}

// Tiles already in the list are not replayed, only later changes reach the grid. The lambdas hold
// the list and grid as plain pointers: a shared pointer to the list, kept in a connection of the
// list's own signal, would keep the list alive for good. The chooser is the context object, so the
// connections end with it.
void RecentSource::FollowTiles()
{
    const auto& items = m_chooser.RecentImageSources();
    QListWidget* const grid = m_chooser.RecentGridView;
    QObject::connect(items.get(), &ObservableItemsSignals::Inserted, &m_chooser, [items = items.get(), grid](int index) {
        const ChoosePicRecentItem& tile = items->At(index);
        QImage picture = tile.Image;
        // A picture already in memory wins; the file is decoded only when there is none.
        if (picture.isNull() && tile.WFile)
            picture = QImage(tile.WFile->FileFullPath());
        QString label;
        if (tile.IsCamera) {
            label = ChooserText("gen_camera", "Camera");
            picture = PackagedIcon(QStringLiteral("ic_chooser_camera.png"));
        } else if (tile.IsBackground) {
            label = ChooserText("button_background", "Background");
            picture = PackagedIcon(QStringLiteral("ic_chooser_background.png"));
        }
        auto* const item = new QListWidgetItem(ChoosePicControlNew::TileIcon(picture), label);
        // A recent picture shows no words: a screen reader says when it was
        // opened (its key), never the name of the copy the recents keep.
        if (label.isEmpty())
            item->setData(Qt::AccessibleTextRole, RecentName(tile));
        // Inserting at the list's own index keeps grid row and list index equal, which both click
        // handlers rely on to find the tile.
        grid->insertItem(index, item);
    });
    // takeItem gives the item up without freeing it, so it is deleted here.
    QObject::connect(items.get(), &ObservableItemsSignals::Removed, &m_chooser,
                     [grid](int index) { delete grid->takeItem(index); });
}

void RecentSource::Fill(bool isPhone)
{
    const auto& items = m_chooser.RecentImageSources();
    ChoosePicRecentItem camera;
    camera.IsCamera = true;
    items->Append(camera);
    // Multi mode has one leading tile, single mode two. RecentGridView_ItemClick subtracts the
    // same number from the row, so the two places must change together.
    if (!m_chooser.IsMultiSelect()) {
        ChoosePicRecentItem background;
        background.IsBackground = true;
        items->Append(background);
    }
    // Not waited for: the leading tiles show at once and the recents join the same list behind
    // them.
    FireAndForget(m_chooser.Manager().GetAllRecents(items, isPhone));
}

void RecentSource::Recent_Click()
{
    if (m_chooser.HostCallbacks().SetHeader)
        m_chooser.HostCallbacks().SetHeader(ChooserText("gen_recent", "Recent"));
    m_chooser.RecentGridView->setVisible(true);
    m_chooser.PageView->setVisible(false);
    m_chooser.Header_Click();
}

QCoro::Task<void> RecentSource::RecentGridView_ItemClick(int index)
{
    const std::shared_ptr<ChoosePicControlNew::RecentItems> items = m_chooser.RecentImageSources();
    // A row that no longer matches the list is ignored before the grid is disabled, so nothing has
    // to be restored.
    if (index < 0 || index >= items->Count())
        co_return;
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    // A copy, since the list may change during the waits below and a reference into it could then
    // dangle.
    const ChoosePicRecentItem tile = items->At(index);
    const bool multi = m_chooser.IsMultiSelect();
    m_chooser.LoadControl->setVisible(true);
    m_chooser.RecentGridView->setEnabled(false);
    if (tile.IsCamera) {
        // The camera is started but not waited for, so the lines after the branches run while it
        // may still be opening.
        auto opening = m_camera.Camera_Click();
        FireAndForget(std::move(opening));
    } else if (tile.IsBackground) {
        // The background chooser answers into the same pipe.
        const QString page = QStringLiteral("BackgroundChooser");
        // Without the registered page or a pipe to answer into, no popup is made. The popup gets
        // the pipe by its name, not as an object.
        if (Platform::PageRegistry::IsRegistered(page) && m_chooser.DesinationPipe()) {
            PopupFrame* frame = PopupFrame::CreatePopFrame();
            frame->Navigate(page, QVariantMap{{QStringLiteral("DesinationPipe"), m_chooser.DesinationPipe()->Name()}});
            if (m_chooser.HostCallbacks().CloseChoosePic)
                m_chooser.HostCallbacks().CloseChoosePic();
        }
    } else if (multi) {
        if (!m_chooser.IsCollageFull()) {
            try {
                std::optional<IO::WFile> copy;
                QImage canvas;
                if (tile.IsFile) {
                    copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(tile.FilePath, false);
                    canvas = tile.Image;
                } else {
                    copy = co_await m_chooser.Manager().GetRecentImageAsync(tile.key, CancellationToken::None());
                    // The canvas of a stored recent is decoded from the tile's own file, not from
                    // the fresh copy. A tile without a file passes on an empty canvas.
                    if (copy && tile.WFile)
                        canvas = co_await CollageFunctions::CanvasBitmapFrom(*tile.WFile);
                }
                // The chooser is checked twice, because preparing the copy is another wait during
                // which it can go away.
                if (self && copy) {
                    co_await ChoosePicControlNew::PrepareForCollage(*copy);
                    if (self)
                        co_await m_chooser.AddToCollage(*copy, std::move(canvas), RecentName(tile));
                }
            } catch (...) {
                // The pick is left out.
            }
        }
    } else if (!tile.IsFile) {
        // Already a private copy, tagged as a recent.
        std::optional<IO::WFile> picture =
            co_await m_chooser.Manager().GetRecentImageAsync(tile.key, CancellationToken::None());
        if (self && picture) {
            m_chooser.HandOver(*picture);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::recent);
        }
    } else {
        try {
            // QFileInfo gives size 0 for a missing file too, so a deleted picture and an empty one
            // both throw here and end in the corrupted file message.
            if (QFileInfo(tile.FilePath).size() < 1)
                throw std::runtime_error("empty picture");
            std::optional<IO::WFile> copy =
                co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(tile.FilePath, true);
            if (self && copy) {
                // Done before the handover, so the receiver gets a copy whose origin is already
                // set.
                co_await GallerySource::ApplyDateTakenOrigin(tile.FilePath, *copy);
                if (self) {
                    m_chooser.HandOver(*copy);
                    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
                }
            }
        } catch (...) {
            if (self)
                Import::ShowCorruptedFile();
        }
    }
    if (!self)
        co_return;
    m_chooser.LoadControl->setVisible(false);
    m_chooser.RecentGridView->setEnabled(true);
    if (tile.IsFile || (!tile.IsCamera && !tile.IsBackground)) {
        // The reported position counts pictures only. Row 5 is reported as 3 in single mode (5 -
        // 2) and as 4 in multi mode (5 - 1).
        const int leading = multi ? 1 : 2;
        AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, !tile.IsFile, index - leading,
                                                        PhotoClickSource::recent);
    }
    m_chooser.CloseAfterPick();
}

QCoro::Task<void> RecentSource::recentProject_RightTapped(int index)
{
    const std::shared_ptr<ChoosePicControlNew::RecentItems> items = m_chooser.RecentImageSources();
    if (index < 0 || index >= items->Count())
        co_return;
    const ChoosePicRecentItem tile = items->At(index);
    // Deleting goes by the key of a stored recent, so the leading tiles and the library's own
    // files are turned away before anything is asked.
    if (tile.IsCamera || tile.IsBackground || tile.IsFile)
        co_return;
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    const bool confirmed = co_await ConfirmActionPopup::Show(
        ChooserText("delete_project_message", "Are you sure you want to delete this project file"), QString(),
        ChooserText("gen_delete", "Delete"), ChooserText("gen_cancel", "Cancel"));
    if (!self || !confirmed)
        co_return;
    // The row is looked up again by key, since the list may have shifted while the question was
    // open: a tile asked about at row 4 is at row 5 after an insert above it. Library files are
    // passed over even if their key is equal.
    for (int i = 0; i < items->Count(); ++i) {
        if (items->At(i).key == tile.key && !items->At(i).IsFile) {
            // The Removed signal takes the tile out of the grid. The loop stops here because the
            // rows behind have moved up by one.
            items->RemoveAt(i);
            break;
        }
    }
    auto deleting = m_chooser.Manager().DeleteRecentImageByKey(tile.key);
    FireAndForget(std::move(deleting));
}

} // namespace Quorbel::Controls
