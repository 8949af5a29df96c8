#pragma once

#include <QWidget>

namespace Quorbel::Editor {

// A part of a panel that slides shut and open: Openness 1 is its full height,
// 0 hides it, between them its height is that share of what its content asks
// for. Storyboards animate Openness.
class SlidingPart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Openness READ Openness WRITE SetOpenness)

public:
    explicit SlidingPart(QWidget* parent = nullptr) : QWidget(parent) {}

    double Openness() const { return m_openness; }
    void SetOpenness(double value);

private:
    double m_openness = 1;
};

} // namespace Quorbel::Editor
