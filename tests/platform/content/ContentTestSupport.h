#pragma once

#include "BuildPaths.h"
// A running engine with its resource store, and throw-away content roots for tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ProbeComponents.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace engine::probe {

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(STONEWALL_TEST_FIXTURES) / "content"; }

// A content root of its own in the temporary folder, removed afterwards.
class TempContentRoot {
 public:
  TempContentRoot() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("stonewall-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempContentRoot() { std::filesystem::remove_all(path_); }
  TempContentRoot(const TempContentRoot&) = delete;
  TempContentRoot& operator=(const TempContentRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

// An engine whose store reads the fixture content.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() { HookLog().clear(); }
  ~ContentTest() override { Layers::ResetToDefaults(); }

  ResourceStore& UseRoot(const std::filesystem::path& root) {
    ResourceStore& store = ResourceStore::Current();
    store.SetRoot(root);
    return store;
  }
  ResourceStore& UseFixtures() { return UseRoot(FixtureRoot()); }

  Engine engine_;
};

}  // namespace engine::probe
