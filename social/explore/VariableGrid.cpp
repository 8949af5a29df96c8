#include "social/explore/VariableGrid.h"

#include "social/explore/VariableSizedPhoto.h"
#include "social/explore/VariableSizedWrapGrid.h"

#include <QLayout>

#include <stdexcept>

namespace Quorbel {

namespace {

QHash<int, VariableGrid::SpanReaders>& Readers()
{
    // The system's own item with spans is known from the start.
    static QHash<int, VariableGrid::SpanReaders> readers{
        {QMetaType::fromType<VariableSizedPhoto>().id(),
         {[](const QVariant& v) -> std::optional<int> { return v.value<VariableSizedPhoto>().ColSpan; },
          [](const QVariant& v) -> std::optional<int> { return v.value<VariableSizedPhoto>().RowSpan; }}}};
    return readers;
}

} // namespace

VariableGrid::VariableGrid(QWidget* parent) : QWidget(parent)
{
    SetItemsPanel(new VariableSizedWrapGrid);
}

void VariableGrid::Register(int metaType, SpanReaders readers)
{
    Readers().insert(metaType, std::move(readers));
}

void VariableGrid::SetItemsPanel(QLayout* panel)
{
    delete layout();
    setLayout(panel);
    for (QWidget* container : containers)
        panel->addWidget(container);
}

std::optional<int> VariableGrid::Read(const QVariant& item, const char* name)
{
    if (!item.isValid())
        return std::nullopt;
    if (const auto found = Readers().constFind(item.metaType().id()); found != Readers().cend()) {
        const auto& reader = qstrcmp(name, "ColSpan") == 0 ? found->ColSpan : found->RowSpan;
        return reader ? reader(item) : std::nullopt;
    }
    if (QObject* object = item.value<QObject*>()) {
        bool ok = false;
        const int value = object->property(name).toInt(&ok);
        if (ok && object->property(name).isValid())
            return value;
    }
    return std::nullopt;
}

void VariableGrid::PrepareContainerForItemOverride(QWidget* container, const QVariant& item)
{
    const std::optional<int> columns = Read(item, "ColSpan");
    const std::optional<int> rows = Read(item, "RowSpan");
    // Both or neither: a column span without its row span is no span.
    if (columns && rows && *columns > 0 && *rows > 0)
        VariableSizedWrapGrid::SetSpans(container, *columns, *rows);
    else
        VariableSizedWrapGrid::SetSpans(container, 1, 1);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VariableGrid::SetItems(const QVariantList& value)
{
    qDeleteAll(containers);
    containers.clear();
    items = value;
    for (const QVariant& item : items) {
        auto* container = new QWidget(this);
        container->setProperty("Content", item);
        PrepareContainerForItemOverride(container, item);
        containers.push_back(container);
        layout()->addWidget(container);
    }
}

void VariableGrid::SetItem(int index, const QVariant& item)
{
    if (index < 0 || index >= items.size())
        return;
    items[index] = item;
    containers.at(index)->setProperty("Content", item);
}

void VariableGrid::Update()
{
    auto* panel = qobject_cast<VariableSizedWrapGrid*>(layout());
    if (!panel)
        throw std::invalid_argument("ItemsPanel is not VariableSizedWrapGrid");
    for (QWidget* container : containers) {
        const QVariant item = container->property("Content");
        const std::optional<int> rows = Read(item, "RowSpan");
        if (!rows || *rows <= 0)
            throw std::invalid_argument("an item without a row span");
        container->setProperty(VariableSizedWrapGrid::RowSpanProperty, *rows);
        const std::optional<int> columns = Read(item, "ColSpan");
        if (!columns || *columns <= 0)
            throw std::invalid_argument("an item without a column span");
        container->setProperty(VariableSizedWrapGrid::ColumnSpanProperty, *columns);
    }
    panel->invalidate();
}

} // namespace Quorbel
