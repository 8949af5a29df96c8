#pragma once

#include "platform/ui/Page.h"

namespace Quorbel {

// A plain page of eight named, empty canvases, opened only by its
// registered name.
class MainPage1 final : public Platform::Page {
    Q_OBJECT

public:
    static constexpr const char* PageType = "MainPage1";
    static constexpr const char* CanvasNames[] = {
        "new_windows_icons__2_", "Layer_3", "Layer_2", "Layer_1", "TextBlock", "TextBlock1", "TextBlock2", "TextBlock3",
    };

    MainPage1();

    static void RegisterPageType();
};

} // namespace Quorbel
