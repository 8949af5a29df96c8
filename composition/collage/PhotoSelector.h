#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <QGraphicsObject>
#include <QImage>
#include <QSizeF>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace Quorbel::Editor::Collage {

// The placeholder an emptied free-form item shows. A tap opens the photo
// chooser for one picture on a pipe of this selector's own (so the
// canvas's own choice for an empty cell is left alone), and the picture
// chosen goes to Chosen, through which the item fills itself.
class PhotoSelector : public QGraphicsObject {
    Q_OBJECT

public:
    explicit PhotoSelector(QGraphicsItem* parent = nullptr);
    ~PhotoSelector() override;

    QSizeF Size() const { return m_size; }
    void SetSize(QSizeF size);

    // The pipe through which the chooser answers this selector.
    const IO::Pipe<IO::WFile>& Pipe() const { return m_pipe; }
    // The picture chosen, decoded, with its file; the item that shows the
    // selector sets it.
    std::function<void(QImage picture, IO::WFile file)> Chosen;
    // Opens the chooser on the pipe; tests may put their own.
    static inline std::function<void(const IO::Pipe<IO::WFile>&)> SelectPhoto;

    void PhotoSelector_Tap();
    // Opens the photo chooser for one picture answering into pipe; closed
    // runs once it has closed, unless context is gone by then.
    static void OpenChooser(const IO::Pipe<IO::WFile>& pipe, QObject* context, std::function<void()> closed);
    // Leaves its item and the scene now and is deleted once the current
    // events are done: the item it fills replaces it from its own answer.
    void Discard();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QCoro::Task<void> TakeChosen();

    QSizeF m_size;
    const IO::Pipe<IO::WFile> m_pipe;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Editor::Collage
