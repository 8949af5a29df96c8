#pragma once

namespace Quorbel {
class AppResources;
}

namespace Quorbel::LocalizedResources {

// The binding source of page views: its LocalizedResources() is the text
// table, whose texts a view reads by key name with AppResources::GetString.
class LocalizedStrings {
public:
    const AppResources& LocalizedResources() const;
};

} // namespace Quorbel::LocalizedResources
