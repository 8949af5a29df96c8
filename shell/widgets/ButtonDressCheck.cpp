#include "shell/widgets/ButtonDressCheck.h"

#include "platform/ui/ScreenNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace Quorbel {

Q_LOGGING_CATEGORY(QuorbelButtons, "quorbel.buttons", QtCriticalMsg)

namespace {

// Scans the showing buttons once the events that showed a page have run:
// icons are given as a page is built, before it first shows.
class Watcher final : public QObject {
public:
    explicit Watcher(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, &Watcher::Scan);
        }
        return false;
    }

private:
    void Scan()
    {
        m_pending = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || ButtonDressCheck::IsDressed(*button) || m_reported.contains(button))
                    continue;
                m_reported.insert(button);
                connect(button, &QObject::destroyed, this, [this, button] { m_reported.remove(button); });
                qCWarning(QuorbelButtons).noquote()
                    << QStringLiteral("bare button \"%1\" %2 %3 on %4")
                           .arg(button->text(), QString::fromLatin1(button->metaObject()->className()),
                                button->objectName().isEmpty() ? QStringLiteral("-") : button->objectName(),
                                ButtonDressCheck::PageOf(*button));
            }
        }
    }

    bool m_pending = false;
    QSet<const QObject*> m_reported;
};

} // namespace

void ButtonDressCheck::Install()
{
    if (!QuorbelButtons().isWarningEnabled() || !qApp)
        return;
    qApp->installEventFilter(new Watcher(qApp));
}

void ButtonDressCheck::KeepWords(QAbstractButton& button)
{
    button.setProperty(WordsFaceProperty, true);
}

bool ButtonDressCheck::IsDressed(const QAbstractButton& button)
{
    if (!button.icon().isNull() || button.property(WordsFaceProperty).toBool())
        return true;
    // A check box or radio button shows its state by its indicator, a tool
    // button with an arrow that arrow.
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button))
        return true;
    if (const auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->arrowType() != Qt::NoArrow)
        return true;
    // A button whose face is drawn by widgets laid on it (a picture, a card
    // of labels, a vector icon, a colour swatch) shows what those show.
    const QList<QWidget*> face = button.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(face.cbegin(), face.cend(), [](const QWidget* w) { return w->isVisible(); });
}

QString ButtonDressCheck::PageOf(const QAbstractButton& button)
{
    // A page or a popup carries its type's name as its accessible
    // description.
    for (const QWidget* above = button.parentWidget(); above; above = above->parentWidget())
        if (const QString type = above->accessibleDescription(); !type.isEmpty())
            return type;
    return Platform::ScreenNames::TypeOf(*button.window());
}

} // namespace Quorbel
