#pragma once

#include <QWidget>

class QTimer;

namespace Quorbel {

// The busy indicator: dims what lies below, swallows input and turns a ring
// while it is shown, with an optional text under the ring. The root grid's
// overlay and the page chrome's indicator are both one. Every setter
// notifies, also when the value does not change.
class LoadingControl final : public QWidget {
    Q_OBJECT

public:
    explicit LoadingControl(QWidget* parent = nullptr);

    bool IsVisible() const { return m_isVisible; }
    void SetIsVisible(bool value);
    const QString& Text() const { return m_text; }
    void SetText(const QString& value);
    // Opacity of the dimming, 0 to 1.
    double BackgroundOpacity() const { return m_backgroundOpacity; }
    void SetBackgroundOpacity(double value);
    bool IsTextVisible() const { return m_isTextVisible; }
    void SetIsTextVisible(bool value);

signals:
    void PropertyChanged(const QString& propertyName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int RingSide = 48;
    static constexpr int RingPen = 4;
    // Where the ring turns, in the control's pixels.
    QRectF Ring() const;

    QTimer* m_timer;
    int m_angle = 0;
    bool m_isVisible = false;
    QString m_text;
    double m_backgroundOpacity = 120.0 / 255.0;
    bool m_isTextVisible = true;
};

} // namespace Quorbel
