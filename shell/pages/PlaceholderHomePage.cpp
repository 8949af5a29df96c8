/*
 * Shows the texts the page was asked to open in one centred label, and turns a back request with
 * nowhere to go into the exit question. The list m_activations is the state behind the label: code
 * that changes it calls Refresh afterwards, or the label would go on showing the old list.
 * SaveState stores it for LoadState to read back.
 */
#include "shell/pages/PlaceholderHomePage.h"

#include "shell/window/AppModel.h"
#include "shell/popups/ExitAppPopup.h"

#include "platform/ui/PageRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

const QString ActivationsKey = QStringLiteral("Activations");

} // namespace

PlaceholderHomePage::PlaceholderHomePage() : m_label(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    Refresh();
}

void PlaceholderHomePage::RegisterPageType()
{
    Platform::PageRegistry::Register<PlaceholderHomePage>(QString::fromLatin1(PageType));
}

void PlaceholderHomePage::InitializePage(const Platform::NavigationEventArgs& e)
{
    m_parameter = e.Parameter;
    if (!e.Parameter.toString().isEmpty())
        m_activations.append(e.Parameter.toString());
    Refresh();
}

void PlaceholderHomePage::LoadState(LoadStateEventArgs& e)
{
    m_parameter = e.NavigationParameter;
    // A saved "a\nb" comes back as two entries and an empty text as none; without saved state the
    // list stays as it is.
    if (e.PageState)
        m_activations = e.PageState->value(ActivationsKey).toString().split(u'\n', Qt::SkipEmptyParts);
    Refresh();
}

void PlaceholderHomePage::SaveState(SaveStateEventArgs& e)
{
    e.PageState.insert(ActivationsKey, m_activations.join(u'\n'));
}

void PlaceholderHomePage::ShowActivation(const QString& text)
{
    m_activations.append(text);
    Refresh();
}

void PlaceholderHomePage::GoBack(BackKeyPressedEventArgs& e)
{
    // A popup held by the frame also makes CanGoBack true, so that case goes to the base class and
    // asks no exit question.
    if (GetNavigationHelper()->CanGoBack() || e.Handled) {
        CorePage::GoBack(e);
        return;
    }
    // The page may be destroyed while the question is open, so the callback tests it; the exit
    // request goes out even without the page.
    QPointer<PlaceholderHomePage> self(this);
    ExitAppPopup::Show(e, [self](bool leave) {
        if (leave && self)
            emit self->ExitConfirmed();
        if (leave && AppModel::IsInitialized())
            emit AppModel::CurrentModel().ExitRequested();
    });
}

void PlaceholderHomePage::Refresh()
{
    QString text = QStringLiteral("Quorbel");
    if (!m_activations.isEmpty())
        text += QStringLiteral("\n\n") + m_activations.join(u'\n');
    m_label->setText(text);
}

} // namespace Quorbel
