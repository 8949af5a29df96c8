// The check of the texts on screen itself: it reads what is painted, not only
// what widgets hold, measures it against the room it was drawn in, and takes
// only whole served texts for content.
#include "texts/tests/support/ScreenTexts.h"

#include "texts/AppResources.h"
#include "texts/tests/TextTestSupport.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

// A control that paints its word itself, as a list's delegate does: no
// property of the widget holds it.
class PaintedWord final : public QWidget {
public:
    explicit PaintedWord(QString word) : m_word(std::move(word)) { setFixedSize(200, 30); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, m_word);
    }

private:
    QString m_word;
};

class ScreenTextsCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        QUORBEL_REQUIRE_LANGUAGE("de");
        AppResources::SetCulture(QStringLiteral("de"));
    }

    QStringList FindingsOn(QWidget& window)
    {
        window.show();
        ScreenTexts screen(QStringLiteral("de"), {}, [this](const QString& text) { return ScreenTexts::MadeOf(text, served); });
        screen.Read(window, QStringLiteral("test"));
        return screen.Findings();
    }

    const CultureRestorer restorer;
    QSet<QString> served{QStringLiteral("Sunset Club"), QStringLiteral("ann")};
};

TEST_F(ScreenTextsCheckTest, APaintedEnglishTextIsFoundAndItsTranslationPasses)
{
    for (const auto& [word, found] : {std::pair{QStringLiteral("+ Follow"), true}, {AppResources::social_follow(), false},
                                      {QStringLiteral("Sunset Club"), false}, {QStringLiteral("@ann"), false}}) {
        SCOPED_TRACE(word.toStdString());
        QWidget window;
        auto* const rows = new QVBoxLayout(&window);
        rows->addWidget(new PaintedWord(word));
        const QStringList findings = FindingsOn(window);
        EXPECT_EQ(!findings.isEmpty(), found) << findings.join(u'\n').toStdString();
        if (found && !findings.isEmpty()) {
            EXPECT_TRUE(findings.front().contains(QStringLiteral("English text of social_follow")))
                << findings.front().toStdString();
        }
    }
}

TEST_F(ScreenTextsCheckTest, AButtonWhoseLabelIsDrawnPastItsEdgeIsFound)
{
    for (const int width : {0, 40}) {
        SCOPED_TRACE(width);
        QWidget window;
        auto* const rows = new QVBoxLayout(&window);
        auto* const button = new QPushButton(AppResources::gen_cancel());
        rows->addWidget(button);
        if (width > 0)
            button->setFixedWidth(width);
        const QStringList findings = FindingsOn(window);
        EXPECT_EQ(findings.isEmpty(), width == 0) << findings.join(u'\n').toStdString();
        if (width > 0 && !findings.isEmpty()) {
            EXPECT_TRUE(findings.front().contains(QStringLiteral("drawn"))) << findings.front().toStdString();
        }
    }
}

TEST_F(ScreenTextsCheckTest, ContentIsMadeOfWholeServedTextsAsTheyCameOrInCapitals)
{
    const QSet<QString> served{QStringLiteral("Trending now"), QStringLiteral("bo"), QStringLiteral("sunset")};
    const std::pair<const char*, bool> cases[] = {
        {"Trending now", true}, {"TRENDING NOW", true}, {"@bo, #sunset 12", true},
        // Shortened to its room at either end, and a picture's initial.
        {"Trending n\u2026", true}, {"\u2026Trending n", true}, {"B", true}, {"Q", false}, {"Sunset\u2026", false},
        // Another case, a word inside a longer one, or words not served together.
        {"trending now", false}, {"bold", false}, {"Trending", false}, {"Now trending", false}};
    for (const auto& [text, made] : cases)
        EXPECT_EQ(ScreenTexts::MadeOf(QString::fromUtf8(text), served), made) << text;
}

} // namespace
} // namespace Quorbel
