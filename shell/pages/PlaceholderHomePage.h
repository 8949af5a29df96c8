#pragma once

#include "shell/pages/CorePage.h"

class QLabel;

namespace Quorbel {

// Stands under the home route until the real home page exists: a real page
// of the root frame that shows what it was opened with and asks the exit
// question when back has nowhere to go.
class PlaceholderHomePage final : public CorePage {
    Q_OBJECT

public:
    static constexpr const char* PageType = "HomePage";

    PlaceholderHomePage();

    static void RegisterPageType();

    QVariant Parameter() const { return m_parameter; }
    // Whatever the page has been asked to open since it was shown, newest last.
    const QStringList& Activations() const { return m_activations; }
    void ShowActivation(const QString& text);

    void GoBack(BackKeyPressedEventArgs& e) override;

signals:
    void ExitConfirmed();

protected:
    void InitializePage(const Platform::NavigationEventArgs& e) override;
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;

private:
    void Refresh();

    QLabel* m_label;
    QVariant m_parameter;
    QStringList m_activations;
};

} // namespace Quorbel
