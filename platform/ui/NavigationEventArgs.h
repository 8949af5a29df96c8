#pragma once

#include "platform/ui/NavigationTransitionInfo.h"

#include <QString>
#include <QVariant>

#include <utility>

namespace Quorbel::Platform {

class Page;

enum class NavigationMode {
    New,
    Back,
    Forward,
    Refresh,
};

// One entry of a frame's back or forward stack: the registered page type name,
// the navigation parameter and the transition the page came in with (not
// part of a saved navigation state: a restored entry has the default).
struct PageStackEntry {
    PageStackEntry() = default;
    PageStackEntry(QString sourcePageType, QVariant parameter,
                   Platform::NavigationTransitionInfo transition = {})
        : SourcePageType(std::move(sourcePageType)), Parameter(std::move(parameter)),
          NavigationTransitionInfo(transition)
    {
    }

    QString SourcePageType;
    QVariant Parameter;
    Platform::NavigationTransitionInfo NavigationTransitionInfo;

    bool operator==(const PageStackEntry&) const = default;
};

struct NavigationEventArgs {
    QString SourcePageType;
    QVariant Parameter;
    Platform::NavigationMode NavigationMode = Platform::NavigationMode::New;
    // The page navigated to (also in the OnNavigatedFrom of the page left).
    Page* Content = nullptr;
};

// Raised before a navigation; setting Cancel keeps the current page.
struct NavigatingCancelEventArgs {
    QString SourcePageType;
    QVariant Parameter;
    Platform::NavigationMode NavigationMode = Platform::NavigationMode::New;
    bool Cancel = false;
};

} // namespace Quorbel::Platform
