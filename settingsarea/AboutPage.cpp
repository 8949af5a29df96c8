/*
 * Builds the about view once, in the constructor: a heading with icon, title and version, then the
 * about text, then a button for each web address that is set. Addresses are read from the local
 * settings during construction, so a setting changed later does not alter an existing page. A
 * click hands the address kept on the button to the link router. GetVersion runs last and
 * completes the version label.
 */
#include "settingsarea/AboutPage.h"

#include "api/records/common/LocalizedText.h"
#include "controls/links/IActionLinkRouter.h"
#include "core/files/WFile.h"
#include "platform/ui/ApplicationLook.h"
#include "foundation/info/AppInfo.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

constexpr int IconSide = 96;

// The program's own icon, as on its windows; none when the package lacks it.
QPixmap ProgramIcon(qreal ratio)
{
    QSvgRenderer renderer(IO::WFile(QStringLiteral("ms-appx:///") + Platform::ApplicationLook::IconFile).FileFullPath());
    if (!renderer.isValid())
        return {};
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 1.5 it holds
    // 144 by 144 pixels and still covers 96 by 96 on the page.
    QPixmap icon(QSize(IconSide, IconSide) * ratio);
    icon.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined content, so it is cleared before the icon is drawn over
    // it.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter, QRectF(0, 0, IconSide, IconSide));
    return icon;
}

} // namespace

AboutPage::AboutPage()
    : m_title(new QLabel(LocalizedText("pref_about", "About"), this)),
      m_version(new QLabel(AppResources::gen_version(), this))
{
    setObjectName(QStringLiteral("LayoutRoot"));
    m_title->setObjectName(QStringLiteral("TitleTextBlock"));
    m_version->setObjectName(QStringLiteral("VersionTextBlock"));
    m_title->setStyleSheet(QStringLiteral("font-size: 22px;"));
    auto* const contentPanel = new QVBoxLayout(this);
    contentPanel->setContentsMargins(24, 16, 24, 16);
    contentPanel->setSpacing(12);
    // The program's icon beside its title and version, over the text.
    auto* const icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(IconSide, IconSide);
    icon->setPixmap(ProgramIcon(devicePixelRatioF()));
    auto* const heading = new QHBoxLayout();
    heading->setSpacing(16);
    heading->addWidget(icon);
    auto* const titles = new QVBoxLayout();
    // Equal stretches above and below keep the two labels centred against the taller icon.
    titles->addStretch(1);
    titles->addWidget(m_title);
    titles->addWidget(m_version);
    titles->addStretch(1);
    heading->addLayout(titles, 1);
    contentPanel->addLayout(heading);
    auto* const about = new QLabel(AppResources::about_text(), this);
    about->setWordWrap(true);
    contentPanel->addWidget(about);
    AddLink(WebsiteAddressKey, LocalizedText("about_website", "Website"));
    AddLink(PrivacyAddressKey, LocalizedText("pref_about_privacy_title", "Privacy policy"));
    AddLink(TermsAddressKey, LocalizedText("pref_about_terms_title", "Terms of use"));
    contentPanel->addStretch(1);
    GetVersion();
}

// Appends to the end of the page's layout, so the order of the calls is the order shown, and the
// constructor adds its closing stretch after them.
void AboutPage::AddLink(const QString& key, const QString& caption)
{
    QString address;
    LocalStorageManager::TryGetValue(key, address);
    // An empty address, or one without a scheme, fails the test below and gets no button. QUrl
    // lowercases the scheme, so "HTTPS" passes as well.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web = url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
                  && !url.host().isEmpty();
    if (!web)
        return;
    auto* const link = new QPushButton(caption, this);
    link->setObjectName(key);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setProperty("Tag", url.toString());
    link->setStyleSheet(QStringLiteral("QPushButton { color: #8ab4f8; text-align: left; padding: 2px 0; }"));
    connect(link, &QPushButton::clicked, this, [this, link] { HyperlinkButton_Click(link); });
    layout()->addWidget(link);
    m_links.append(link);
}

void AboutPage::HyperlinkButton_Click(QPushButton* sender)
{
    // The router hands only web addresses to the browser.
    if (IActionLinkRouter* const router = IActionLinkRouter::Current())
        router->Navigate(window(), sender->property("Tag").toString(), sender->text(), this);
}

// Appends to the label's present text, so it must run once per page: a second call would show the
// version twice.
void AboutPage::GetVersion()
{
    m_version->setText(m_version->text() + u' ' + AppInfo::Current().GetApplicationVersion());
}

} // namespace Quorbel
