/*
 * Fills the shared overlay panel with the signed-in user's photos. A show event caused by the
 * program builds a new list, which SetDataModel stores, puts in the grid and announces.
 */
#include "import/network/ImportMyPhotosPage.h"

#include "import/network/CommunityPhotoLists.h"
#include "import/network/QuorbelImportBase.h"
#include "platform/ui/PageRegistry.h"

#include <QPushButton>
#include <QShowEvent>

namespace Quorbel::Import {

void ImportMyPhotosPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ImportMyPhotosPage>(QString::fromLatin1(PageType));
}

ImportMyPhotosPage::ImportMyPhotosPage(QWidget* parent)
    : ImportPhotoOverlayPage(QStringLiteral("MyPicsSection"), QStringLiteral("GridView1"), parent),
      m_username(QuorbelImportBase::SignedInUsername())
{
    setObjectName(QString::fromLatin1(PageType));
    HeaderBtn->setText(m_username);
}

void ImportMyPhotosPage::showEvent(QShowEvent* event)
{
    ImportPhotoOverlayPage::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // list on screen is then kept.
    if (!event->spontaneous())
        ImportMyPhotos_Loaded();
}

void ImportMyPhotosPage::ImportMyPhotos_Loaded()
{
    SetDataModel(MakeMyPhotosList());
}

void ImportMyPhotosPage::SetDataModel(std::shared_ptr<CommunityPhotoList> value)
{
    if (value == dataModel)
        return;
    dataModel = std::move(value);
    ShowList(dataModel);
    emit PropertyChanged(QStringLiteral("DataModel"));
}

} // namespace Quorbel::Import
