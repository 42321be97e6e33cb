#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// std::stable_sort without its temporary buffer on every call: the merge room is
// kept per element type and grows to the largest list sorted, so sorting the
// same lists each frame allocates nothing once warm. Main thread only.
template <typename Iterator, typename Less>
void StableSortKeepingRoom(Iterator first, Iterator last, Less less) {
  using T = typename std::iterator_traits<Iterator>::value_type;
  const auto count = static_cast<std::size_t>(std::distance(first, last));
  constexpr std::size_t kRun = 16;
  // Runs sorted by insertion, then merged pairwise through the kept room.
  for (std::size_t begin = 0; begin < count; begin += kRun) {
    const Iterator runFirst = first + static_cast<std::ptrdiff_t>(begin);
    const Iterator runLast = first + static_cast<std::ptrdiff_t>(std::min(count, begin + kRun));
    for (Iterator i = runFirst + (runFirst == runLast ? 0 : 1); i < runLast; ++i) {
      T value = std::move(*i);
      Iterator j = i;
      for (; j > runFirst && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
      *j = std::move(value);
    }
  }
  if (count <= kRun) return;
  static std::vector<T> room;
  // Grown with room to spare, so lists that lengthen a little as more comes into view
  // do not grow it again.
  if (room.capacity() < count) room.reserve(std::max<std::size_t>(1024, count * 2));
  room.resize(count);
  for (std::size_t width = kRun; width < count; width *= 2) {
    for (std::size_t begin = 0; begin < count; begin += 2 * width) {
      const std::size_t middle = std::min(count, begin + width);
      const std::size_t end = std::min(count, begin + 2 * width);
      if (middle >= end) continue;
      std::move(first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(end),
                room.begin() + static_cast<std::ptrdiff_t>(begin));
      std::size_t a = begin, b = middle, out = begin;
      // Ties take the left run's element first, which keeps equal ones in order.
      while (a < middle && b < end) {
        *(first + static_cast<std::ptrdiff_t>(out++)) = less(room[b], room[a]) ? std::move(room[b++]) : std::move(room[a++]);
      }
      while (a < middle) *(first + static_cast<std::ptrdiff_t>(out++)) = std::move(room[a++]);
      while (b < end) *(first + static_cast<std::ptrdiff_t>(out++)) = std::move(room[b++]);
    }
  }
}

}  // namespace engine
