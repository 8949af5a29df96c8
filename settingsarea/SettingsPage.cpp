#include "settingsarea/SettingsPage.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "api/records/common/LocalizedText.h"
#include "api/requests/IRequestSession.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ScreenNames.h"
#include "platform/ui/SystemNavigationManager.h"
#include "shell/widgets/InPlacePress.h"
#include "shell/widgets/VectorResource.h"
#include "settingsarea/AboutPage.h"
#include "settingsarea/LanguageChangeControl.h"
#include "settingsarea/NotificationSettings.h"
#include "settingsarea/SettingsItem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

const char* const InAppKey = "gen_inapp_notification";
const char* const LanguageKey = "gen_language";
const char* const AboutKey = "pref_about";
const char* const SettingsKey = "button_settings";

constexpr int IconSize = 24;

// Rows tall enough for a pointer, the chosen one in the accent blue (white
// text on it at 6 : 1), a divider between the list and what it opens.
const char* const ListStyle = "QListWidget { font-size: 16px; border: none; border-right: 1px solid #2c2c33;"
                              " outline: 0; padding: 8px; }"
                              "QListWidget::item { padding: 10px 8px; border-radius: 4px; }"
                              "QListWidget::item:hover { background: #26262d; }"
                              "QListWidget::item:selected { background: #1e4a78; color: #ffffff; }";

// An icon of the program's vector set, drawn sharp at the screen's scale;
// none (logged) when the package lacks it: the rows keep their titles.
QIcon VectorIcon(const QString& key, qreal scale)
{
    QIcon icon;
    for (const int side : {IconSize, 72}) {
        const QPixmap picture = VectorResource::Picture(key, QSize(side, side), scale);
        if (picture.isNull())
            return {};
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

SettingsPage::SettingsPage()
    : m_inAppNotificationsSettings(new SettingsArea::NotificationSettings(false)), gr1(new QWidget(this)), gr2(new QWidget(this)),
      m_listView(new QListWidget(gr1))
{
    setObjectName(QStringLiteral("ThisPage"));
    gr1->setObjectName(QStringLiteral("gr1"));
    gr2->setObjectName(QStringLiteral("gr2"));
    m_listView->setObjectName(QStringLiteral("ListView"));
    auto* const page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(MakeHeader());
    auto* const layoutRoot = new QHBoxLayout();
    layoutRoot->setSpacing(0);
    page->addLayout(layoutRoot, 1);
    layoutRoot->addWidget(gr1);
    layoutRoot->addWidget(gr2, 1);
    layoutRoot->addWidget(MakeChooseHint(), 1);
    auto* const list = new QVBoxLayout(gr1);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(m_listView);
    auto* const detail = new QVBoxLayout(gr2);
    detail->setContentsMargins(0, 0, 0, 0);
    gr2->installEventFilter(this);
    m_listView->setIconSize(QSize(IconSize, IconSize));
    m_listView->setStyleSheet(QString::fromLatin1(ListStyle));
    connect(m_listView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListView_ItemClick(m_listView->row(item)); });
    Init();
    // Loaded: the list fills a narrow page until an entry is chosen.
    Platform::PerformOnceOnLoaded(this, [this] { MainPage_SizeChanged(width()); });
}

QWidget* SettingsPage::MakeHeader()
{
    auto* const header = new QWidget(this);
    header->setObjectName(QStringLiteral("PageHeader"));
    // Drawn by the application's style sheet, like every page header.
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(52);
    auto* const row = new QHBoxLayout(header);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(4);
    // The window's back strip above the page is the page's back; the header
    // holds the title alone.
    auto* const title = new QLabel(LocalizedText(SettingsKey, "Settings"), header);
    title->setObjectName(QStringLiteral("TitleTextBlock"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(StyleSheetFontScaler::Pixels(20));
    title->setFont(titleFont);
    row->addWidget(title, 1);
    return header;
}

QWidget* SettingsPage::MakeChooseHint()
{
    m_chooseHint = new QWidget(this);
    m_chooseHint->setObjectName(QStringLiteral("ChooseHint"));
    m_chooseHint->hide();
    auto* const column = new QVBoxLayout(m_chooseHint);
    column->addStretch(1);
    auto* const icon = new QLabel(m_chooseHint);
    icon->setPixmap(VectorIcon(QStringLiteral("PSettingsGear"), devicePixelRatioF()).pixmap(QSize(72, 72)));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* const text = new QLabel(LocalizedText("settings_choose_hint", "Choose a setting from the list"), m_chooseHint);
    text->setObjectName(QStringLiteral("ChooseHintText"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #a0a0aa; font-size: 16px;"));
    column->addWidget(text);
    column->addStretch(2);
    return m_chooseHint;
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
    Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
        Platform::Visibility::Visible);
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
    const qreal scale = devicePixelRatioF();
    for (const SettingsItem* item : m_items) {
        const QString& title = item->HeaderText();
        const QString icon = title == LocalizedText(InAppKey, "In-app Notifications") ? QStringLiteral("PSettingsBell")
                             : title == LocalizedText(LanguageKey, "Language")       ? QStringLiteral("PSettingsGlobe")
                                                                                      : QStringLiteral("PSettingsInfo");
        new QListWidgetItem(VectorIcon(icon, scale), title, m_listView);
    }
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
    // A list as wide as the page leaves the view column no room; before a
    // click the hint stands in the view's place.
    const bool room = width < this->width();
    gr2->setVisible(room && m_selectedRow >= 0);
    m_chooseHint->setVisible(room && m_selectedRow < 0);
}

int SettingsPage::ColumnBesideView(int pageWidth) { return pageWidth / 2 >= ListColumnWidth ? ListColumnWidth : 0; }

bool SettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The view column's spare width beyond the readable measure goes to
    // both sides of the view.
    if (watched == gr2 && event->type() == QEvent::Resize) {
        const int side = std::max(0, gr2->width() - ReadableMeasure) / 2;
        gr2->layout()->setContentsMargins(side, 0, side, 0);
    }
    return CorePage::eventFilter(watched, event);
}

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    CorePage::resizeEvent(event);
    MainPage_SizeChanged(event->size().width());
}

void SettingsPage::MainPage_SizeChanged(int newWidth)
{
    const int column = ColumnBesideView(newWidth);
    // Nothing chosen on a narrow page: the list takes it all.
    SetListPanelWidth(m_selectedRow < 0 && column == 0 ? newWidth : column);
}

void SettingsPage::ListView_ItemClick(int row)
{
    if (row >= 0 && row == m_selectedRow && DetailView() && ListPanelWidth() == ColumnBesideView(width())) {
        // The entry whose view already shows beside the list: made anew, it
        // would only lose where the user had scrolled to.
        InPlacePress::Tell(*m_listView, QStringLiteral("the setting already shown"));
        return;
    }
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
    // A screen reader names the view by its entry's title; the walks that
    // drive the program through the accessibility tree learn which entry's
    // view shows by its type's name, its accessible description.
    view->setAccessibleName(title);
    view->setAccessibleDescription(Platform::ScreenNames::TypeOf(*view));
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
