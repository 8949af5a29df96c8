#include "shell/settingsarea/SettingsPage.h"

#include "api/records/LocalizedText.h"
#include "api/requests/IRequestSession.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "shell/settingsarea/AboutPage.h"
#include "shell/settingsarea/LanguageChangeControl.h"
#include "shell/settingsarea/NotificationSettings.h"
#include "shell/settingsarea/SettingsItem.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

const char* const InAppKey = "gen_inapp_notification";
const char* const LanguageKey = "gen_language";
const char* const AboutKey = "pref_about";

} // namespace

SettingsPage::SettingsPage()
    : m_inAppNotificationsSettings(new SettingsArea::NotificationSettings(false)), gr1(new QWidget(this)), gr2(new QWidget(this)),
      m_listView(new QListWidget(gr1))
{
    setObjectName(QStringLiteral("ThisPage"));
    gr1->setObjectName(QStringLiteral("gr1"));
    gr2->setObjectName(QStringLiteral("gr2"));
    m_listView->setObjectName(QStringLiteral("ListView"));
    auto* const layoutRoot = new QHBoxLayout(this);
    layoutRoot->setContentsMargins(0, 0, 0, 0);
    layoutRoot->setSpacing(0);
    layoutRoot->addWidget(gr1);
    layoutRoot->addWidget(gr2, 1);
    auto* const list = new QVBoxLayout(gr1);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(m_listView);
    auto* const detail = new QVBoxLayout(gr2);
    detail->setContentsMargins(0, 0, 0, 0);
    m_listView->setStyleSheet(QStringLiteral("QListWidget { font-size: 16px; border: none; }"
                                             "QListWidget::item { padding: 12px 16px; }"));
    connect(m_listView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListView_ItemClick(m_listView->row(item)); });
    Init();
    // Loaded: the list fills the page until an entry is chosen.
    Platform::PerformOnceOnLoaded(this, [this] { SetListPanelWidth(width()); });
}

SettingsPage::~SettingsPage()
{
    // The notification view is the page's for its whole life, also while it
    // is out of the view column.
    delete m_inAppNotificationsSettings.data();
}

void SettingsPage::RegisterPageType() { Platform::PageRegistry::Register<SettingsPage>(QString::fromLatin1(PageType)); }

void SettingsPage::Init()
{
    const auto add = [this](const char* key, const char* english) {
        auto* const item = new SettingsItem(LocalizedText(key, english), QString(), false, QString(), this);
        m_items.append(item);
    };
    add(LanguageKey, "Language");
    add(AboutKey, "About");
    // Read once: a later sign-in shows the entry the next time the page is made.
    const std::shared_ptr<const IRequestSession> session = IRequestSession::Current();
    if (session && session->IsRegistered()) {
        auto* const item = new SettingsItem(LocalizedText(InAppKey, "In-app Notifications"), QString(), false,
                                            QString(), this);
        m_items.prepend(item);
    }
    for (const SettingsItem* item : m_items)
        m_listView->addItem(item->HeaderText());
}

SettingsArea::NotificationSettings* SettingsPage::InAppNotificationsSettings() const
{
    return m_inAppNotificationsSettings;
}

int SettingsPage::ListPanelWidth() const { return gr1->maximumWidth(); }

QWidget* SettingsPage::DetailView() const
{
    QLayoutItem* const shown = gr2->layout()->itemAt(0);
    return shown ? shown->widget() : nullptr;
}

void SettingsPage::SetListPanelWidth(int width)
{
    gr1->setFixedWidth(width);
    // A list as wide as the page leaves the view column no room.
    gr2->setVisible(width < this->width());
}

int SettingsPage::ColumnBesideView(int pageWidth) { return pageWidth / 2 >= ListColumnWidth ? ListColumnWidth : 0; }

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    CorePage::resizeEvent(event);
    MainPage_SizeChanged(event->size().width());
}

void SettingsPage::MainPage_SizeChanged(int newWidth)
{
    SetListPanelWidth(m_selectedRow < 0 ? newWidth : ColumnBesideView(newWidth));
}

void SettingsPage::ListView_ItemClick(int row)
{
    m_selectedRow = row;
    m_listView->setCurrentRow(row);
    SetListPanelWidth(ColumnBesideView(width()));
    if (QWidget* const shown = DetailView()) {
        gr2->layout()->removeWidget(shown);
        shown->hide();
        // The notification view stays the page's; the others are made anew.
        if (shown == m_inAppNotificationsSettings)
            shown->setParent(nullptr);
        else
            shown->deleteLater();
    }
    if (row < 0 || row >= m_items.size())
        return;
    const QString& title = m_items[row]->HeaderText();
    QWidget* view = nullptr;
    if (title == LocalizedText(InAppKey, "In-app Notifications"))
        view = m_inAppNotificationsSettings;
    else if (title == LocalizedText(LanguageKey, "Language"))
        view = new LanguageChangeControl();
    else if (title == LocalizedText(AboutKey, "About"))
        view = new AboutPage();
    if (!view)
        return;
    view->setParent(gr2);
    gr2->layout()->addWidget(view);
    view->show();
}

void SettingsPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (ListPanelWidth() == 0) {
        // The view filled a narrow page: back shows the list again first.
        m_isSelected = true;
        e.Handled = true;
        SetListPanelWidth(width() / 2 >= ListColumnWidth ? ListColumnWidth : width());
        return;
    }
    m_isSelected = false;
    CorePage::GoBack(e);
}

} // namespace Quorbel
