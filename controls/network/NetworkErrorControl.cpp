/*
 * Shows a message and a retry button while the watched model's states report a failure. The
 * setters and the states' notices all end in UpdateFromStates, which chooses the words and shows
 * or hides the bar. Showing, hiding, moving or restacking the bar arrives in event(), where
 * CoverWhatLiesUnder brings the accessibility cover into line with what the bar now hides.
 */
#include "controls/network/NetworkErrorControl.h"

#include "api/answers/FailureText.h"
#include "api/lists/IDataModel.h"
#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "api/records/common/LocalizedText.h"
#include "foundation/helpers/RelayCommand.h"
#include "platform/ui/CoveredAccessibility.h"
#include "shell/widgets/ThemeIcon.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Quorbel {

using Network::DataModel::ModelStates;
using Platform::Visibility;

NetworkErrorControl::NetworkErrorControl(QWidget* parent)
    : QWidget(parent), LayoutGrid(new QWidget(this)), NoNetworkTextBlock(new QLabel(LayoutGrid)),
      RetryButton(new QPushButton(LayoutGrid))
{
    setObjectName(QStringLiteral("ThisControl"));
    LayoutGrid->setObjectName(QStringLiteral("LayoutGrid"));
    NoNetworkTextBlock->setObjectName(QStringLiteral("NoNetworkTextBlock"));
    RetryButton->setObjectName(QStringLiteral("RetryButton"));
    RetryButton->setText(LocalizedText("gen_retry", "Retry"));
    ThemeIcon::Dress(*RetryButton, QStringLiteral("view-refresh"));
    NoNetworkTextBlock->setAlignment(Qt::AlignCenter);
    // What a page says may carry the service's own words: text, never markup.
    NoNetworkTextBlock->setTextFormat(Qt::PlainText);
    LayoutGrid->setStyleSheet(QStringLiteral("#LayoutGrid{background:#252525;} #NoNetworkTextBlock{color:white;}"));
    LayoutGrid->setAttribute(Qt::WA_StyledBackground);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(LayoutGrid);
    auto* bar = new QHBoxLayout(LayoutGrid);
    bar->addStretch(1);
    bar->addWidget(NoNetworkTextBlock);
    bar->addWidget(RetryButton);
    bar->addStretch(1);

    // The model and its command are looked up at the click, so a retry goes to the model set at
    // that time; with no command, or one that cannot run, the click does nothing.
    connect(RetryButton, &QPushButton::clicked, this, [this] {
        if (m_model && m_model->ReloadCommand() && m_model->ReloadCommand()->CanExecute({}))
            m_model->ReloadCommand()->Execute({});
    });
    controllOpacity();
    // Hidden explicitly, so that showing the page does not show the bar along with it.
    hide();
}

void NetworkErrorControl::controllOpacity()
{
    // The bar may fade in elsewhere; it starts fully visible.
    auto* effect = new QGraphicsOpacityEffect(LayoutGrid);
    effect->setOpacity(1.0);
    // The widget takes ownership of the effect and deletes any earlier one.
    LayoutGrid->setGraphicsEffect(effect);
}

void NetworkErrorControl::set_Model(Network::DataModel::IDataModel* model)
{
    // Without this, notices from the former model's states would go on updating the bar. The model
    // is held by a plain pointer, so it must stay alive for as long as it is set here.
    disconnect(m_statesConnection);
    m_model = model;
    if (m_model && m_model->States()) {
        m_statesConnection = connect(m_model->States(), &ModelStates::PropertyChanged, this,
                                     [this](const QString& name) {
                                         // Paging notices pass even when paging errors are not
                                         // shown; UpdateFromStates decides whether they count.
                                         if (name == QLatin1String("ContentErrorVisibility")
                                             || name == QLatin1String("PagingErrorVisibility"))
                                             UpdateFromStates();
                                     });
    }
    UpdateFromStates();
}

void NetworkErrorControl::set_ShowsPagingErrors(bool value)
{
    m_showsPagingErrors = value;
    UpdateFromStates();
}

void NetworkErrorControl::set_FailureText(std::function<QString()> text)
{
    m_failureText = std::move(text);
    UpdateFromStates();
}

void NetworkErrorControl::UpdateFromStates()
{
    const ModelStates* states = m_model ? m_model->States() : nullptr;
    // A list with items whose next page fails may report only the paging error; the bar then shows
    // only if m_showsPagingErrors is set. Without a model or states it is hidden.
    const bool show = states
        && (states->ContentErrorVisibility() == Visibility::Visible
            || (m_showsPagingErrors && states->PagingErrorVisibility() == Visibility::Visible));
    if (show) {
        // Offline says so whatever the request met; online, the failure's
        // own words: the page's where it knows better, else those of what
        // ended the list's load.
        const bool online = Network::DataModel::InternetAccess::IsOnline();
        // The page's function is called only online and only when the bar is to show. If it
        // answers empty and the model's failure has no words either, the general "Connection
        // failed" text is left.
        QString why = online && m_failureText ? m_failureText() : QString();
        if (online && why.isEmpty())
            why = FailureText::Of(states->Failure());
        NoNetworkTextBlock->setText(!why.isEmpty() ? why
                                        : online   ? LocalizedText("gen_network_failed", "Connection failed")
                                                   : FailureText::NoConnection());
    }
    setVisible(show);
}

bool NetworkErrorControl::event(QEvent* event)
{
    // The base class handles the event first, so the cover is worked out from the settled state.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    // These two also come while the page itself is hidden, which matches the isVisibleTo test in
    // CoverWhatLiesUnder.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        CoverWhatLiesUnder();
        break;
    default:
        break;
    }
    return handled;
}

void NetworkErrorControl::CoverWhatLiesUnder()
{
    // What lies under the bar: its parent's children before it (those after
    // it are drawn above it) that lie wholly inside it, while it shows.
    QList<QWidget*> under;
    QWidget* const parent = parentWidget();
    if (parent && isVisibleTo(parent)) {
        // Qt keeps child widgets in stacking order, lowest first, which is why a ZOrderChange has
        // to run this again.
        for (QObject* const child : parent->children()) {
            if (child == this)
                break;
            auto* const sibling = qobject_cast<QWidget*>(child);
            // Both rectangles are in the parent's coordinates, and an equal one counts as inside:
            // a bar 300 wide covers a sibling 300 wide but not one of 301. A window's geometry is
            // in screen coordinates, so it is left out.
            if (sibling && !sibling->isWindow() && geometry().contains(sibling->geometry()))
                under << sibling;
        }
    }
    // Only siblings no longer under the bar are uncovered, including those of a former parent;
    // destroyed ones have become null and are skipped.
    for (const QPointer<QWidget>& covered : std::as_const(m_covered))
        if (covered && !under.contains(covered))
            Platform::CoveredAccessibility::Uncover(*covered, *this);
    m_covered.clear();
    // A sibling that stays under is passed to Cover on every run, so Cover has to bear repeats for
    // the same pair.
    for (QWidget* const sibling : std::as_const(under)) {
        Platform::CoveredAccessibility::Cover(*sibling, *this);
        m_covered << sibling;
    }
}

} // namespace Quorbel
