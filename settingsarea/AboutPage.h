#pragma once

#include "shell/pages/CorePage.h"

#include <QList>

class QLabel;
class QPushButton;

namespace Quorbel {

// The about view of the settings page: the program's name, a few words on
// it, its four-part version and its web links. Each link's address is a
// setting; a link shows only with an http or https address and opens in the
// browser through the program's link router.
class AboutPage final : public CorePage {
    Q_OBJECT

public:
    AboutPage();

    QLabel* TitleTextBlock() const { return m_title; }
    QLabel* VersionTextBlock() const { return m_version; }
    // The settings naming the website, the privacy policy and the terms.
    static inline const QString WebsiteAddressKey = QStringLiteral("AboutWebsiteAddress");
    static inline const QString PrivacyAddressKey = QStringLiteral("AboutPrivacyAddress");
    static inline const QString TermsAddressKey = QStringLiteral("AboutTermsAddress");
    // The links shown, in order; each carries its address as its tag
    // (property "Tag").
    const QList<QPushButton*>& Links() const { return m_links; }

private:
    // The version label's own text, one space and the version.
    void GetVersion();
    void AddLink(const QString& key, const QString& caption);
    void HyperlinkButton_Click(QPushButton* sender);

    QLabel* m_title;
    QLabel* m_version;
    QList<QPushButton*> m_links;
};

} // namespace Quorbel
