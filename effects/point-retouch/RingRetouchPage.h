#pragma once

#include "effects/point-retouch/PointRetouchPage.h"
#include "effects/point-retouch/RetouchRing.h"

#include <memory>

namespace Quorbel::Editor::Effects {

// A point-retouch page that applies inside a ring the user places, with a
// replace button (the red-eye and colour-eye pages). A one-pointer drag that
// starts on the ring moves it, one that starts on its handle resizes it; a
// pinch keeps the ring's screen size and carries it with the fingers.
class RingRetouchPage : public PointRetouchPage {
    Q_OBJECT

public:
    explicit RingRetouchPage(QWidget* parent = nullptr);
    ~RingRetouchPage() override;

    QPushButton* replaceBtn = nullptr;
    RetouchRing& Ring() { return *m_ring; }
    RingFrame Frame() const;

protected:
    QCoro::Task<void> OnPictureLoaded() override;
    void OnPictureResized(QSizeF old, QSizeF now) override;
    void OnOnePointerPressed(const Platform::PointerRoutedEventArgs& e) override;
    void OnOnePointerMoved(const Platform::PointerRoutedEventArgs& e) override;
    void OnPanned(QPointF delta) override;
    void OnPinched(bool first) override;
    void SetBusy(bool busy) override;
    void UpdateButtons() override;
    // Whether the page offers the ring and the replace button now.
    virtual bool OffersRing() const { return true; }

private:
    enum class Drag { None, Ring, Handle };
    std::unique_ptr<RetouchRing> m_ring;
    Drag m_drag = Drag::None;
};

} // namespace Quorbel::Editor::Effects
