/*
 * Sets up a signed-in community user on top of the cloud page shell and serves her photos, a
 * search list and their pictures from the loopback service. Tests open a page with the fixture's
 * pipe as its destination, wait for the grid with Tiles, tap a tile, and then look at the pipe,
 * the requests made or the recorded choices. The client and the pipes are shared by the process,
 * so they are set or emptied at the start and put back at the end.
 */
#pragma once

#include "api/client/Merovant.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/users/User.h"
#include "core/pipes/Pipe.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/QuorbelImportBase.h"
#include "import/tests/support/CloudPageFixture.h"
#include "import/tests/support/PictureFiles.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"

#include <QFileInfo>

namespace Quorbel::Testing {

// The cloud pages' shell and loopback stand-in, there with the user "ann"
// signed in to the community, her own photos and the Reworkable search, for
// the pages that pick a community photo. Each photo's picture is a PNG of its
// own colour at "/img/<id>.png".
class CommunityImportFixture : public CloudPageFixture {
protected:
    static inline const QString OwnPath = QStringLiteral("/users/photos/show/me.json");
    static inline const QString SearchPath = QStringLiteral("/photos/search.json");

    struct PhotoSpec {
        QString id;
        QStringList tags;
        QString title;
        // The photo this record stands for, when it wraps another.
        QString originId;
    };

    CommunityImportFixture() : CloudPageFixture(QStringLiteral("unused cloud token"))
    {
        auto session = std::make_shared<FakeRequestSession>();
        session->Registered = true;
        session->UserKey = QStringLiteral("key-ann");
        session->BaseAddress = service.BaseUrl();
        installed = FakeRequestSession::Install(std::move(session));
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        auto ann = std::make_shared<User>();
        ann->set_username(QStringLiteral("ann"));
        client->SetUser(std::move(ann));
        Import::QuorbelImportBase::SetClient(client);
        for (int i = 0; i < 3; ++i)
            own.append({QStringLiteral("own%1").arg(i), {}, QStringLiteral("Mine %1").arg(i), {}});
        // The four records differ in how they carry the word: as a tag in mixed case, as a hashtag
        // in capitals in the title, as a plain word in the title without a tag, and as a tag on a
        // record that wraps photo o-9. The route returns them whatever the search text is, so what
        // a page leaves out is its own choice.
        reworkable = {{QStringLiteral("r-tag"), {QStringLiteral("sky"), QStringLiteral("ReWorkable")}, QStringLiteral("Sky"), {}},
                      {QStringLiteral("r-title"), {}, QStringLiteral("sea #REWORKABLE"), {}},
                      {QStringLiteral("r-plain"), {QStringLiteral("sky")}, QStringLiteral("reworkable sea"), {}},
                      {QStringLiteral("r-wrap"), {QStringLiteral("reworkable")}, QStringLiteral("Wrapped"), QStringLiteral("o-9")}};
        // The handlers read the lists when a request comes in, so a test may change own or
        // reworkable after construction and before the page loads.
        service.Route("GET", OwnPath, [this](const FakeRequest& request) { return Page(own, request); });
        service.Route("GET", SearchPath, [this](const FakeRequest& request) { return Page(reworkable, request); });
        // The id is read back from the address: /img/own1.png gives own1. baseName stops at the
        // first dot, so an id must not contain one.
        service.RoutePrefix("GET", QStringLiteral("/img/"), [](const FakeRequest& request) {
            return FakeAnswer::Raw(PictureOf(QFileInfo(request.Path).baseName()), 200, "image/png");
        });
        // A pipe is reached by its name, so an entry left by an earlier test would look like this
        // test's result.
        IO::Pipe<>(Import::QuorbelImportBase::QuorbelImportPipe.Name()).Clear();
        pipe.Clear();
        // Choices are recorded only inside an analytics session.
        if (!AnalyticsManager::Instance().SessionStart) {
            // The analytics instance outlives the fixture, so a session started by one test serves
            // the later ones too.
            AnalyticsManager::Instance().NewSession();
            EXPECT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
        }
    }
    ~CommunityImportFixture() override
    {
        pipe.Clear();
        IO::Pipe<>(Import::QuorbelImportBase::QuorbelImportPipe.Name()).Clear();
        // The import pages hold the client statically; without this it would stay in place for the
        // next test.
        Import::QuorbelImportBase::SetClient(nullptr);
    }

    static QByteArray PictureOf(const QString& id)
    {
        // The hue comes from the id's hash modulo 360, which keeps it in the 0 to 359 that a hue
        // allows. The same id gives the same colour again, so a test can compute the expected
        // picture; two ids whose hashes agree modulo 360 would share one.
        return MakePicture({24, 16}, "png", QColor::fromHsv(static_cast<int>(qHash(id) % 360), 200, 200));
    }

    // One page of the list, by the request's limit and offset.
    FakeAnswer Page(const QList<PhotoSpec>& photos, const FakeRequest& request) const
    {
        // Of four photos, offset 2 and limit 3 give the records at 2 and 3. An offset at or past
        // the end gives a successful answer with an empty list. A value that is no number reads as
        // 0, so without a usable limit the page is empty.
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
        nlohmann::json page = nlohmann::json::array();
        for (int i = offset; i < photos.size() && i < offset + limit; ++i)
            page.push_back(Record(photos[i]));
        return FakeAnswer::Json({{"status", "success"}, {"response", page}});
    }
    nlohmann::json Record(const PhotoSpec& spec) const
    {
        nlohmann::json record{{"id", spec.id.toStdString()},
                              {"type", "photo"},
                              {"title", spec.title.toStdString()},
                              {"url", service.Url(QStringLiteral("/img/%1.png").arg(spec.id)).toString().toStdString()}};
        // Started as an array so that a photo without tags sends an empty list and not null.
        nlohmann::json tags = nlohmann::json::array();
        for (const QString& tag : spec.tags)
            tags.push_back(tag.toStdString());
        record["tags"] = tags;
        if (!spec.originId.isEmpty())
            record["origin"] = {{"id", spec.originId.toStdString()}, {"type", "photo"}};
        return record;
    }

    // The page of that type opened in a popup frame, with the pipe as its
    // destination.
    template<class Page>
    Page* Open(QVariantMap parameters = {})
    {
        // Replaces a destination the caller may have put in, so the page delivers to the pipe this
        // fixture clears and the tests read.
        parameters.insert(QStringLiteral("DesinationPipe"), pipe.Name());
        // The base is named because this method hides the one there; a plain Open would call
        // itself.
        return CloudPageFixture::Open<Page>(parameters);
    }

    // The grid once it shows count tiles of a list that stopped loading.
    static bool Tiles(const Import::CloudFolderGrid* grid, int count)
    {
        // The count alone could match while a further page is still on its way, so the load must
        // have ended too. The answer is false if that state is not reached in time.
        return PumpShellUntil([grid, count] {
            const auto& shown = grid->Shown();
            return shown && grid->count() == count && !shown->IsLoadRunning();
        });
    }
    static void Tap(Import::CloudFolderGrid* grid, int row)
    {
        // Stops here on a row past the end, where item would give null. The assertion ends this
        // method alone, and the calling test runs on with a recorded failure.
        ASSERT_LT(row, grid->count());
        emit grid->itemClicked(grid->item(row));
    }

    QList<FakeRequest> Searches() const { return service.RequestsTo(SearchPath); }
    int PictureRequests() const
    {
        int count = 0;
        // Tiles ask for the same address with r240x240 in the query, which shows in the raw target
        // and not in the path. Leaving those out counts the requests for full pictures.
        for (const FakeRequest& request : service.Requests())
            count += request.Path.startsWith(QStringLiteral("/img/")) && !request.RawTarget.contains("r240x240");
        return count;
    }
    // Marks the analytics events from here on: the record keeps only the
    // latest few.
    void MarkEvents()
    {
        // The counter makes each mark of a fixture different, as in {"marker":1} and then
        // {"marker":2}, so Choices finds the latest one and not an earlier one.
        marker = QStringLiteral("{\"marker\":%1}").arg(++markers);
        CrashlyticsManager::Instance().LogEvent(marker);
    }
    // Photo choices recorded with that origin since the mark.
    int Choices(const char* origin) const
    {
        const QStringList events = CrashlyticsManager::Instance().eventsList();
        // Gives -1 once newer events have pushed the mark out. The expectation then records a
        // failure, and the loop's own check on from keeps the count at 0 instead of counting
        // events from before the mark.
        const qsizetype from = events.lastIndexOf(marker);
        EXPECT_GE(from, 0) << "the mark went out of the record";
        int count = 0;
        // Events are matched as text. The origin is looked for with its quotation marks, so a name
        // that is merely part of a longer one does not count.
        for (qsizetype i = from + 1; from >= 0 && i < events.size(); ++i)
            count += events[i].contains(QStringLiteral("photo_choose"))
                     && events[i].contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(origin)));
        return count;
    }

    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<Merovant> client;
    QList<PhotoSpec> own;
    QList<PhotoSpec> reworkable;
    const IO::Pipe<IO::WFile> pipe{QStringLiteral("community import test pipe")};
    QString marker;
    int markers = 0;
};

} // namespace Quorbel::Testing
