#include "platform/ads/AdControl.h"

#include "platform/ads/IAdProvider.h"

#include <QPointer>
#include <QTimer>

namespace Quorbel::Platform {

AdControl::AdControl(QWidget* parent) : QWidget(parent)
{
    QTimer::singleShot(0, this, [this] { IAdProvider::Current().RequestBanner(*this); });
}

bool AdControl::HoldsAd(const QWidget& holder)
{
    const AdControl* const ad = holder.findChild<AdControl*>(QString(), Qt::FindDirectChildrenOnly);
    return ad && ad->HasAd();
}

void AdControl::ReportAd()
{
    m_hasAd = true;
    emit AdRefreshed();
}

void AdControl::ReportError(AdErrorCode code)
{
    if (code == AdErrorCode::NoAdAvailable) {
        m_hasAd = false;
        setVisible(false);
    }
    emit ErrorOccurred(code);
}

} // namespace Quorbel::Platform
