/*
 * Redirects stderr at the descriptor level to a temporary file, keeping a duplicate of the old
 * descriptor to restore later.
 */
#include "platform/core/StderrCapture.h"

#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
  scratch_ = std::tmpfile();
  if (!scratch_) return;  // nothing captured: stderr stays as it is
  // Text buffered earlier still belongs to the old stderr.
  std::fflush(stderr);
  savedStderr_ = ::dup(STDERR_FILENO);
  if (savedStderr_ < 0 || ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) ::close(savedStderr_);
    savedStderr_ = -1;
    std::fclose(scratch_);
    scratch_ = nullptr;
  }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  // A null scratch_ makes a second call, or the destructor after Release(), harmless.
  if (!scratch_) return {};
  std::fflush(stderr);
  ::dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  savedStderr_ = -1;
  std::string text;
  // Writes through the duplicated descriptor moved the shared file offset to the end.
  std::rewind(scratch_);
  char buffer[512];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, scratch_)) > 0;) text.append(buffer, read);
  std::fclose(scratch_);
  scratch_ = nullptr;
  return text;
}

}  // namespace engine
