#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Claims a data directory for one running game: two games on one directory
// would overwrite each other's progress. The claim is an advisory lock on a
// small file in the directory, held while the object lives and let go by the
// system when the process ends, however it ends.
class DataDirectoryLock {
 public:
  // Creates the directory if needed. Check takenByAnother() afterwards. Where
  // no lock file can be made (a read-only directory) nothing is claimed and the
  // game goes on: it cannot save there either, so it cannot overwrite anything.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  bool held() const { return fd_ >= 0; }
  bool takenByAnother() const { return !problem_.empty(); }
  // Says in a sentence which directory is taken and what to do.
  const std::string& problem() const { return problem_; }

  static constexpr const char* kFileName = "stonewall.lock";

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace engine
