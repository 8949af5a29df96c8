#include "platform/ui/ButtonAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace Quorbel::Platform {

namespace {

QString WithoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// A button as Qt describes one (role, checked state, press and toggle),
// named by ButtonAccessibility::Name.
class WordlessButton final : public QAccessibleWidget {
public:
    explicit WordlessButton(QAbstractButton* button) : QAccessibleWidget(button, RoleOf(*button))
    {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return ButtonAccessibility::Name(*Button());
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override { return RoleOf(*Button()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* const button = Button();
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        state.pressed = button->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(button))
            state.defaultButton = push->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction() || action == toggleAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    static QAccessible::Role RoleOf(const QAbstractButton& button)
    {
        if (qobject_cast<const QCheckBox*>(&button))
            return QAccessible::CheckBox;
        if (qobject_cast<const QRadioButton*>(&button))
            return QAccessible::RadioButton;
        // A checkable button is a choice, as Qt names one with words: a
        // reader says it is on or off, and one of an exclusive row is a
        // single stop of the Tab chain that the arrow keys go along.
        if (button.isCheckable())
            return button.autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }
};

QAccessibleInterface* WordlessButtonFactory(const QString&, QObject* object)
{
    auto* const button = qobject_cast<QAbstractButton*>(object);
    if (!button || ButtonAccessibility::ShowsWords(button->text()))
        return nullptr;
    return new WordlessButton(button);
}

} // namespace

void ButtonAccessibility::Install()
{
    // The factory installed last is asked first, before Qt's own.
    QAccessible::installFactory(WordlessButtonFactory);
}

bool ButtonAccessibility::ShowsWords(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

QString ButtonAccessibility::Name(const QAbstractButton& button)
{
    if (!button.accessibleName().isEmpty())
        return button.accessibleName();
    if (ShowsWords(button.text()))
        return WithoutMnemonic(button.text());
    // A count ("12" under a photo) follows what it counts.
    if (!button.toolTip().isEmpty())
        return std::any_of(button.text().cbegin(), button.text().cend(), [](QChar c) { return c.isDigit(); })
                   ? button.toolTip() + QLatin1Char(' ') + WithoutMnemonic(button.text())
                   : button.toolTip();
    // A face made of labels (a card's title and caption) says what they say.
    QStringList said;
    for (const QLabel* const label : button.findChildren<QLabel*>())
        if (label->isVisibleTo(&button) && ShowsWords(label->text()))
            said << (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText
                         ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                         : label->text());
    return said.isEmpty() ? WithoutMnemonic(button.text()) : said.join(QLatin1Char(' '));
}

} // namespace Quorbel::Platform
