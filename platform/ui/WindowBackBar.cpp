#include "platform/ui/WindowBackBar.h"

#include "platform/ui/SystemNavigationManager.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QPixmap>
#include <QToolButton>
#include <QTransform>

namespace Quorbel::Platform {

WindowBackBar::WindowBackBar(const QString& fallbackIcon, const QString& toolTip, QWidget* parent)
    : QWidget(parent), BackButton(new QToolButton(this)),
      m_packaged(QFile::exists(fallbackIcon) ? QIcon(fallbackIcon) : QIcon())
{
    setObjectName(QStringLiteral("WindowBackBar"));
    // The style sheet paints the strip like a page header.
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    BackButton->setObjectName(QStringLiteral("WindowBackButton"));
    BackButton->setIconSize(QSize(20, 20));
    ShowArrow();
    BackButton->setFixedSize(40, 32);
    BackButton->setAutoRaise(true);
    BackButton->setFocusPolicy(Qt::NoFocus);
    BackButton->setToolTip(toolTip);
    BackButton->setAccessibleName(toolTip);
    auto* const row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(BackButton);
    row->addStretch(1);

    auto& manager = SystemNavigationManager::GetForCurrentView();
    connect(BackButton, &QToolButton::clicked, this, [this] {
        SystemNavigationManager::GetForCurrentView().RequestBack(BackButton);
    });
    connect(&manager, &SystemNavigationManager::AppViewBackButtonVisibilityChanged, this,
            [this](Visibility visibility) { setVisible(visibility == Visibility::Visible); });
    setVisible(manager.AppViewBackButtonVisibility() == Visibility::Visible);
}

void WindowBackBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        ShowArrow();
}

void WindowBackBar::ShowArrow()
{
    if (layoutDirection() == Qt::LeftToRight) {
        BackButton->setIcon(QIcon::fromTheme(QStringLiteral("go-previous"), m_packaged));
        return;
    }
    // Back goes the way the reading came from: to the right in a right-to-left
    // language. Themes name that arrow "go-previous-rtl" or draw it as
    // "go-next"; the packaged arrow is mirrored. A theme without the first
    // answers its shorter name, "go-previous", the arrow to the left: only an
    // icon found under the full name is taken.
    QIcon mirrored;
    if (!m_packaged.isNull()) {
        const QSize size = BackButton->iconSize() * 2;
        mirrored.addPixmap(m_packaged.pixmap(size).transformed(QTransform::fromScale(-1, 1)));
    }
    const QString rightToLeftName = QStringLiteral("go-previous-rtl");
    const QIcon rightToLeft = QIcon::fromTheme(rightToLeftName);
    BackButton->setIcon(!rightToLeft.isNull() && rightToLeft.name() == rightToLeftName
                            ? rightToLeft
                            : QIcon::fromTheme(QStringLiteral("go-next"), mirrored));
}

} // namespace Quorbel::Platform
