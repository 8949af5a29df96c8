// The module that links the browser engine, loaded by WebPageEngineModule
// when the program's first web page opens: the program itself never links
// the engine, whose library would set up OpenGL as the program starts.
#include "controls/web/engine/WebPageEngine.h"

#include <QLoggingCategory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace Quorbel {

namespace {

Q_LOGGING_CATEGORY(webPageConsole, "quorbel.web.console", QtInfoMsg)

// A page that asks its view's hooks before it goes anywhere.
class FilteredPage final : public QWebEnginePage {
public:
    FilteredPage(QWebEngineProfile* profile, QObject* parent, const WebPageEngine::Hooks& hooks)
        : QWebEnginePage(profile, parent), m_hooks(hooks)
    {
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return m_hooks.acceptNavigation && m_hooks.acceptNavigation(url, isMainFrame);
    }

    // What a page's scripts write to their console (an outside service's
    // page, or the engine's own error page when that page could not load) is
    // the page's, not a fault of the program: it is kept as information.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int line,
                                  const QString& source) override
    {
        qCInfo(webPageConsole).noquote() << source << line << message;
    }

private:
    const WebPageEngine::Hooks& m_hooks;
};

class EngineView final : public QWebEngineView, public WebPageEngine {
public:
    EngineView(QWidget* parent, bool ownProfile, Hooks hooks)
        : QWebEngineView(parent)
        , m_hooks(std::move(hooks))
        , m_profile(ownProfile ? new QWebEngineProfile(this) : nullptr)
    {
        auto* page = new FilteredPage(m_profile ? m_profile : QWebEngineProfile::defaultProfile(), this, m_hooks);
        setPage(page);
        connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
            if ((succeeded || info.status() == QWebEngineLoadingInfo::LoadFailedStatus) && m_hooks.loadEnded)
                m_hooks.loadEnded(info.url(), succeeded);
        });
    }

    ~EngineView() override
    {
        // The hooks reach into the view's owner, which is going; and a web
        // page must go before the profile it runs on, which as a child made
        // first would go first.
        m_hooks = {};
        delete page();
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& address) override { load(address); }
    QUrl Address() const override { return url(); }

private:
    Hooks m_hooks;
    QWebEngineProfile* const m_profile;
};

} // namespace

} // namespace Quorbel

extern "C" Q_DECL_EXPORT Quorbel::WebPageEngine* QuorbelMakeWebPageEngine(QWidget* parent, bool ownProfile,
                                                                         Quorbel::WebPageEngine::Hooks hooks)
{
    return new Quorbel::EngineView(parent, ownProfile, std::move(hooks));
}
