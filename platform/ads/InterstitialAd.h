#pragma once

#include "platform/ads/AdErrorCode.h"

#include <QObject>
#include <QString>

namespace Quorbel::Platform {

// The one full-screen video ad.
class InterstitialAd : public QObject {
    Q_OBJECT

public:
    enum class State { NotReady, Ready, Showing, Closed };
    enum class AdType { Video, Display };

    using QObject::QObject;

    State GetState() const { return m_state; }
    // Asks the current provider for an ad; the state is NotReady until it
    // reports.
    void RequestAd(AdType type, const QString& applicationId, const QString& adUnitId);
    // Shows a ready ad; does nothing otherwise.
    void Show();

    AdType RequestedType() const { return m_type; }
    QString ApplicationId() const { return m_applicationId; }
    QString AdUnitId() const { return m_adUnitId; }

    // For the provider.
    void ReportReady();
    void ReportError(AdErrorCode code);
    void ReportCancelled();
    void ReportCompleted();

signals:
    void AdReady();
    void ErrorOccurred(Quorbel::Platform::AdErrorCode code);
    void Cancelled();
    void Completed();

private:
    State m_state = State::NotReady;
    AdType m_type = AdType::Video;
    QString m_applicationId;
    QString m_adUnitId;
};

} // namespace Quorbel::Platform
