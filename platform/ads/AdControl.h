#pragma once

#include "platform/ads/AdErrorCode.h"

#include <QWidget>

namespace Quorbel::Platform {

// A banner ad slot. It asks the current provider for an ad once it has been
// created (on the next turn of the loop); a slot that gets no ad collapses,
// so a page never keeps an empty strip, and shows again when an ad comes.
class AdControl : public QWidget {
    Q_OBJECT

public:
    explicit AdControl(QWidget* parent = nullptr);

    QString ApplicationId;
    QString AdUnitId;
    bool HasAd() const { return m_hasAd; }
    // Whether holder's own banner has an ad: a column or border kept for a
    // banner shows only then, so a page never keeps an empty strip.
    static bool HoldsAd(const QWidget& holder);

    // For the provider.
    void ReportAd();
    void ReportError(AdErrorCode code);

signals:
    void AdRefreshed();
    void ErrorOccurred(Quorbel::Platform::AdErrorCode code);

private:
    bool m_hasAd = false;
};

} // namespace Quorbel::Platform
