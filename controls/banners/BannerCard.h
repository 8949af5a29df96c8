#pragma once

#include "api/records/community/BannerData.h"

#include <QLabel>

#include <memory>

namespace Quorbel {

class ImageControl;

// One card of a banner strip; its Tag is the banner it shows. A press and
// release in place is a tap; a press that moves is a swipe.
class BannerCard final : public QLabel {
    Q_OBJECT

public:
    BannerCard(std::shared_ptr<BannerData> tag, QWidget* parent);

    const std::shared_ptr<BannerData> Tag;
    ImageControl* Picture() const { return m_picture; }

signals:
    void Tapped(Quorbel::BannerCard* card);
    void ManipulationStarted(double x);
    void ManipulationCompleted(double x);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ImageControl* m_picture;
    double m_pressX = 0;
};

} // namespace Quorbel
