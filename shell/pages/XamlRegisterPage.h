#pragma once

#include "platform/ui/Page.h"

namespace Quorbel {

// An empty page without named elements, opened only by its registered name.
class XamlRegisterPage final : public Platform::Page {
    Q_OBJECT

public:
    static constexpr const char* PageType = "XamlRegisterPage";

    static void RegisterPageType();
};

} // namespace Quorbel
