#include "shell/widgets/GoToTopButton.h"

#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

GoToTopButton::GoToTopButton(QWidget* parent) : QWidget(parent), BtnBorder(this), BtnTop(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BtnTop);
    BtnTop->setObjectName(QStringLiteral("BtnTop"));
    BtnTop->setText(QStringLiteral("↑"));
    // The arrow drawn as an icon, named for a screen reader.
    ThemeIcon::DressSign(*BtnTop, QStringLiteral("go-up"), AppResources::gen_go_to_top());
    BtnTop->setFixedSize(44, 44);
    BtnTop->setStyleSheet(QStringLiteral("QPushButton { border-radius: 22px; background: rgba(40, 40, 40, 200);"
                                         " font-size: 20px; }"));
    connect(BtnTop, &QPushButton::clicked, this, &GoToTopButton::BtnTop_Click);
}

namespace {

// Clear of a list's scroll bar.
constexpr int CornerMargin = 24;

} // namespace

void GoToTopButton::FloatOver(QWidget* newHost)
{
    if (host)
        host->removeEventFilter(this);
    host = newHost;
    hide();
    if (!host)
        return;
    // An item view tells a screen reader of its cells only, never of a
    // widget laid over them: over a list the button lies on the list's
    // parent, above the list.
    QWidget* const layer = qobject_cast<QAbstractItemView*>(host) && host->parentWidget() ? host->parentWidget() : host;
    setParent(layer);
    adjustSize();
    host->installEventFilter(this);
    FollowHost();
}

bool GoToTopButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move
            || event->type() == QEvent::LayoutDirectionChange))
        FollowHost();
    // Beside its host, the button does not go with it by itself.
    if (watched == host && event->type() == QEvent::Hide && parentWidget() != host)
        hide();
    return QWidget::eventFilter(watched, event);
}

void GoToTopButton::FollowHost()
{
    const QSize room = host->size();
    const int x = host->layoutDirection() == Qt::RightToLeft ? CornerMargin : room.width() - width() - CornerMargin;
    const QPoint origin = parentWidget() == host ? QPoint() : host->pos();
    move(origin + QPoint(x, room.height() - height() - CornerMargin));
    raise();
}

void GoToTopButton::BtnTop_Click()
{
    emit OnGototopCLicked();
}

} // namespace Quorbel
