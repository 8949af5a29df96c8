/*
 * Forwards a handle's operations to PipeManager under its name, so the handle itself stores no
 * value.
 */
#include "core/pipes/PipeBase.h"

#include "core/pipes/PipeManager.h"

namespace Quorbel::IO {

// A null name throws here, through the write; the name-only constructor accepts it.
PipeBase::PipeBase(QString name, std::any obj) : m_name(std::move(name)) { WriteObject(std::move(obj)); }

bool PipeBase::IsEmpty() const { return PipeManager::IsEmpty(m_name); }

void PipeBase::Clear() const { PipeManager::Clear(m_name); }

void PipeBase::WriteObject(std::any obj) const { PipeManager::Write(m_name, std::move(obj)); }

std::any PipeBase::ReadObject() const { return PipeManager::Read(m_name); }

} // namespace Quorbel::IO
