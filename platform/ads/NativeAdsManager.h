#pragma once

#include "platform/ads/AdErrorCode.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace Quorbel::Platform {

// An ad whose parts the program lays out itself.
struct NativeAd {
    struct Image {
        QUrl Url;
        int Width = 0;
        int Height = 0;
    };

    QString Title;
    QString Description;
    QList<Image> MainImages;
    QString CallToActionText;
    QString SponsoredBy;

    // The panel that shows the ad, once it is filled.
    void RegisterAdContainer(QWidget* container) { Container = container; }
    QPointer<QWidget> Container;
};

// Asks the current provider for native ads of one ad unit.
class NativeAdsManager : public QObject {
    Q_OBJECT

public:
    NativeAdsManager(QString applicationId, QString adUnitId, QObject* parent = nullptr);

    const QString ApplicationId;
    const QString AdUnitId;

    void RequestAd();

    // For the provider.
    void ReportAd(std::shared_ptr<NativeAd> ad);
    void ReportError(AdErrorCode code);

signals:
    void AdReady(std::shared_ptr<Quorbel::Platform::NativeAd> ad);
    void ErrorOccurred(Quorbel::Platform::AdErrorCode code);
};

} // namespace Quorbel::Platform
