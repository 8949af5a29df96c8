/*
 * Puts a browser engine's page into a widget that forwards its calls to the engine. The
 * constructor obtains the engine's maker, hands it the hooks and fills itself with the engine's
 * widget. If there is no maker, m_engine stays null: the widget is empty, Load does nothing,
 * Address is empty and LoadEnded is never emitted.
 */
#include "controls/web/WebPageView.h"

#include "controls/web/engine/WebPageEngine.h"
#include "controls/web/WebPageEngineModule.h"

#include <QVBoxLayout>

namespace Quorbel {

WebPageView::WebPageView(Profile profile, NavigationFilter filter, QWidget* parent) : QWidget(parent)
{
    const MakeWebPageEngine make = WebPageEngineModule::Maker();
    if (!make) {
        qCritical("quorbel: no web page can be shown: %s", qUtf8Printable(WebPageEngineModule::Error()));
        return;
    }
    WebPageEngine::Hooks hooks;
    hooks.acceptNavigation = std::move(filter);
    hooks.loadEnded = [this](const QUrl& address, bool succeeded) { emit LoadEnded(address, succeeded); };
    m_engine = make(this, profile == Profile::Own, std::move(hooks));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_engine->Widget());
    // Focus given to this view passes to the page, so keys reach it.
    setFocusProxy(m_engine->Widget());
}

WebPageView::~WebPageView()
{
    // While this view is whole: the page's hooks reach into it and its owner.
    delete m_engine;
}

void WebPageView::Load(const QUrl& address)
{
    if (m_engine)
        m_engine->Load(address);
}

QUrl WebPageView::Address() const
{
    return m_engine ? m_engine->Address() : QUrl();
}

} // namespace Quorbel
