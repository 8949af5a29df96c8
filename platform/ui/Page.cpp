#include "platform/ui/Page.h"

namespace Quorbel::Platform {

Page::Page(QWidget* parent)
    : QWidget(parent)
{
}

void Page::OnNavigatedTo(const NavigationEventArgs&) {}

void Page::OnNavigatingFrom(NavigatingCancelEventArgs&) {}

void Page::OnNavigatedFrom(const NavigationEventArgs&) {}

} // namespace Quorbel::Platform
