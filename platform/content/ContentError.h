#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A broken content file: what() reads "<file>: <JSON path>: <fault>", e.g.
// "Prefabs/FX/Crack.json: /components/2/fields/speed: expected a number, got a string".
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string pointer, std::string fault);

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }  // empty for faults of the whole file
  const std::string& fault() const { return fault_; }

 private:
  std::string file_;
  std::string pointer_;
  std::string fault_;
};

// A file that is not the kind of asset it was loaded as (a data asset asked for
// as a template, say). A field that names it reports the fault as its own.
class AssetKindError : public ContentError {
 public:
  using ContentError::ContentError;
};

}  // namespace engine
