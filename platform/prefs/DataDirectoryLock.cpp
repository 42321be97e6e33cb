/*
 * Takes a non-blocking exclusive flock on a file in the directory and keeps the descriptor open
 * for as long as the claim lasts.
 */
#include "platform/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  std::error_code error;
  // A failure here is not checked, since the open below then fails too.
  std::filesystem::create_directories(directory, error);
  const std::filesystem::path file = directory / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      problem_ = "another game is running on the data directory '" + directory.string() +
                 "'; close it first, or give this one another --data-dir";
    }
    return;
  }
  fd_ = fd;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
