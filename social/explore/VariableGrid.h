#pragma once

#include <QHash>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLayout;

namespace Quorbel {

// A grid of item containers whose items may cover several cells. For each
// container it makes, it copies the item's own ColSpan and RowSpan onto the
// container's VariableSizedWrapGrid spans; Update copies them again onto the
// containers there are, after items changed their spans. The cells, the
// order and the packing are the items panel's, a VariableSizedWrapGrid as a
// rule. An item's spans are found by name: a QObject's properties "ColSpan"
// and "RowSpan", or the members a value type registered with RegisterSpans;
// anything else (no such member, not a whole number, no item) spans 1 by 1.
class VariableGrid : public QWidget {
    Q_OBJECT

public:
    struct Spans {
        int ColSpan = 1;
        int RowSpan = 1;
    };
    // What each part of the item reads; an absent one is a span that cannot
    // be read.
    struct SpanReaders {
        std::function<std::optional<int>(const QVariant&)> ColSpan;
        std::function<std::optional<int>(const QVariant&)> RowSpan;
    };

    explicit VariableGrid(QWidget* parent = nullptr);

    template<typename T>
    static void RegisterSpans()
    {
        Register(QMetaType::fromType<T>().id(),
                 {[](const QVariant& v) -> std::optional<int> { return v.value<T>().ColSpan; },
                  [](const QVariant& v) -> std::optional<int> { return v.value<T>().RowSpan; }});
    }
    static void Register(int metaType, SpanReaders readers);

    // The panel the containers go into; the grid owns it.
    void SetItemsPanel(QLayout* panel);
    QLayout* ItemsPanelRoot() const { return layout(); }

    // One container per item, made anew.
    void SetItems(const QVariantList& items);
    const QVariantList& Items() const { return items; }
    void SetItem(int index, const QVariant& item);
    QWidget* ContainerAt(int index) const { return containers.value(index); }

    // Re-applies the items' spans to the containers there are: row span, then
    // column span. Throws std::invalid_argument "ItemsPanel is not
    // VariableSizedWrapGrid" for another panel and changes nothing then; an
    // item whose spans cannot be read stops it there.
    void Update();

protected:
    // Spans of the item onto the container (1 by 1 where they cannot be
    // read), content stretched.
    virtual void PrepareContainerForItemOverride(QWidget* container, const QVariant& item);

private:
    static std::optional<int> Read(const QVariant& item, const char* name);

    QVariantList items;
    QList<QWidget*> containers;
};

} // namespace Quorbel
