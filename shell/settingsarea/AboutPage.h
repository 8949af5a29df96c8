#pragma once

#include "shell/pages/CorePage.h"

class QLabel;

namespace Quorbel {

// The about view of the settings page: the program's name, a few words on
// it and its four-part version.
class AboutPage final : public CorePage {
    Q_OBJECT

public:
    AboutPage();

    QLabel* TitleTextBlock() const { return m_title; }
    QLabel* VersionTextBlock() const { return m_version; }

private:
    // The version label's own text, one space and the version.
    void GetVersion();

    QLabel* m_title;
    QLabel* m_version;
};

} // namespace Quorbel
