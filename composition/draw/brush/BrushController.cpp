/*
 * Builds one shared brush per catalogue name, in the order of the name list, and passes commit and
 * drop on to each brush, edited or not.
 */
#include "composition/draw/brush/BrushController.h"

namespace Quorbel::Draw::Brush {

BrushController::BrushController()
{
    CreateBrushes();
}

void BrushController::CreateBrushes()
{
    if (!m_brushes.empty())
        return;
    for (const QString& name : BrushButtonNamesList)
        m_brushes.push_back(std::make_shared<DrawBrush>(name));
}

void BrushController::CommitTempValues()
{
    for (const auto& brush : m_brushes)
        brush->CommitTemp();
}

void BrushController::LoadDefaultValues()
{
    for (const auto& brush : m_brushes)
        brush->LoadTempParams();
}

} // namespace Quorbel::Draw::Brush
