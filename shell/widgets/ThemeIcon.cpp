#include "shell/widgets/ThemeIcon.h"

#include "core/files/StorageFolders.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolButton>

namespace Quorbel {

QString ThemeIcon::PackagedFile(const QString& name)
{
    return QDir(IO::StorageFolders::PackageFolder().Path()).filePath(QStringLiteral("icons/%1.svg").arg(name));
}

QIcon ThemeIcon::Get(const QString& name)
{
    // The packaged icons are read once; the theme's are cached by Qt.
    static QHash<QString, QIcon> packaged;
    auto found = packaged.constFind(name);
    if (found == packaged.cend()) {
        const QString file = PackagedFile(name);
        // Checked first: the icon engine would only say that it drew nothing.
        // A miss is not kept: the package folder can be named later.
        if (QFileInfo::exists(file))
            found = packaged.insert(name, QIcon(file));
    }
    const QIcon icon = QIcon::fromTheme(name, found == packaged.cend() ? QIcon() : found.value());
    if (icon.isNull())
        qWarning("quorbel: no icon named %s, neither in the icon theme nor packaged", qPrintable(name));
    return icon;
}

QString ThemeIcon::ToolTip(const QString& text, const QKeySequence& shortcut)
{
    if (shortcut.isEmpty())
        return text;
    return QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText));
}

void ThemeIcon::Dress(QAbstractButton& button, const QString& name, const QKeySequence& shortcut,
                      const QString& toolTip)
{
    button.setIcon(Get(name));
    button.setProperty(DressedProperty, true);
    // A tool button shows only its icon unless told otherwise: the text stays the label.
    if (auto* tool = qobject_cast<QToolButton*>(&button); tool && !tool->text().isEmpty()
        && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QString text = toolTip.isEmpty() ? button.text() : toolTip;
    // A mnemonic's ampersand is not part of what the tip says.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    button.setToolTip(ToolTip(text, shortcut));
}

QIcon ThemeIcon::Tinted(const QIcon& icon, const QColor& color)
{
    QIcon tinted;
    for (const int side : {16, 20, 24, 32, 48}) {
        QPixmap pixmap = icon.pixmap(QSize(side, side));
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

void ThemeIcon::DressSign(QAbstractButton& button, const QString& name, const QString& toolTip)
{
    const QString tip = toolTip.isEmpty() ? button.toolTip() : toolTip;
    button.setText(QString());
    Dress(button, name, {}, tip);
}

} // namespace Quorbel
