/*
 * Adds a page's picture and result pipe to navigation parameters, replacing entries of the same
 * names; without a pipe, none is added.
 */
#include "editor/toolpages/ShapeState.h"

namespace Quorbel::Editor {

QVariantMap ShapeState::WithPageInputs(const EditorComponent& page, QVariantMap parameter)
{
    parameter.insert(QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(page.SourceImageFile));
    if (page.DestinationPipe)
        parameter.insert(QStringLiteral("DestinationPipe"), page.DestinationPipe->Name());
    return parameter;
}

} // namespace Quorbel::Editor
