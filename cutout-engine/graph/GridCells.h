#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

namespace Maskwright {

// The memory of a pixel grid's cells: an anonymous mapping of its own, zero
// when fresh, on huge pages where the system gives them.
class GridCells {
public:
  // Throws std::bad_alloc when the mapping cannot be had.
  explicit GridCells(size_t bytes);
  ~GridCells();
  GridCells(const GridCells&) = delete;
  GridCells& operator=(const GridCells&) = delete;

  void* data() const { return data_; }
  size_t bytes() const { return bytes_; }
  // Has the system provide every page now. A fresh page costs a fault on
  // its first write, and a huge one may first have the system compact
  // memory: on a busy machine that took longer than the cut itself.
  void fault_in();

private:
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

// One spare grid memory, kept from one cut to the next. The grid for a
// picture's size is the same for every stroke on it, so it is mapped and its
// pages provided when the picture is read, and each cut hands it back zero
// again for the next. A cut of another size, or one that runs while the
// spare is taken, maps memory of its own; what is handed back last stays.
class GridCellStore {
public:
  static GridCellStore& shared();

  // Memory of `bytes`, every byte zero: the spare when it has that size,
  // else fresh. Throws std::bad_alloc.
  std::unique_ptr<GridCells> take(size_t bytes);
  // Memory whose every byte is zero again becomes the spare.
  void give_back(std::unique_ptr<GridCells> cells);
  // A spare of `bytes` with its pages provided, unless one is there already.
  // Throws std::bad_alloc.
  void prepare(size_t bytes);

private:
  std::mutex mutex_;
  std::unique_ptr<GridCells> spare_;
};

}  // namespace Maskwright
