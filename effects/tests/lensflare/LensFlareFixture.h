#pragma once
// Lens-flare packages written for a test: the shop cache holds them under a
// local address, and the program's own packages are read from the assets.
#include "resources/LensFlareDetail.h"
#include "core/files/StoragePath.h"
#include "core/imaging/ImageEncoder.h"
#include "core/tests/imaging/ImagingTestSupport.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects/lensflare/LensFlare.h"
#include "effects/lensflare/LensFlareManager.h"
#include "platform/drawing/DrawingContext.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/ShopDownloader.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Quorbel::Editor::Effects::Testing {

using Quorbel::Testing::FailureOf;
using Quorbel::Testing::Settle;

// A component of a written package: its kind and place on the axis, and
// the picture or drawing size its entry holds.
struct FlarePart {
    std::string type;
    double dist = 0;
    double pdist = 0;
    bool rotatable = false;
    QSize size{200, 100};
};

inline QByteArray PngOf(QSize size, QColor colour = QColor(255, 200, 80))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return Imaging::ImageEncoder::EncodePng(image);
}

inline QByteArray SvgOf(QSize size)
{
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2">)"
                          R"(<path d="M0 0 L%1 0 L%1 %2 Z" fill="#ff8800"/></svg>)")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

inline QByteArray DefinitionOf(const std::vector<FlarePart>& parts)
{
    nlohmann::json components = nlohmann::json::array();
    for (const FlarePart& part : parts)
        components.push_back(
            {{"type", part.type}, {"dist", part.dist}, {"pdist", part.pdist}, {"rotatable", part.rotatable}});
    return QByteArray::fromStdString(
        nlohmann::json{{"name", "test flare"}, {"maxSrcToDst", 300}, {"components", components}}.dump());
}

// The entries of a package of these parts: the definition, then n.svg or
// n.jpg for component n.
inline QList<Shop::PackFileWriter::Entry> EntriesOf(const std::vector<FlarePart>& parts)
{
    QList<Shop::PackFileWriter::Entry> entries{{QStringLiteral("info.json"), DefinitionOf(parts)}};
    int n = 0;
    for (const FlarePart& part : parts) {
        ++n;
        const bool vector = part.type == "vector";
        entries.append({QString::number(n) + (vector ? QStringLiteral(".svg") : QStringLiteral(".jpg")),
                        vector ? SvgOf(part.size) : PngOf(part.size)});
    }
    return entries;
}

class LensFlareFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    }

    // Puts a package into the shop cache as an install would; answers its
    // address.
    static QString PutPackage(const QList<Shop::PackFileWriter::Entry>& entries, const QString& name = "flare")
    {
        const QString url = QStringLiteral("http://127.0.0.1:9/lensflare/") + name;
        QBuffer stream;
        stream.setData(Shop::PackFileWriter::Write(entries));
        stream.open(QIODevice::ReadOnly);
        auto storing =
            Shop::ShopDownloader::Instance().chain().disk()->CopyToCacheAsync(url, stream, CancellationToken::None());
        const auto stored = Settle(storing);
        EXPECT_TRUE(stored.IsCompletedSuccessfully());
        return url;
    }

    // The package at url as the chooser hands it over.
    static LensFlareManager::FlarePackage PackageAt(const QString& url)
    {
        auto item = std::make_shared<Resources::LensFlareDetail>();
        item->resource_url = url;
        if (IO::StoragePath::IsPackagePath(url))
            return {item, IO::WFile(url)};
        auto finding = Shop::ShopDownloader::Instance().GetFromCacheAsync(url);
        const auto file = Settle(finding);
        EXPECT_TRUE(file.IsCompletedSuccessfully() && file.Value());
        return {item, file.Value().value_or(IO::WFile(url))};
    }

    static std::shared_ptr<Resources::LensFlareDetail> Detail(const QString& url)
    {
        auto reading = LensFlareManager::Instance().GetLensFlareDetailAsync(PackageAt(url), CancellationToken::None());
        const auto read = Settle(reading);
        if (read.Exception())
            std::rethrow_exception(read.Exception());
        return read.Value();
    }

    // A loaded flare of a package of these parts.
    std::unique_ptr<LensFlare> Loaded(const std::vector<FlarePart>& parts)
    {
        auto flare = std::make_unique<LensFlare>(*Detail(PutPackage(EntriesOf(parts)))->Data);
        auto loading = flare->Load(context);
        const auto loaded = Settle(loading);
        if (loaded.Exception())
            std::rethrow_exception(loaded.Exception());
        return flare;
    }

    std::shared_ptr<LumetraC::DrawingContext> context = std::make_shared<LumetraC::DrawingContext>();
};

} // namespace Quorbel::Editor::Effects::Testing
