#pragma once

#include "shell/window/BackKeyPressedEventArgs.h"
#include "shell/window/IRootGridActiveElement.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/runtime/IRuntimeMembers.h"

#include "core/async/CancellationToken.h"
#include "core/collections/ObservableDictionary.h"
#include "platform/ui/Page.h"

#include <QMetaObject>

#include <optional>

namespace Quorbel {

// The base of the program's pages. A page is active while it is loaded, its
// state has been loaded by a navigation and it lies inside the top layer of
// the root grid; only an active page takes back requests.
class CorePage : public Platform::Page, public IRootGridActiveElement, public Extension::Attibute::IRuntimeMembers {
    Q_OBJECT
    Q_PROPERTY(QString SupportedOrientations READ SupportedOrientations WRITE SetSupportedOrientations)

public:
    // Flags of the display orientations a page supports.
    enum DisplayOrientation { Landscape = 1, Portrait = 2, LandscapeFlipped = 4, PortraitFlipped = 8 };

    explicit CorePage(QWidget* parent = nullptr);
    ~CorePage() override;

    NavigationHelper* GetNavigationHelper() const { return m_navigationHelper; }

    bool IsLoaded() const { return m_isLoaded; }
    bool IsStateLoaded() const { return m_isStateLoaded; }
    bool IsActivated() const { return isActivated; }

    // While set, the page refuses back requests (it waits for work to end).
    bool AwaitState = false;

    void OnNavigatedTo(const Platform::NavigationEventArgs& e) override;
    void OnNavigatingFrom(Platform::NavigatingCancelEventArgs& e) override;
    void OnNavigatedFrom(const Platform::NavigationEventArgs& e) override;

    static bool IsLeavingFromApp(const Platform::NavigationEventArgs& e);
    void UpdateIsActived();

    void RootGridItemActived(QWidget* element) override;
    void RootGridItemDeactived(QWidget* element) override;

    virtual void GoBack(BackKeyPressedEventArgs& e);
    // Whether leaving the page now would lose work the user has not kept
    // (a picture handed to the program asks first).
    virtual bool HoldsUnsavedChanges() const { return false; }

    // The orientations named in a comma-separated text of "Ln", "Pn", "Lf"
    // and "Pf"; an empty text names none (the system chooses).
    static int OrientationFlags(const QString& displaySrt);
    // Asks for the display's auto-rotation preferences. A desktop does not
    // rotate its screen: the preference is kept (AutoRotationPreferences),
    // the debug log says once that nothing turns, and the answer is always
    // false, the screen's rotation was not changed.
    static bool SetDisplayRotation(const QString& displaySrt);
    static int AutoRotationPreferences();

    // Applied when it changes and when the page is shown in the root frame.
    QString SupportedOrientations() const { return m_supportedOrientations; }
    void SetSupportedOrientations(const QString& value);
    void ForceSetOrantation();

    // The frame the page opens other pages in: its own frame, or the nearest
    // frame among its ancestors; past a frame that shows a section of
    // another page, the frame that shows that page.
    Platform::Frame* get_PageFrame() const;

    // Cancelled when the page is left or becomes active again.
    CancellationToken LoadingToken();

    // The page's view model, one empty dictionary per page.
    Collection::ObservableDictionary& DefaultViewModel() { return m_defaultViewModel; }

    // The saved page state, with the entries of a dictionary navigation
    // parameter added where the state has no value of that name.
    static QVariantMap GetStateDictionary(const LoadStateEventArgs& e);

    // The Qt properties named by the page's SuspendAttribute class infos,
    // each carrying the marker. A stored value is converted to the
    // property's type where Qt converts it whole (a restored state may hold
    // a number as text or as a double); anything else fails for that member.
    // A page with marked fields adds them to these in its override.
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

protected:
    virtual void InitializePage(const Platform::NavigationEventArgs&) {}
    virtual void LoadState(LoadStateEventArgs&) {}
    virtual void SaveState(SaveStateEventArgs&) {}
    virtual void PreSaveState() {}
    virtual void Unload(const Platform::NavigationEventArgs&) {}
    virtual void OnActivate();
    virtual void OnDeactivate() {}

private:
    void BasePage_Loaded();
    void BasePage_Unloaded();
    void CurrentModel_BackKeyPressd(QObject* sender, BackKeyPressedEventArgs& e);
    void CancelLoading();
    void SupportedOrientatnioChanged();
    // The members marked with SuspendAttribute, fields then properties,
    // before the page's own LoadState and SaveState; failures end in one
    // error naming them all, after every other member was handled.
    void LoadSuspendedFields(LoadStateEventArgs& e);
    void SaveSuspendedFeilds(SaveStateEventArgs& e);

    NavigationHelper* m_navigationHelper;
    bool m_isLoaded = false;
    bool m_isStateLoaded = false;
    bool isActivated = false;
    QMetaObject::Connection m_backConnection;
    std::optional<CancellationTokenSource> loadgingTokenSource;
    Collection::ObservableDictionary m_defaultViewModel;
    QString m_supportedOrientations = QStringLiteral("Ln,Lf,Pn,Pf");
};

} // namespace Quorbel
