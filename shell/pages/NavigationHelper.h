#pragma once

#include "platform/ui/NavigationEventArgs.h"

#include <QObject>
#include <QVariantMap>

#include <optional>

namespace Quorbel {

class CoreFrame;
class CorePage;

struct LoadStateEventArgs {
    QVariant NavigationParameter;
    // What the page saved when it was left; nothing on a new navigation.
    std::optional<QVariantMap> PageState;
};

struct SaveStateEventArgs {
    // Plain values only (text, numbers, booleans, times, nested maps): pipes
    // and files are kept by name.
    QVariantMap PageState;
    // The page stays and goes on working: its state is only kept against a
    // crash while the run goes on. A page that stops its work when it is
    // left or the run ends does not stop it then.
    bool PageStays = false;
};

// Hands a page its slot of the frame's session state ("Page-<depth>") when it
// is shown and collects it when it is left.
class NavigationHelper final : public QObject {
    Q_OBJECT

public:
    explicit NavigationHelper(CorePage* page);

    CorePage* Page() const { return m_page; }
    // The page's frame when it is a CoreFrame.
    CoreFrame* get_Frame() const;

    bool CanGoBack() const;
    void GoBack();

    void OnNavigatedTo(const Platform::NavigationEventArgs& e);
    void OnNavigatedFrom(const Platform::NavigationEventArgs& e);
    // Saves the page's state under its key without leaving it (before the
    // session state is written): at the end of the run, or with pageStays
    // while it goes on.
    void SaveCurrentState(bool pageStays = false);
    void OnPreSaveState();

    const QString& PageKey() const { return pageKey; }

signals:
    void LoadState(Quorbel::LoadStateEventArgs& e);
    void SaveState(Quorbel::SaveStateEventArgs& e);
    void PreSaveState();

private:
    CorePage* m_page;
    QString pageKey;
};

} // namespace Quorbel
