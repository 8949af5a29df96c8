#include "shell/settingsarea/AboutPage.h"

#include "api/records/LocalizedText.h"
#include "shell/info/AppInfo.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel {

AboutPage::AboutPage()
    : m_title(new QLabel(LocalizedText("pref_about", "About"), this)),
      m_version(new QLabel(QStringLiteral("Version"), this))
{
    setObjectName(QStringLiteral("LayoutRoot"));
    m_title->setObjectName(QStringLiteral("TitleTextBlock"));
    m_version->setObjectName(QStringLiteral("VersionTextBlock"));
    m_title->setStyleSheet(QStringLiteral("font-size: 22px;"));
    auto* const contentPanel = new QVBoxLayout(this);
    contentPanel->setContentsMargins(24, 16, 24, 16);
    contentPanel->setSpacing(12);
    contentPanel->addWidget(m_title);
    auto* const about = new QLabel(QStringLiteral("Quorbel is a photo editor: effects, cut-outs, collages, "
                                                  "drawing and text, and a community to share them with."),
                                   this);
    about->setWordWrap(true);
    contentPanel->addWidget(about);
    contentPanel->addWidget(m_version);
    contentPanel->addStretch(1);
    GetVersion();
}

void AboutPage::GetVersion()
{
    m_version->setText(m_version->text() + u' ' + AppInfo::Current().GetApplicationVersion());
}

} // namespace Quorbel
