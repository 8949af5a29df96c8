#include "cutout-engine/graph/GridCells.h"

#include <new>
#include <utility>

#include <sys/mman.h>

namespace Maskwright {

GridCells::GridCells(size_t bytes) : bytes_(bytes) {
  void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Searches step to vertical neighbours a row apart all the time; on huge
  // pages those steps stay within the address translation cache.
  madvise(memory, bytes_, MADV_HUGEPAGE);  // only a hint
  data_ = memory;
}

GridCells::~GridCells() { munmap(data_, bytes_); }

void GridCells::fault_in() {
  // A write every 4 KB, the smallest page there is, reaches every page; a
  // zero written over a zero leaves the contents as they are.
  constexpr size_t kStep = 4096;
  auto* bytes = static_cast<volatile unsigned char*>(data_);
  for (size_t i = 0; i < bytes_; i += kStep) bytes[i] = 0;
}

GridCellStore& GridCellStore::shared() {
  static GridCellStore store;
  return store;
}

std::unique_ptr<GridCells> GridCellStore::take(size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    if (spare_ && spare_->bytes() == bytes) return std::move(spare_);
  }
  return std::make_unique<GridCells>(bytes);
}

void GridCellStore::give_back(std::unique_ptr<GridCells> cells) {
  std::unique_ptr<GridCells> replaced;
  const std::lock_guard lock(mutex_);
  replaced = std::exchange(spare_, std::move(cells));
  // The replaced memory is unmapped after the lock is let go.
}

void GridCellStore::prepare(size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    if (spare_ && spare_->bytes() == bytes) return;
  }
  auto cells = std::make_unique<GridCells>(bytes);
  cells->fault_in();
  give_back(std::move(cells));
}

}  // namespace Maskwright
