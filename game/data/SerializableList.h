#pragma once
#include <vector>

#include "platform/content/FieldVisitor.h"

namespace stonewall {

// A list stored as a named field of a record: {"List":[...]}.
template <typename T>
struct SerializableList {
  std::vector<T> List;

  void Visit(engine::FieldVisitor& v) {
    v.Field("List", List);
  }
};

}  // namespace stonewall
