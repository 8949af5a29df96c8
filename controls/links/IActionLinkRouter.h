#pragma once

#include <QString>

class QObject;
class QWidget;

namespace Quorbel {

// Follows an action link: "quorbel://" links open the matching page in the
// given frame; http and https links go to the system browser.
class IActionLinkRouter {
public:
    virtual ~IActionLinkRouter() = default;
    virtual void Navigate(QWidget* frame, const QString& actionLink, const QString& moreInformation,
                          QObject* origin) = 0;

    // The router the program installed; null until then, when links are
    // dropped.
    static IActionLinkRouter* Current();
    // The router stays owned by the caller.
    static void SetCurrent(IActionLinkRouter* router);
};

} // namespace Quorbel
