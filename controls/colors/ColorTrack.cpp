/*
 * Couples a slider with two step buttons and separates user moves from values set in code.
 * SetValue raises m_setting while it writes the slider, and the ValueChanged handler emits no
 * UserMoved as long as the flag is up. The buttons only emit their signals; changing the value is
 * left to whoever listens.
 */
#include "controls/colors/ColorTrack.h"

#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>

namespace Quorbel::ColorPicker {

ColorTrack::ColorTrack(const QString& name, const QString& spoken, double maximum, QWidget* parent)
    : QWidget(parent), m_slider(new Platform::Slider(this))
{
    setObjectName(name);
    m_slider->setObjectName(name);
    m_slider->InnerSlider()->setAccessibleName(spoken);
    // Set before ValueChanged is connected: its handler runs FollowEnds, which needs m_minus and
    // m_plus to be assigned.
    m_slider->SetMaximum(maximum);
    // The groove's gradient runs from left to right in every language, and
    // so must the values over it.
    m_slider->setLayoutDirection(Qt::LeftToRight);
    auto* minus = new QToolButton(this);
    minus->setText(QStringLiteral("-"));
    ThemeIcon::DressSign(*minus, QStringLiteral("list-remove"), AppResources::gen_decrease());
    auto* plus = new QToolButton(this);
    plus->setText(QStringLiteral("+"));
    ThemeIcon::DressSign(*plus, QStringLiteral("list-add"), AppResources::gen_increase());
    m_minus = minus;
    m_plus = plus;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->addWidget(minus);
    row->addWidget(m_slider, 1);
    row->addWidget(plus);
    connect(minus, &QToolButton::clicked, this, &ColorTrack::MinusClicked);
    connect(plus, &QToolButton::clicked, this, &ColorTrack::PlusClicked);
    connect(m_slider, &Platform::Slider::ValueChanged, this, [this] {
        FollowEnds();
        if (!m_setting)
            emit UserMoved();
    });
    // The handler above has not run yet, so the buttons get their first state here; at the
    // minimum, minus starts disabled.
    FollowEnds();
    // A press on the track reports even when it does not move the value.
    connect(m_slider->InnerSlider(), &QSlider::sliderPressed, this, &ColorTrack::UserMoved);
}

void ColorTrack::SetValue(double value)
{
    m_setting = true;
    m_slider->SetValue(value);
    m_setting = false;
    // Also run here, so that the buttons are right even when the slider reports no change.
    FollowEnds();
}

void ColorTrack::FollowEnds()
{
    m_minus->setEnabled(m_slider->Value() > m_slider->Minimum());
    m_plus->setEnabled(m_slider->Value() < m_slider->Maximum());
}

void ColorTrack::SetGradient(const QGradientStops& stops)
{
    m_stops = stops;
    QString css = QStringLiteral("QSlider::groove:horizontal { height: 14px; border-radius: 7px; "
                                 "background: qlineargradient(x1:0, y1:0, x2:1, y2:0");
    // Relies on stops in ascending offset order: with 0, 0.5, 1 and 1.2 the loop ends at 1.2 and
    // writes three. m_stops keeps all four for Gradient(). name() gives #RRGGBB, so a stop's alpha
    // is not shown.
    for (const QGradientStop& stop : stops) {
        if (stop.first > 1)
            break;
        css += QStringLiteral(", stop:%1 %2").arg(stop.first).arg(stop.second.name());
    }
    css += QStringLiteral("); } QSlider::handle:horizontal { background: white; border: 1px solid #666; "
                          "width: 16px; margin: -3px 0; border-radius: 8px; }");
    m_slider->InnerSlider()->setStyleSheet(css);
}

} // namespace Quorbel::ColorPicker
