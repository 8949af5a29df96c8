#pragma once

#include "shell/window/StyleSheetFontScaler.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QFont>

#include <optional>

namespace Quorbel::Testing {

// Puts back what starting the program in a language changes for the whole
// process (the text table's culture, the layout direction and the
// application font), so that the tests after it see the look they expect.
class LanguageScope {
public:
    LanguageScope() = default;
    ~LanguageScope()
    {
        AppResources::SetCulture(m_culture);
        QGuiApplication::setLayoutDirection(m_direction);
        QApplication::setFont(m_font);
        StyleSheetFontScaler::SetScale(m_scale);
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    const std::optional<QString> m_culture = AppResources::Culture();
    const Qt::LayoutDirection m_direction = QGuiApplication::layoutDirection();
    const QFont m_font = QApplication::font();
    const double m_scale = StyleSheetFontScaler::Scale();
};

} // namespace Quorbel::Testing
