/*
 * Puts a search box above the shared photo grid and holds one list at a time. Showing the page
 * keeps a list that has photos or asks for an unfiltered one, while Enter in the box leads to
 * SearchInRWK, which drops the old list and asks for a new one. New lists pass through
 * SetReworkableDataModel, which keeps the field, the grid and the PropertyChanged signal in step.
 */
#include "import/network/ImportReworkablePage.h"

#include "import/network/CommunityPhotoLists.h"
#include "platform/ui/PageRegistry.h"
#include "texts/AppResources.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Quorbel::Import {

void ImportReworkablePage::RegisterPageType()
{
    Platform::PageRegistry::Register<ImportReworkablePage>(QString::fromLatin1(PageType));
}

ImportReworkablePage::ImportReworkablePage(QWidget* parent)
    : ImportPhotoOverlayPage(QStringLiteral("ReworkableSection"), QStringLiteral("GridView"), parent),
      SearchInRWKTBox(new QLineEdit)
{
    setObjectName(QString::fromLatin1(PageType));
    HeaderBtn->setText(AppResources::gen_reworkable());
    SearchInRWKTBox->setObjectName(QStringLiteral("SearchInRWKTBox"));
    SearchInRWKTBox->setPlaceholderText(AppResources::gen_search());
    SearchInRWKTBox->installEventFilter(this);
    TopBar->layout()->addWidget(SearchInRWKTBox);
}

void ImportReworkablePage::showEvent(QShowEvent* event)
{
    ImportPhotoOverlayPage::showEvent(event);
    if (!event->spontaneous())
        ImportReworkable_Loaded();
}

void ImportReworkablePage::ImportReworkable_Loaded()
{
    if (!freeDataModel || freeDataModel->rowCount() == 0)
        GetRWKImages(QString());
    // This matters for a list that was kept; a new one is already in the grid by now, and ShowList
    // then leaves the grid alone.
    ShowList(freeDataModel);
}

void ImportReworkablePage::SetReworkableDataModel(std::shared_ptr<CommunityPhotoList> value)
{
    if (value == freeDataModel)
        return;
    freeDataModel = std::move(value);
    ShowList(freeDataModel);
    emit PropertyChanged(QStringLiteral("ReworkableDataModel"));
}

void ImportReworkablePage::GetRWKImages(const QString& queryText)
{
    SetReworkableDataModel(MakeReworkableList(queryText));
}

void ImportReworkablePage::SearchInRWK()
{
    const QString text = SearchInRWKTBox->text();
    // At the first Enter in an empty box m_queryText holds no value, which differs from "", so the
    // feed is asked for. A second Enter compares "" with "" and stops here.
    if (m_queryText == text)
        return;
    m_queryText = text;
    SetReworkableDataModel(nullptr);
    GetRWKImages(text);
}

bool ImportReworkablePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SearchInRWKTBox && IsEnterReleased(*event))
        SearchInRWK();
    return ImportPhotoOverlayPage::eventFilter(watched, event);
}

} // namespace Quorbel::Import
