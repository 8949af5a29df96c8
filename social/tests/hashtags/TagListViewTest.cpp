#include "social/hashtags/TagListView.h"

#include "api/records/community/TagItem.h"
#include "texts/TextDirection.h"
#include "texts/tests/TextTestSupport.h"
#include "texts/tests/support/PaintedTexts.h"

#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Testing {
namespace {

constexpr int ItemRole = Qt::UserRole + 1;

// The texts a tag list of one tag paints in its row, run after run as drawn
// from the left: an isolate is a run of its own, and a line of Arabic letters
// and digits comes in runs of one direction each.
QString RowTexts(int photosCount)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem);
    auto tag = std::make_shared<TagItem>();
    tag->tag = QStringLiteral("summer");
    tag->set_PhotosCount(photosCount);
    model.item(0)->setData(QVariant::fromValue(tag), ItemRole);
    TagListView list;
    list.SetLayout(TagLayout::ForWidth(700));
    list.setModel(&model);
    list.resize(720, 300);
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    QString texts;
    for (const PaintedText& painted : PaintedTexts::Of(list))
        texts += painted.text;
    return texts;
}

// A row's photo count is the language's own words around the number, one
// photo told apart from many, and stays an isolated run in either direction.
TEST(TagListViewTest, ARowCountsItsPhotosInTheUsersLanguage)
{
    const CultureRestorer restore;
    const struct {
        const char* code;
        int count;
        QString shown;
    } cases[] = {
        {"", 1, QStringLiteral("1 photo")},
        {"", 100, QStringLiteral("100 photos")},
        {"de", 1, QStringLiteral("1 Foto")},
        {"de", 100, QStringLiteral("100 Fotos")},
        {"ar", 1, QStringLiteral("صورة واحدة")},
        // "الصور: 100" read from the right: the number at the left end.
        {"ar", 100, QStringLiteral("100") + QStringLiteral("الصور: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.count));
        ASSERT_TRUE(RegisteredDictionary(QString::fromLatin1(c.code))) << "the texts are not built";
        AppResources::SetCulture(QString::fromLatin1(c.code));
        const QString texts = RowTexts(c.count);
        EXPECT_TRUE(texts.contains(TextDirection::Isolated(c.shown))) << texts.toStdString();
    }
}

} // namespace
} // namespace Quorbel::Testing
