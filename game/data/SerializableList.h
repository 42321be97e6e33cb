#pragma once
#include <vector>

namespace stonewall {

// A list stored as a named field of a record: {"List":[...]}.
template <typename T>
struct SerializableList {
  std::vector<T> List;

  template <typename V>
  void VisitFields(V& v) {
    v("List", List);
  }
};

}  // namespace stonewall
