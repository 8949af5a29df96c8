/*
 * Draws a grey tile with a plus and turns a tap on it into a picture. The tap empties the
 * selector's pipe and opens the chooser; once that has closed, TakeChosen reads the file from the
 * pipe, decodes it and hands both to Chosen. Decoding can suspend, so a shared flag, cleared by
 * Discard and the destructor, tells the resumed coroutine whether to deliver.
 */
#include "composition/collage/PhotoSelector.h"

#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "import/chooser/ChoosePicExt.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <atomic>

namespace Quorbel::Editor::Collage {
namespace {

IO::Pipe<IO::WFile> OwnPipe()
{
    // The running number keeps one selector's answer out of another's pipe: the first name ends in
    // 0, the next in 1.
    static std::atomic<quint64> next = 0;
    return IO::Pipe<IO::WFile>(QStringLiteral("photo select item %1").arg(next++));
}

} // namespace

PhotoSelector::PhotoSelector(QGraphicsItem* parent) : QGraphicsObject(parent), m_pipe(OwnPipe())
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

PhotoSelector::~PhotoSelector()
{
    *m_alive = false;
    m_pipe.Clear();
}

void PhotoSelector::SetSize(QSizeF size)
{
    prepareGeometryChange();
    m_size = size;
}

QRectF PhotoSelector::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void PhotoSelector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF area = boundingRect();
    painter->fillRect(area, QColor(0x4D, 0x4D, 0x4F));
    // A plus in the middle: tap to add a picture.
    const double arm = std::min(area.width(), area.height()) / 6;
    // A 300 by 180 tile gives an arm of 30 and a pen 7.5 wide; under an arm of 8 the pen stays at
    // 2.
    painter->setPen(QPen(QColor(0xF0, 0xF0, 0xF0), std::max(2.0, arm / 4), Qt::SolidLine, Qt::RoundCap));
    const QPointF c = area.center();
    painter->drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    painter->drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

void PhotoSelector::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void PhotoSelector::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Measured on the screen, so the collage's zoom does not alter what counts as a tap.
    const double moved = QLineF(event->buttonDownScreenPos(Qt::LeftButton), event->screenPos()).length();
    if (moved < QApplication::startDragDistance() && boundingRect().contains(event->pos()))
        PhotoSelector_Tap();
}

void PhotoSelector::Discard()
{
    *m_alive = false;
    if (scene())
        scene()->removeItem(this);
    setParentItem(nullptr);
    deleteLater();
}

void PhotoSelector::PhotoSelector_Tap()
{
    // An answer left from an earlier tap must not be taken for this one's.
    m_pipe.Clear();
    if (SelectPhoto) {
        SelectPhoto(m_pipe);
        // SelectPhoto must have put its answer in the pipe by the time it returns.
        FireAndForget(TakeChosen());
        return;
    }
    OpenChooser(m_pipe, this, [this] { FireAndForget(TakeChosen()); });
}

void PhotoSelector::OpenChooser(const IO::Pipe<IO::WFile>& pipe, QObject* context, std::function<void()> closed)
{
    if (ChoosePicNew* popup = ChoosePicNew::ChooseSingleImage(pipe, false, false))
        connect(popup, &PopupControl::Closed, context, std::move(closed));
}

QCoro::Task<void> PhotoSelector::TakeChosen()
{
    if (m_pipe.IsEmpty())
        co_return;
    const IO::WFile file = m_pipe.Read();
    m_pipe.Clear();
    // Copied into the coroutine, since m_alive itself is gone if the selector dies during the
    // decode.
    const std::shared_ptr<bool> alive = m_alive;
    QImage picture;
    try {
        auto opening = Controls::ChoosePicExt::OpenAsScalledImageAsync(file);
        picture = co_await opening;
    } catch (const std::exception&) {
        // A picture that cannot be read leaves the item empty.
        co_return;
    }
    if (*alive && Chosen && !picture.isNull())
        Chosen(std::move(picture), file);
}

} // namespace Quorbel::Editor::Collage
