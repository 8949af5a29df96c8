#pragma once

#include "social/browser/PhotoDataSource.h"

#include <QList>
#include <QObject>

#include <deque>
#include <memory>

namespace Quorbel {

// The photos whose layers the browser's strip holds: those at i − 2 … i + 2
// of the list (i the current photo), in list order. Paging adds one layer at
// one end and drops one at the other instead of rebuilding the strip.
//
// Changes run one at a time in the order asked: a layer past the loaded end
// of a paged list first waits for the list's next page, and the changes
// asked meanwhile wait behind it, so layers always land in list order however
// fast the user pages. UI thread only.
class PhotoStrip : public QObject {
    Q_OBJECT

public:
    struct Layer {
        int index = -1;
        std::shared_ptr<Photo> photo;
    };

    explicit PhotoStrip(std::shared_ptr<PhotoDataSource> source, QObject* parent = nullptr);
    ~PhotoStrip() override;

    const std::shared_ptr<PhotoDataSource>& Source() const { return source; }
    int CurrentIndex() const { return current; }
    std::shared_ptr<Photo> CurrentPhoto() const { return source->At(current); }
    const QList<Layer>& Layers() const { return layers; }
    // The position in the strip of the current photo's layer.
    int CurrentLayerPosition() const;
    // The strip offset that puts the current layer in view, for layers of the
    // given width.
    double DefaultTranslateX(double width) const;

    bool CanGoNext() const { return current < source->Count() - 1; }
    bool CanGoPrevious() const { return current >= 1; }
    // Whether the list's next page is being loaded for a layer.
    bool IsLoadingPage() const { return loadingPage; }
    // Whether changes are still waiting to run.
    bool IsBusy() const { return running || !pending.empty(); }

    // Rebuilds the strip around the photo at index (clamped into the list).
    void SetCurrent(int index);
    // After the page animation: the next (or previous) photo becomes current,
    // the far layer behind goes and the next one ahead is made.
    void Next();
    void Previous();

signals:
    void LayerInserted(int position, const std::shared_ptr<Quorbel::Photo>& photo);
    void LayerRemoved(int position);
    void LayersCleared();
    void LoadingPageChanged(bool loading);
    void CurrentChanged(int index);
    // Every queued change has run.
    void Settled();

private:
    struct Change {
        enum Kind { Generate, DropBefore, DropAfter } kind;
        int index;
        bool last;
    };

    void Enqueue(Change change);
    QCoro::Task<void> Run();
    QCoro::Task<void> Generate(int index, bool last);

    const std::shared_ptr<PhotoDataSource> source;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
    QList<Layer> layers;
    std::deque<Change> pending;
    int current = 0;
    bool running = false;
    bool loadingPage = false;
};

} // namespace Quorbel
