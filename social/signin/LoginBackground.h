#pragma once

#include "api/records/community/PhotoLoginBackground.h"
#include "platform/ui/DispatcherTimer.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel::Social {

// The slideshow behind the sign-in form: each community photo first before,
// then after editing, one fade every four seconds, the pairs in list order
// and round again. The picture that a fade reveals is put into the image
// hidden at that moment. Without pictures the ground stays dark.
class LoginBackground final : public QWidget {
    Q_OBJECT

public:
    using Photos = QList<std::shared_ptr<PhotoLoginBackground>>;
    static constexpr std::chrono::milliseconds StepInterval{4000};
    static inline int FadeDurationMs = 800;

    explicit LoginBackground(QWidget* parent = nullptr);

    const Photos& BackgroundPhotosCollection() const { return m_photos; }
    // Stores the pairs and, when nobody is signed in, loads them and starts
    // the show.
    void SetBackgroundPhotosCollection(Photos photos);
    // After the window came back: the pairs fetched and rendered anew, the
    // show from the first pair again.
    void SetBackgroundsAfterMinimize(Photos photos);
    // Loads the pictures of every pair, one pair after the other, and
    // (re)starts the show; failures end it silently.
    QCoro::Task<void> GetBackgroundPhotos(bool reload);
    // Ends the show: the page went away or somebody signed in.
    void Stop();

    int orderNumber() const { return m_orderNumber; }
    // The picture in view: the front one once a fade has brought it in.
    QImage ShownPicture() const;
    Platform::DispatcherTimer& timerOfPhotos() { return m_timer; }
    QPropertyAnimation* FadeAnimationSb() const { return m_fade; }

    QWidget* LoginBgImageGrid;
    Platform::ImageView* BackImage;
    Platform::ImageView* FrontImage;

private:
    void HandleBgDataConsistState();
    void TimerOfPhotos_Tick();
    void FadeAnimationSb_Completed();
    // Towards 1 the front image comes into view.
    bool FadesIn() const;

    Photos m_photos;
    int m_orderNumber = 0;
    Platform::DispatcherTimer m_timer;
    QGraphicsOpacityEffect* m_frontOpacity;
    QPropertyAnimation* m_fade;
    // Each load bumps it, so an earlier load that finishes late starts nothing.
    int m_generation = 0;
};

} // namespace Quorbel::Social
