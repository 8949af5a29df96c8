/*
 * Enters the page type in the page registry under its PageType name.
 */
#include "shell/pages/XamlRegisterPage.h"

#include "platform/ui/PageRegistry.h"

namespace Quorbel {

void XamlRegisterPage::RegisterPageType()
{
    Platform::PageRegistry::Register<XamlRegisterPage>(QString::fromLatin1(PageType));
}

} // namespace Quorbel
