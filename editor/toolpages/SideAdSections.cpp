/*
 * Places two banner columns beside a page's work area and follows the page's events through an
 * event filter. Showing the page fills the columns; showing, resizing and news from a banner run
 * Update, which decides whether each column is visible.
 */
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/ToolPageLayout.h"

#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/window/AppModel.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

#include <exception>

namespace Quorbel::Editor {
namespace {

// Before the app model is initialized the answer is no, and the model is not asked.
bool IsPhone()
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

QFrame* Column(QWidget* parent)
{
    auto* column = new QFrame(parent);
    column->setFixedWidth(SideAdSections::ColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    column->hide();
    return column;
}

} // namespace

SideAdSections::SideAdSections(const ToolPageLayout& frame, QWidget* area, QWidget& page, AdUnitEnum unit)
    : QObject(&page), m_page(page), m_left(Column(frame.Root)), m_right(Column(frame.Root)), m_unit(unit)
{
    frame.AddContent(m_left, area, m_right);
    page.installEventFilter(this);
}

// The area needs its parent beforehand, as the columns are created under it.
SideAdSections::SideAdSections(QBoxLayout& column, QWidget* area, QWidget& page, AdUnitEnum unit)
    : QObject(&page),
      m_page(page),
      m_left(Column(area->parentWidget())),
      m_right(Column(area->parentWidget())),
      m_unit(unit)
{
    ToolPageLayout::AddContentRow(column, m_left, area, m_right);
    page.installEventFilter(this);
}

void SideAdSections::Fill()
{
    if (IsPhone())
        return;
    for (QFrame* column : {m_left, m_right}) {
        // Fill runs at every show, so a column with a banner is skipped, while one whose banner
        // failed gets another try.
        if (!column->layout()->isEmpty())
            continue;
        try {
            Platform::AdControl* const ad =
                AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, m_unit);
            column->layout()->addWidget(ad);
            // A banner's ad can come or fail after the page was laid out, so visibility is decided
            // again each time.
            connect(ad, &Platform::AdControl::AdRefreshed, this, &SideAdSections::Update);
            connect(ad, &Platform::AdControl::ErrorOccurred, this, &SideAdSections::Update);
        } catch (const std::exception&) {
            // No banner: the column stays hidden.
        }
    }
}

void SideAdSections::Update()
{
    const bool wide = !IsPhone() && m_page.window()->width() > WidthLimit;
    for (QFrame* const column : {m_left, m_right})
        column->setVisible(wide && Platform::AdControl::HoldsAd(*column));
}

bool SideAdSections::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page) {
        // Filling comes first, so that Update already finds the new banners.
        if (event->type() == QEvent::Show)
            Fill();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            Update();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Quorbel::Editor
