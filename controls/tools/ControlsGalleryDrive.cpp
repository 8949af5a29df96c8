// The community display controls on a real screen, filled from the local
// stand-in of the community service: a header, captions and a repost line,
// hashtag chips and navigation tiles from a tag list answer, and the error
// bar over a pull-to-refresh list whose answers fail until its retry; in a
// second column a card stack of the service's photos (pictures through the
// image downloader) that a drag swipes on, a shop item's install button and
// the "new" badge. The program that tests/drive/controls-gallery.sh drives.
//
//   QUORBEL_HOME=DIR quorbel_controls_gallery_drive
#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/ActionableExplore.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "controls/tests/support/NumberedPicture.h"
#include "api/records/shop/IShopItemDownloads.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopItem.h"
#include "api/users/SimpleUser.h"
#include "controls/badges/NewFeature.h"
#include "controls/cards/CardView.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/navigation/NavigationTiles.h"
#include "controls/navigation/QuorbelUpperHeader.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/shop/ShopStateButton.h"
#include "controls/text/RichText.h"
#include "controls/text/TagsControl.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/imaging/BitmapImage.h"
#include "core/net/ImageDownloader.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace Quorbel;
using Network::DataModel::NetworkDataModel;

namespace {

// Builds one record of the tag list answer. The indexes wrap around, so a non-negative i of any
// size works: i = 13 gives "#coffee", bg_color colours[1] = "05CFC7" and color "FF" + colours[3] =
// "FFFFCF03".
nlohmann::json Tag(int i)
{
    static const char* const names[] = {"sunset", "cats", "street", "portrait", "bw", "macro", "sea", "night",
                                        "travel", "flowers", "city", "mountains", "rain", "coffee"};
    static const char* const colours[] = {"00A3FF", "05CFC7", "BADE29", "FFCF03", "A02795", "7852A2"};
    return {{"title", std::string("#") + names[i % 14]},
            {"text_color", "FFFFFF"},
            {"bg_color", i % 3 == 0 ? "" : colours[i % 6]},
            {"color", std::string("FF") + colours[(i + 2) % 6]},
            {"title_color", "FFFFFF"}};
}

// The label has no parent yet; adding it to a layout of the window gives it one.
QLabel* Caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color:#888; font-size:11px;"));
    return label;
}

QByteArray PhotoPng(int i) { return Testing::NumberedPicturePng(i, QSize(320, 320), 96); }

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// QPointer turns null if the label is deleted while the download is still running.
QCoro::Task<void> ShowPicture(QPointer<QLabel> label, QUrl address)
{
    const ImageCache::ImageDownloader::Bitmap bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    // Without a label or a bitmap nothing is drawn. The label's size is read only now, after the
    // wait, so the picture is scaled to the size the label has when it arrives.
    if (label && bitmap)
        label->setPixmap(QPixmap::fromImage(bitmap->Picture()).scaled(label->size(), Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation));
}

// Downloads that take a second and then install, as a package would.
class SlowDownloads final : public IShopItemDownloads {
public:
    // The shared_ptr is held by value, which keeps the item alive across the delay. The
    // downloading mark is removed before the item becomes installed, so the two states never
    // overlap. No file is produced, hence the empty optional.
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) override
    {
        item->set_IsDownloadingVisibility(Platform::Visibility::Visible);
        co_await Delay(std::chrono::milliseconds(1000));
        item->set_IsDownloadingVisibility(Platform::Visibility::Collapsed);
        item->set_IsInstalled(true);
        co_return std::nullopt;
    }
    // Answers from the installed flag, which Download sets at its end.
    QCoro::Task<bool> IsItemDownloaded(std::shared_ptr<const ShopItem> item) override { co_return item->IsInstalled(); }
};

} // namespace

// Sets things up in the order they depend on each other: the service's routes, the session that
// points at the service, then the window and the models. The models are locals that the signal
// handlers reach by reference, so they have to stay in scope until exec returns.
int main(int argc, char** argv)
{
    // Ends the process at once with status 0 when the driving script terminates it. _exit may be
    // called from a signal handler; it runs no destructors and no exit handlers.
    std::signal(SIGTERM, [](int) { ::_exit(0); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorbel-controls-gallery"));
    if (qEnvironmentVariableIsEmpty("QUORBEL_HOME")) {
        std::fputs("usage: QUORBEL_HOME=DIR quorbel_controls_gallery_drive\n", stderr);
        return 2;
    }
    Testing::FakeCommunityService service;
    service.Route("GET", "/gallery/tags.json", [](const Testing::FakeRequest&) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < 14; ++i)
            list.push_back(Tag(i));
        return Testing::FakeAnswer::Json({{"status", "success"}, {"response", list}});
    });
    // Counts the requests to the list route, not only the failed ones: the first sees 0 and gets
    // the error, the second sees 1 and gets a list.
    int failures = 0;
    service.Route("GET", "/gallery/list.json", [&failures](const Testing::FakeRequest& request) {
        if (failures++ < 1)
            return Testing::FakeAnswer::Json({{"status", "error"}}, 500);
        nlohmann::json list = nlohmann::json::array();
        // Only offset 0 has items; any other offset gets a successful answer with an empty list.
        if (request.QueryValue("offset") == QLatin1String("0"))
            for (int i = 0; i < 4; ++i)
                list.push_back(Testing::FakeCommunityService::ListItem(i));
        return Testing::FakeAnswer::Json({{"status", "success"}, {"response", list}});
    });
    // Photos in pages of three, the next page announced by the answer.
    service.Route("GET", "/gallery/photos.json", [&service](const Testing::FakeRequest& request) {
        // toInt yields 0 for text that is no number, so such a request gets the first page.
        const int page = request.QueryValue("page").toInt();
        nlohmann::json list = nlohmann::json::array();
        // Page 1 holds photo-3 to photo-5.
        for (int i = page * 3; i < page * 3 + 3; ++i)
            list.push_back({{"id", "photo-" + std::to_string(i)},
                            {"url", service.Url(QStringLiteral("/gallery/photo/%1.png").arg(i)).toString().toStdString()}});
        nlohmann::json answer = {{"status", "success"}, {"response", list}};
        // Pages 0 and 1 name a successor and page 2 does not, which makes nine photos in all. The
        // picture routes below cover exactly those nine, so the two numbers have to change
        // together.
        if (page < 2)
            answer["metadata"] = {
                {"next_page",
                 service.Url(QStringLiteral("/gallery/photos.json?page=%1").arg(page + 1)).toString().toStdString()}};
        return Testing::FakeAnswer::Json(answer);
    });
    // The index is captured by value because the handler runs long after the loop has ended. The
    // picture is drawn anew for each request.
    for (int i = 0; i < 9; ++i)
        service.Route("GET", QStringLiteral("/gallery/photo/%1.png").arg(i),
                      [i](const Testing::FakeRequest&) { return Testing::FakeAnswer::Raw(PhotoPng(i), 200, "image/png"); });
    // Set before the install button is given its item, so these downloads are in place by the time
    // the button can be pressed.
    IShopItemDownloads::SetCurrent(std::make_shared<SlowDownloads>());
    auto session = std::make_shared<Testing::FakeRequestSession>();
    session->Registered = true;
    // The request controllers below give addresses relative to the service, such as
    // "gallery/tags.json"; this is the base they belong to.
    session->BaseAddress = service.BaseUrl();
    // What Install returns is kept in a local so that it lasts until main ends, past the event
    // loop.
    const auto installed = Testing::FakeRequestSession::Install(session);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls gallery"));
    window.setStyleSheet(QStringLiteral("background:#1b1b1b;"));
    auto* columns = new QHBoxLayout(&window);
    auto* layout = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The stretch factors give extra width to the left column; the right one keeps to what its
    // widgets need.
    columns->addLayout(layout, 1);
    columns->addLayout(right, 0);

    auto* header = new QuorbelUpperHeader;
    header->set_HeaderText(QStringLiteral("Community controls"));
    header->set_HeaderTextFontSize(16);
    layout->addWidget(header);
    auto* light = new QuorbelUpperHeader;
    light->set_HeaderText(QStringLiteral("Light header (\"True\")"));
    light->set_IsGrayBacground(QStringLiteral("True"));
    layout->addWidget(light);

    layout->addWidget(Caption(QStringLiteral("Caption with links, an escaped tag and two lines")));
    auto* caption = new RichText;
    caption->set_LightTheme(true);
    // The tags in this text have to appear on screen as typed, with nothing bold and no picture.
    // The carriage return and line feed test the line break.
    caption->set_Text(QStringLiteral("Nice #sunset @cat_9! http://127.0.0.1/x <b>not bold</b> <img src=x>\r\n"
                                     "second line @john@doe"));
    layout->addWidget(caption);
    layout->addWidget(Caption(QStringLiteral("Repost line for five users")));
    auto* reposts = new RichText;
    reposts->set_LightTheme(true);
    reposts->set_IsForReposters(true);
    QList<std::shared_ptr<SimpleUser>> users;
    for (const char* name : {"anna", "ben", "chloe", "dan", "eve"}) {
        auto user = std::make_shared<SimpleUser>();
        user->set_username(QString::fromLatin1(name));
        users << user;
    }
    reposts->set_Reposters(users);
    layout->addWidget(reposts);
    layout->addWidget(Caption(QStringLiteral("Two lines of a long caption, cut with an ellipsis")));
    auto* cut = new RichText;
    cut->set_LightTheme(true);
    cut->set_MaxLineCount(2);
    QString words;
    // Every seventh word from index 3 on is a hashtag: 3, 10 and so on up to 59, nine of the
    // sixty. The links thus fall both inside the two visible lines and beyond the cut.
    for (int i = 0; i < 60; ++i)
        words += (i % 7 == 3 ? QStringLiteral("#tag%1 ") : QStringLiteral("word%1 ")).arg(i);
    cut->set_Text(words);
    layout->addWidget(cut);

    layout->addWidget(Caption(QStringLiteral("Hashtag chips from the service (three rows)")));
    auto* tags = new TagsControl;
    layout->addWidget(tags);
    layout->addWidget(Caption(QStringLiteral("Navigation tiles")));
    auto* tiles = new SquareNavigationCard;
    tiles->setFixedWidth(480);
    layout->addWidget(tiles);

    using TagModel = NetworkDataModel<ExploreDataItem>;
    TagModel tagModel(std::make_shared<RequestController>([](IUrlRequest&) { return QStringLiteral("gallery/tags.json"); },
                                                          BaseRequestController::Type::Get));
    // Runs on each load and passes on all items held so far, not just the new ones; the chips are
    // then built afresh.
    QObject::connect(&tagModel, &TagModel::ItemsLoaded, [&] {
        auto section = std::make_shared<ActionableExplore>();
        // TagsControl shows one row fewer than row_size, so 4 gives the three rows the caption
        // promises.
        section->row_size = 4;
        section->has_background = true;
        section->data = std::make_shared<QList<std::shared_ptr<ExploreDataItem>>>();
        for (const auto& item : tagModel.Items())
            section->data->append(item);
        tags->set_HashtagsData(section);
        // The tiles share their item objects with the chips, whose setter has just written the
        // background flag to them. mid returns fewer than six items when the list is shorter.
        tiles->set_MainButtonsDataModel(section->data->mid(0, 6));
    });

    layout->addWidget(Caption(QStringLiteral("A list whose first answer fails: the error bar and its retry")));
    auto controller = std::make_shared<PagingRequestController>(
        [](IUrlRequest& request) {
            return QStringLiteral("gallery/list.json?") + request.RequestProparties()->ToQueryText();
        },
        BaseRequestController::Type::Get);
    // Has to match the name the list route reads; under another key the route would not see offset
    // 0 and would answer with an empty list.
    controller->OffestKey = QStringLiteral("offset");
    controller->PageSizeKey = QStringLiteral("limit");
    controller->SetPageSize(5);
    using ListModel = NetworkDataModel<ExploreDataItem>;
    ListModel listModel(controller);
    auto* bar = new NetworkErrorControl;
    // The bar and the list view below work on the same model, so a retry from the bar fills that
    // list.
    bar->set_Model(&listModel);
    auto* list = new RefreshableListView;
    list->setFixedHeight(90);
    list->setStyleSheet(QStringLiteral("color:white;"));
    list->setModel(&listModel);
    auto* count = Caption(QStringLiteral("no items yet"));
    QObject::connect(&listModel, &ListModel::ItemsLoaded, [&listModel, count] {
        // rowCount is the total the model holds, not the size of the page that just arrived.
        count->setText(QStringLiteral("the list holds %1 items").arg(listModel.rowCount()));
    });
    layout->addWidget(bar);
    layout->addWidget(count);
    layout->addWidget(list);
    layout->addStretch(1);

    right->addWidget(Caption(QStringLiteral("Card stack of the service's photos (drag the top card sideways)")));
    auto* cards = new CardView;
    cards->setFixedSize(420, 460);
    // A label filled through the image downloader: widgets inside a graphics
    // scene cannot paint through an opacity effect, which the image control
    // fades its pictures in with.
    cards->set_ItemTemplate([](const std::shared_ptr<Photo>& photo) {
        auto* picture = new QLabel;
        picture->setAlignment(Qt::AlignCenter);
        picture->setStyleSheet(QStringLiteral("background: white;"));
        // The label goes back to the card stack straight away and gets its picture once the
        // download ends. The stack may drop the card before that, which ShowPicture allows for.
        FireAndForget(ShowPicture(picture, photo->url()));
        return picture;
    });
    // An answer brings only three photos, so the stack needs further pages to get beyond the
    // third.
    cards->set_IncrementalLoadingEnabled(true);
    right->addWidget(cards);
    auto* cardIndex = Caption(QStringLiteral("photo 1"));
    QObject::connect(cards, &CardView::Advanced, [cards, cardIndex] {
        // currentIndex counts from 0 and the caption from 1, so "photo 1" stands for the item with
        // id photo-0.
        cardIndex->setText(QStringLiteral("photo %1").arg(cards->currentIndex + 1));
    });
    right->addWidget(cardIndex);
    using PhotoModel = NetworkDataModel<Photo>;
    // Only the first page's address is written here; those of the later pages come in the answers'
    // metadata.
    PhotoModel photoModel(std::make_shared<RequestController>(
        [](IUrlRequest&) { return QStringLiteral("gallery/photos.json?page=0"); }, BaseRequestController::Type::Get));
    QObject::connect(&photoModel, &PhotoModel::ItemsLoaded, cards, [cards, &photoModel] {
        // ItemsLoaded also comes for later pages. The source is set only while the stack has no
        // layers, so a further page does not set it again under cards already on show.
        if (cards->LayerCount() == 0)
            cards->set_DataSource(&photoModel);
    });

    right->addWidget(Caption(QStringLiteral("A shop item's install button and the \"new\" badge")));
    auto* shopRow = new QHBoxLayout;
    auto* install = new ShopStateButton;
    install->set_Item(std::make_shared<ShopItem>());
    shopRow->addWidget(install);
    shopRow->addWidget(new NewFeature);
    shopRow->addStretch(1);
    right->addLayout(shopRow);
    right->addStretch(1);

    window.resize(1560, 960);
    window.show();
    return app.exec();
}
