#pragma once

#include "shell/window/CoreFrame.h"
#include "shell/pages/CorePage.h"

namespace Quorbel {

// A page that shows other pages inside itself, in its inner frame. Back
// walks the inner history first and leaves the container page after it. The
// inner history is saved with the page state ("InnerFrameParmas"); a new
// container opens the page named by its parameter, a dictionary with "Page"
// (a registered page type name) and "Params" (that page's parameter).
class FrameContainerPage : public CorePage {
    Q_OBJECT

public:
    static constexpr const char* InnerFrameStateKey = "InnerFrameParmas";
    static constexpr int NavigationAttempts = 50;
    static constexpr int NavigationRetryMs = 100;

    // The inner frame: nameless, so it saves its pages' states under a key of
    // its own; back falls through to the page that holds it.
    class ContainerFrame final : public CoreFrame {
    public:
        explicit ContainerFrame(NavigationHelper* parentNavigationHelper, QWidget* parent = nullptr);

        bool CanNavigateBack() const override;
        void NavigateBack() override;

    private:
        NavigationHelper* parentNavigationHelper;
    };

    explicit FrameContainerPage(QWidget* parent = nullptr);

    CoreFrame* InnerFrame() const { return m_innerFrame; }

    // The page inside takes the back request; the container only does while
    // its frame shows nothing.
    void GoBack(BackKeyPressedEventArgs& e) override;

    // The parameter that opens pageType inside a container.
    static QVariantMap ContainerParameter(const QString& pageType, const QVariant& parameter);

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;

private:
    void NavigateInner(const QString& pageType, const QVariant& parameter, int attemptsLeft);

    ContainerFrame* m_innerFrame;
};

} // namespace Quorbel
