#include "platform/ui/TextFieldAccessibility.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Quorbel::Platform {

namespace {

// Set on a field whose accessible name the rule gave, so that a placeholder
// changed later (another language) names it anew, and a name its page set
// is never replaced.
constexpr const char* NamedByPlaceholder = "quorbelNamedByPlaceholder";

bool IsTextField(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object)
           || qobject_cast<const QPlainTextEdit*>(object);
}

// Qt looks for the buddy among the field's siblings only.
bool HasBuddyLabel(const QWidget& field)
{
    const QWidget* const parent = field.parentWidget();
    if (!parent)
        return false;
    for (const QObject* const sibling : parent->children())
        if (const auto* const label = qobject_cast<const QLabel*>(sibling); label && label->buddy() == &field)
            return true;
    return false;
}

void NameField(QWidget& field)
{
    const bool ours = field.property(NamedByPlaceholder).toBool();
    if (!field.accessibleName().isEmpty() && !ours)
        return;
    const QString name = TextFieldAccessibility::Name(field);
    if (name == field.accessibleName())
        return;
    field.setAccessibleName(name);
    field.setProperty(NamedByPlaceholder, !name.isEmpty());
}

class FieldNamer final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && IsTextField(watched))
            NameField(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void TextFieldAccessibility::Install()
{
    static FieldNamer* const namer = [] {
        auto* const made = new FieldNamer(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    (void)namer;
}

QString TextFieldAccessibility::Name(const QWidget& field)
{
    if (!field.accessibleName().isEmpty() && !field.property(NamedByPlaceholder).toBool())
        return field.accessibleName();
    if (HasBuddyLabel(field))
        return {};
    return field.property("placeholderText").toString();
}

} // namespace Quorbel::Platform
