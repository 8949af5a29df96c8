#include "platform/ui/ApplicationLook.h"
#include "platform/ui/ApplicationStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>

namespace Quorbel::Platform {

namespace {

// Light text reads at 12:1 or better on every background role; the
// placeholder at 6:1 on the fields' base; dark text on the accent at 7:1.
constexpr QRgb Window = 0x101014;
constexpr QRgb Base = 0x1b1b20;
constexpr QRgb AlternateBase = 0x24242a;
constexpr QRgb Button = 0x2a2a31;
constexpr QRgb Text = 0xf0f0f4;
constexpr QRgb Placeholder = 0x9a9aa6;
constexpr QRgb Accent = 0x4aa3ff;
constexpr QRgb Link = 0x8ab4f8;
constexpr QRgb LinkVisited = 0xc58af9;
constexpr QRgb DisabledText = 0x8a8a94;

QString ReadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("quorbel: the style sheet %s cannot be read", qPrintable(path));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QPalette ApplicationLook::DarkPalette()
{
    struct RoleColour {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QRgb rgb;
    };
    constexpr QPalette::ColorGroup Every = QPalette::All;
    constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;
    static constexpr RoleColour Colours[] = {
        {Every, QPalette::Window, Window},
        {Every, QPalette::WindowText, Text},
        {Every, QPalette::Base, Base},
        {Every, QPalette::AlternateBase, AlternateBase},
        {Every, QPalette::Text, Text},
        {Every, QPalette::PlaceholderText, Placeholder},
        {Every, QPalette::Button, Button},
        {Every, QPalette::ButtonText, Text},
        {Every, QPalette::BrightText, 0xff6b6b},
        {Every, QPalette::Highlight, Accent},
        {Every, QPalette::HighlightedText, Window},
        {Every, QPalette::ToolTipBase, Button},
        {Every, QPalette::ToolTipText, Text},
        {Every, QPalette::Link, Link},
        {Every, QPalette::LinkVisited, LinkVisited},
        // The bevels Fusion draws buttons, frames and sliders with.
        {Every, QPalette::Light, 0x44444d},
        {Every, QPalette::Midlight, 0x35353d},
        {Every, QPalette::Mid, 0x202026},
        {Every, QPalette::Dark, 0x0b0b0e},
        {Every, QPalette::Shadow, 0x000000},
        {Disabled, QPalette::WindowText, DisabledText},
        {Disabled, QPalette::Text, DisabledText},
        {Disabled, QPalette::ButtonText, DisabledText},
        {Disabled, QPalette::PlaceholderText, 0x5f5f68},
        {Disabled, QPalette::Base, 0x16161a},
        {Disabled, QPalette::Button, 0x202026},
        {Disabled, QPalette::Highlight, 0x3a3a42},
        {Disabled, QPalette::HighlightedText, DisabledText},
        {Disabled, QPalette::Link, DisabledText},
    };
    QPalette palette;
    for (const RoleColour& colour : Colours)
        palette.setColor(colour.group, colour.role, QColor::fromRgb(colour.rgb));
    return palette;
}

void ApplicationLook::Apply(QApplication& application, const QString& packageFolder)
{
    // Fusion draws every control from the palette, whatever the desktop's
    // own style would make of it. The style comes first: setting it resets
    // a palette that was set before.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ApplicationStyle(fusion));
    const QPalette palette = DarkPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    const QDir folder(packageFolder);
    application.setStyleSheet(ReadStyleSheet(folder.filePath(StyleSheetFile)));
    const QString iconPath = folder.filePath(IconFile);
    // Checked first: the icon engine would only say that it found no file.
    const QIcon icon = QFileInfo::exists(iconPath) ? QIcon(iconPath) : QIcon();
    if (icon.isNull())
        qWarning("quorbel: the program's icon %s cannot be read", qPrintable(iconPath));
    QApplication::setWindowIcon(icon);
    // "hicolor" is what Qt reports when the desktop names no theme: it holds
    // program icons, not the actions' icons.
    const QString desktopTheme = QIcon::themeName();
    if (desktopTheme.isEmpty() || desktopTheme == QLatin1String("hicolor"))
        QIcon::setThemeName(IconTheme);
}

} // namespace Quorbel::Platform
