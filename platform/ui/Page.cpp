/*
 * Gives pages navigation hooks that do nothing until overridden, and picks the accessible name
 * from the subject, the title or the type's screen name, in that order.
 */
#include "platform/ui/Page.h"

namespace Quorbel::Platform {

Page::Page(QWidget* parent)
    : QWidget(parent)
{
}

void Page::OnNavigatedTo(const NavigationEventArgs&) {}

void Page::OnNavigatingFrom(NavigatingCancelEventArgs&) {}

void Page::OnNavigatedFrom(const NavigationEventArgs&) {}

void Page::SetSubject(const QString& subject)
{
    m_subject = subject;
    Describe();
}

QString Page::Subject() const
{
    return m_subject.isEmpty() ? m_titleSubject : m_subject;
}

void Page::SetTitleSubject(const QString& title)
{
    m_titleSubject = title;
    Describe();
}

void Page::Describe()
{
    const QString subject = Subject();
    const QString name = subject.isEmpty() ? m_typeScreenName : subject;
    // With no name at all, the accessible name already set stays.
    if (!name.isEmpty() && accessibleName() != name)
        setAccessibleName(name);
}

} // namespace Quorbel::Platform
