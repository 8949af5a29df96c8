#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Quorbel::Testing {

// The desktop without an icon theme, while it lives: no theme named, no
// folder to find one in, so every icon comes from the program's package.
class NoIconTheme {
public:
    NoIconTheme()
    {
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QString());
    }
    ~NoIconTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setThemeName(m_name);
    }
    NoIconTheme(const NoIconTheme&) = delete;
    NoIconTheme& operator=(const NoIconTheme&) = delete;

private:
    const QString m_name = QIcon::themeName();
    const QStringList m_paths = QIcon::themeSearchPaths();
    const QStringList m_fallbackPaths = QIcon::fallbackSearchPaths();
};

// Whether an icon puts any paint on a square of side pixels.
inline bool IconDraws(const QIcon& icon, int side = 24)
{
    const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace Quorbel::Testing
