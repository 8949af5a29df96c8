/*
 * Reduces widget lifetime, navigation and root grid position to one active flag, and carries
 * marked properties through the saved page state. Loaded and unloaded signals, navigation calls
 * and root grid notices all end in UpdateIsActived, which acts on a change of the combined result
 * and then connects or cuts the back key. The navigation helper's load and save signals handle the
 * marked members first and the page's own virtual LoadState or SaveState after them. The loading
 * token source is made on demand and dropped when a navigation away begins or after activation.
 */
#include "shell/pages/CorePage.h"

#include "shell/window/AppModel.h"
#include "core/diagnostics/DebugHelper.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/IShellReporting.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/runtime/AttibuteSuspender.h"

#include "foundation/info/DeviceSpaceManager.h"

#include "platform/ui/CoreDispatcherPriority.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"

#include <QMetaProperty>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace Quorbel {

using Extension::Attibute::AttibuteSuspender;
using Extension::Attibute::MemberInfo;

namespace {

// Class infos are counted from the base classes on, so a derived page adds to the names its bases
// mark. Blanks and repeats are dropped: "A, B,,A" gives A and B.
QStringList MarkedPropertyNames(const QMetaObject& type)
{
    QStringList names;
    for (int i = 0; i < type.classInfoCount(); ++i) {
        const QMetaClassInfo info = type.classInfo(i);
        if (qstrcmp(info.name(), SuspendAttribute::ClassInfoName) != 0)
            continue;
        for (const QString& name : QString::fromUtf8(info.value()).split(u',', Qt::SkipEmptyParts)) {
            const QString trimmed = name.trimmed();
            if (!trimmed.isEmpty() && !names.contains(trimmed))
                names << trimmed;
        }
    }
    return names;
}

// Get or Set stays empty when the property cannot be read or written. The QMetaProperty is
// captured by value and the object is passed in at each call, so the description is not tied to
// one page instance.
MemberInfo DescribeProperty(const QMetaObject& type, const QString& name,
                            const Extension::Attibute::AttributeList& markers)
{
    MemberInfo member{name, MemberInfo::Kind::Property, false, markers, {}, {}};
    const QMetaProperty property = type.property(type.indexOfProperty(name.toUtf8().constData()));
    if (!property.isValid()) {
        // A marker naming no property fails loudly on both sides.
        member.Get = [name](const Extension::Attibute::IRuntimeMembers&) -> QVariant {
            throw std::invalid_argument((name + QStringLiteral(": no such property")).toStdString());
        };
        member.Set = [name](Extension::Attibute::IRuntimeMembers&, const QVariant&) {
            throw std::invalid_argument((name + QStringLiteral(": no such property")).toStdString());
        };
        return member;
    }
    if (property.isReadable()) {
        member.Get = [property](const Extension::Attibute::IRuntimeMembers& object) {
            // QMetaProperty reads through a QObject, so the interface reference is cast back to
            // the page; an object of another class throws std::bad_cast.
            return property.read(&dynamic_cast<const CorePage&>(object));
        };
    }
    if (property.isWritable()) {
        member.Set = [property, name](Extension::Attibute::IRuntimeMembers& object, const QVariant& value) {
            // A copy is converted because the error text needs the original type. canConvert looks
            // at the types alone and convert at the value: for an int property "12" is written as
            // 12, while "abc" passes the first test, fails the second and leaves the property as
            // it was.
            QVariant converted = value;
            // A stored text does not silently become 0 or false.
            if (!converted.canConvert(property.metaType()) || !converted.convert(property.metaType())
                || !property.write(&dynamic_cast<CorePage&>(object), converted))
                throw std::invalid_argument((name + QStringLiteral(": cannot take a value of type ")
                                             + QString::fromLatin1(value.typeName() ? value.typeName() : "(none)"))
                                                .toStdString());
        };
    }
    return member;
}

// An exception_ptr gives up its text only by being thrown again, so each one is rethrown and
// caught here.
QString JoinFailures(const AttibuteSuspender::Failures& failures)
{
    QStringList texts;
    for (const std::exception_ptr& failure : failures) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            texts << QString::fromUtf8(error.what());
        } catch (...) {
            texts << QStringLiteral("unknown failure");
        }
    }
    return texts.join(QStringLiteral("; "));
}

void Append(AttibuteSuspender::Failures& to, AttibuteSuspender::Failures&& more)
{
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

CorePage::CorePage(QWidget* parent) : Platform::Page(parent), m_navigationHelper(new NavigationHelper(this))
{
    connect(m_navigationHelper, &NavigationHelper::LoadState, this, &CorePage::LoadSuspendedFields);
    connect(m_navigationHelper, &NavigationHelper::SaveState, this, &CorePage::SaveSuspendedFeilds);
    connect(m_navigationHelper, &NavigationHelper::PreSaveState, this, [this] { PreSaveState(); });
    auto* lifetime = Platform::ElementLifetime::Of(this);
    connect(lifetime, &Platform::ElementLifetime::Loaded, this, &CorePage::BasePage_Loaded);
    connect(lifetime, &Platform::ElementLifetime::Unloaded, this, &CorePage::BasePage_Unloaded);
    // Read after connecting, for an element that is loaded already. No update is needed yet:
    // without a loaded state the page cannot be active.
    m_isLoaded = lifetime->IsLoaded();
}

CorePage::~CorePage()
{
    // Cuts the link here instead of leaving it to the QObject base, which is destroyed after this
    // class's members. For a page that was never active this does nothing.
    disconnect(m_backConnection);
}

void CorePage::BasePage_Loaded()
{
    m_isLoaded = true;
    UpdateIsActived();
}

void CorePage::BasePage_Unloaded()
{
    m_isLoaded = false;
    UpdateIsActived();
}

void CorePage::OnNavigatedTo(const Platform::NavigationEventArgs& e)
{
    // The helper goes first; if it throws, m_isStateLoaded is not set and the page does not become
    // active through this call.
    m_navigationHelper->OnNavigatedTo(e);
    // Only a page in the root frame applies its orientations, so one shown in an inner frame does
    // not replace them by being navigated to.
    if (get_Frame() && AppModel::IsInitialized()
        && static_cast<QObject*>(get_Frame()) == static_cast<QObject*>(AppModel::CurrentModel().RootFrame()))
        SetDisplayRotation(m_supportedOrientations);
    if (e.NavigationMode == Platform::NavigationMode::New)
        InitializePage(e);
    m_isStateLoaded = true;
    UpdateIsActived();
}

void CorePage::OnNavigatingFrom(Platform::NavigatingCancelEventArgs&)
{
    CancelLoading();
    m_navigationHelper->OnPreSaveState();
}

namespace {
// One value for the whole program, shared by all pages; the last one applied wins.
int s_autoRotationPreferences = 0;
} // namespace

// Codes are found as case-sensitive substrings, so order and separators do not matter: "Ln,Pf"
// gives 1 + 8 = 9, and the default text gives 15.
int CorePage::OrientationFlags(const QString& displaySrt)
{
    int flags = 0;
    if (displaySrt.contains(QLatin1String("Ln")))
        flags |= Landscape;
    if (displaySrt.contains(QLatin1String("Pn")))
        flags |= Portrait;
    if (displaySrt.contains(QLatin1String("Lf")))
        flags |= LandscapeFlipped;
    if (displaySrt.contains(QLatin1String("Pf")))
        flags |= PortraitFlipped;
    return flags;
}

bool CorePage::SetDisplayRotation(const QString& displaySrt)
{
    const int flags = OrientationFlags(displaySrt);
    if (flags != s_autoRotationPreferences)
        s_autoRotationPreferences = flags;
    static bool told = false;
    if (!told) {
        told = true;
        DebugHelper::Log(QStringLiteral("the desktop does not rotate the screen; orientation preferences are kept only"),
                         DebugHelper::LogType::Warning);
    }
    return false;
}

int CorePage::AutoRotationPreferences()
{
    return s_autoRotationPreferences;
}

void CorePage::SetSupportedOrientations(const QString& value)
{
    if (value == m_supportedOrientations)
        return;
    m_supportedOrientations = value;
    SupportedOrientatnioChanged();
}

// Applies the text again even if it is unchanged, which the setter would skip; this matters once
// another page has replaced the shared flags.
void CorePage::ForceSetOrantation()
{
    SetDisplayRotation(m_supportedOrientations);
}

void CorePage::SupportedOrientatnioChanged()
{
    SetDisplayRotation(m_supportedOrientations);
}

bool CorePage::IsLeavingFromApp(const Platform::NavigationEventArgs& e)
{
    return e.NavigationMode != Platform::NavigationMode::New;
}

void CorePage::OnNavigatedFrom(const Platform::NavigationEventArgs& e)
{
    // Cleared before anything else so that the page is deactivated, and its back key cut, before
    // Unload runs.
    m_isStateLoaded = false;
    UpdateIsActived();
    if (IsLeavingFromApp(e))
        return;
    m_navigationHelper->OnNavigatedFrom(e);
    Unload(e);
}

// Works the flag out afresh from its three inputs, so it may be called at any time and repeated
// calls do nothing. Without an application model onTop stays false, which is why the active branch
// can use CurrentModel unchecked.
void CorePage::UpdateIsActived()
{
    bool onTop = false;
    if (AppModel::IsInitialized()) {
        const auto* presenter = AppModel::CurrentModel().RootGridPresenter();
        onTop = presenter && presenter->IsChildOfTopRootElement(this);
    }
    const bool active = m_isLoaded && m_isStateLoaded && onTop;
    if (active == isActivated)
        return;
    // Stored before the hooks run, so a nested call from OnActivate or OnDeactivate finds no
    // change and returns.
    isActivated = active;
    if (active) {
        m_backConnection = connect(&AppModel::CurrentModel(), &AppModel::BackKeyPressd, this,
                                   &CorePage::CurrentModel_BackKeyPressd);
        OnActivate();
        // The cancel is posted, so it acts on the token source that exists when it runs; the
        // QPointer covers a page deleted before then.
        QPointer<CorePage> self(this);
        Platform::Dispatcher::Of(this)->RunAsync(Platform::CoreDispatcherPriority::Low, this, [self] {
            if (self)
                self->CancelLoading();
        });
    } else {
        disconnect(m_backConnection);
        OnDeactivate();
    }
}

void CorePage::OnActivate()
{
    // metaObject is virtual, so the name recorded is that of the derived page. An override that
    // does not call this one loses the record and the free space check.
    AppModel::CurrentModel().Reporting()->AddToPageStack(QString::fromLatin1(metaObject()->className()));
    // Its first use also starts the three-minute check.
    DeviceSpaceManager::Instance().CheckingForEnoughFreeSpace();
}

// Which element changed does not matter: both notices just ask the presenter again.
void CorePage::RootGridItemActived(QWidget*)
{
    UpdateIsActived();
}

void CorePage::RootGridItemDeactived(QWidget*)
{
    UpdateIsActived();
}

void CorePage::CurrentModel_BackKeyPressd(QObject*, BackKeyPressedEventArgs& e)
{
    GoBack(e);
}

void CorePage::GoBack(BackKeyPressedEventArgs& e)
{
    if (!AwaitState && m_navigationHelper->CanGoBack() && !e.Handled) {
        // Marked before navigating, so whatever runs during the navigation already sees the
        // request as taken.
        e.Handled = true;
        m_navigationHelper->GoBack();
        return;
    }
    e.Handled = false;
}

namespace {

// The search includes the widget itself; null in gives null out.
Platform::Frame* NearestFrame(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<Platform::Frame*>(w))
            return frame;
    }
    return nullptr;
}

} // namespace

Platform::Frame* CorePage::get_PageFrame() const
{
    Platform::Frame* frame = get_Frame() ? get_Frame() : NearestFrame(parentWidget());
    // A page opened from a section would replace the section's own page:
    // it goes where the page holding the section is shown.
    for (auto* section = qobject_cast<CoreFrame*>(frame); section && section->ShowsSection();
         section = qobject_cast<CoreFrame*>(frame))
        frame = NearestFrame(section->parentWidget());
    return frame;
}

// Callers share one source until CancelLoading drops it; the next call then makes a new one, whose
// token is not cancelled.
CancellationToken CorePage::LoadingToken()
{
    if (!loadgingTokenSource)
        loadgingTokenSource.emplace();
    return loadgingTokenSource->Token();
}

void CorePage::CancelLoading()
{
    if (loadgingTokenSource) {
        loadgingTokenSource->Cancel();
        loadgingTokenSource.reset();
    }
}

// Saved values win: state {a: 1} with parameter {a: 2, b: 3} gives {a: 1, b: 3}. The merge is made
// on a copy, so LoadState still receives the event's own state.
QVariantMap CorePage::GetStateDictionary(const LoadStateEventArgs& e)
{
    QVariantMap state = e.PageState.value_or(QVariantMap());
    if (e.NavigationParameter.typeId() == QMetaType::QVariantMap) {
        const QVariantMap parameters = e.NavigationParameter.toMap();
        for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry) {
            if (!state.contains(entry.key()))
                state.insert(entry.key(), entry.value());
        }
    }
    return state;
}

std::vector<MemberInfo> CorePage::RuntimeMembers() const
{
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    std::vector<MemberInfo> members;
    const QMetaObject& type = *metaObject();
    for (const QString& name : MarkedPropertyNames(type))
        members.push_back(DescribeProperty(type, name, marker));
    return members;
}

void CorePage::LoadSuspendedFields(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    AttibuteSuspender::Failures failures = AttibuteSuspender::LoadRuntimeFields<SuspendAttribute>(this, state);
    Append(failures, AttibuteSuspender::LoadRuntimeProperties<SuspendAttribute>(this, state));
    // Thrown only after both passes, so the members that could be restored already are, but the
    // page's LoadState is skipped.
    if (!failures.empty())
        throw std::runtime_error(("LoadSuspendedFields: " + JoinFailures(failures)).toStdString());
    LoadState(e);
}

void CorePage::SaveSuspendedFeilds(SaveStateEventArgs& e)
{
    AttibuteSuspender::Failures failures = AttibuteSuspender::SaveRuntimeFeilds<SuspendAttribute>(this, e.PageState);
    Append(failures, AttibuteSuspender::SaveRuntimeProperties<SuspendAttribute>(this, e.PageState));
    if (!failures.empty())
        throw std::runtime_error(("SaveSuspendedFeilds: " + JoinFailures(failures)).toStdString());
    // Comes last, so a page can replace an entry that a marked member wrote under the same name.
    SaveState(e);
}

} // namespace Quorbel
