#pragma once

#include <QColor>
#include <QWidget>

namespace Quorbel::Editor {

// The colour-splash page's focus circle: a ring 100 units across drawn in the
// colour under its centre, over a thin dark outline so that it shows on any
// picture. It takes no input; the page moves it.
class FocusRing : public QWidget {
public:
    static constexpr int Side = 100;

    explicit FocusRing(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    QPointF Centre() const;
    void SetCentre(QPointF centre);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
};

} // namespace Quorbel::Editor
