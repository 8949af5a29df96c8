#include "composition/text/ShopFonts.h"

#include "resources/FontDetail.h"
#include "resources/ShopCategory.h"
#include "core/files/StorageFolders.h"
#include "shop/packages/PackageEntryName.h"

#include <QDir>
#include <QFile>

namespace Quorbel::Text {

QString ShopFonts::CopyPath(const QString& packageName, const QString& entryName)
{
    const QString name = Shop::PackageEntryName::ToFileName(packageName + u'_' + entryName);
    if (name.isEmpty())
        return {};
    return QDir(IO::StorageFolders::TemporaryFolder().Path()).filePath(name);
}

QCoro::Task<FontCollection> ShopFonts::Read(std::shared_ptr<const Resources::ShopCategory> category, ReadEntry read)
{
    FontCollection fonts;
    if (!category || !read)
        co_return fonts;
    QDir().mkpath(IO::StorageFolders::TemporaryFolder().Path());
    for (qsizetype i = 0; i < category->texts.size(); ++i) {
        const std::shared_ptr<const Resources::FontDetail> font = category->texts[i];
        if (!font)
            continue;
        auto reading = read(font);
        const std::optional<IO::WFile> entry = co_await reading;
        const QString target = CopyPath(category->packageName, font->text_font_type_path);
        if (!entry || target.isEmpty() || i >= category->fonts_real_name.size())
            continue;
        QFile::remove(target);
        if (!QFile::copy(entry->FileFullPath(), target))
            continue;
        fonts.FontList.emplace_back(category->fonts_real_name[i], target + u'#');
    }
    co_return fonts;
}

} // namespace Quorbel::Text
