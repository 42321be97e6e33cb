/*
 * Builds the what() text of a broken content file and keeps its three parts.
 */
#include "platform/content/ContentError.h"

namespace engine {
namespace {
std::string Compose(const std::string& file, const std::string& pointer, const std::string& fault) {
  return pointer.empty() ? file + ": " + fault : file + ": " + pointer + ": " + fault;
}
}  // namespace

// The base is initialised first, so Compose reads the strings before they are moved.
ContentError::ContentError(std::string file, std::string pointer, std::string fault)
    : std::runtime_error(Compose(file, pointer, fault)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      fault_(std::move(fault)) {}

}  // namespace engine
