#include "shell/pages/MainPage1.h"

#include "platform/ui/PageRegistry.h"

#include <QWidget>

namespace Quorbel {

MainPage1::MainPage1()
{
    // A canvas places its children itself, so the page has no layout.
    for (const char* name : CanvasNames) {
        auto* canvas = new QWidget(this);
        canvas->setObjectName(QString::fromLatin1(name));
    }
}

void MainPage1::RegisterPageType()
{
    Platform::PageRegistry::Register<MainPage1>(QString::fromLatin1(PageType));
}

} // namespace Quorbel
