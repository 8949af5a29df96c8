#include "shell/window/StyleSheetFontScaler.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

// The sheet the scaler gave the widget in place of the one it was given.
constexpr const char* ScaledSheet = "quorbelScaledStyleSheet";

} // namespace

QString StyleSheetFontScaler::Scaled(const QString& sheet, double scale)
{
    static const QRegularExpression size(
        QStringLiteral(R"re(((?:font-size|font)\s*:[^;}]*?)(\d+(?:\.\d+)?)px)re"));
    QString out;
    qsizetype from = 0;
    for (auto it = size.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        const long pixels = std::lround(match.captured(2).toDouble() * scale);
        out += sheet.mid(from, match.capturedStart(2) - from) + QString::number(pixels);
        from = match.capturedEnd(2);
    }
    return out + sheet.mid(from);
}

StyleSheetFontScaler& StyleSheetFontScaler::Instance()
{
    // Lives as long as the application; the filter goes with it.
    static auto* const scaler = [] {
        auto* made = new StyleSheetFontScaler(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    return *scaler;
}

void StyleSheetFontScaler::SetScale(double scale)
{
    Instance().m_scale = scale;
}

double StyleSheetFontScaler::Scale()
{
    return Instance().m_scale;
}

int StyleSheetFontScaler::Pixels(int pixels)
{
    return std::max(1, static_cast<int>(std::lround(pixels * Scale())));
}

bool StyleSheetFontScaler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::Polish)
        return false;
    auto* const widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    const QString sheet = widget->styleSheet();
    if (sheet.isEmpty() || sheet == widget->property(ScaledSheet).toString())
        return false;
    // A sheet set again (or for the first time) is scaled from as written;
    // with a scale of 1 nothing needs changing.
    if (m_scale == 1 && widget->property(ScaledSheet).isNull())
        return false;
    const QString scaled = Scaled(sheet, m_scale);
    widget->setProperty(ScaledSheet, scaled);
    if (scaled != sheet)
        widget->setStyleSheet(scaled);
    return false;
}

} // namespace Quorbel
