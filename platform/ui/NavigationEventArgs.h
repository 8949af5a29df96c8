#pragma once

#include <QString>
#include <QVariant>

namespace Quorbel::Platform {

class Page;

enum class NavigationMode {
    New,
    Back,
    Forward,
    Refresh,
};

// One entry of a frame's back or forward stack: the registered page type name
// and the navigation parameter.
struct PageStackEntry {
    QString SourcePageType;
    QVariant Parameter;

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
