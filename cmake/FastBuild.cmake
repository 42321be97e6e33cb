# Headers nearly every file of a layer parses: compiled once per target instead of
# once per file (most of a small file's build time is spent parsing these).
# Only standard and maths headers go to every layer; the JSON library only to the
# layer that may use it, so a file above it cannot lean on it without an include.
set(STONEWALL_COMMON_PCH
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <type_traits> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

option(STONEWALL_PCH "Precompile the headers every file parses (CI turns it on)" OFF)

function(stonewall_precompile target)
  if(STONEWALL_PCH)
    target_precompile_headers(${target} PRIVATE ${STONEWALL_COMMON_PCH} ${ARGN})
  endif()
endfunction()

# Sources (the layers' and the tests') compiled in batches, one parse of the
# shared headers per batch. Most of an unoptimised batch's time goes to code for
# the templates and inline functions its files use, emitted once per batch: three
# batches of 8 test files take 1.6 times as long as one batch of 24. Helpers in
# a source file's anonymous namespace then share a batch with the neighbouring
# files' helpers: give them names of their own, and write gtest's namespace as
# ::testing inside ours (stonewall::testing holds the game's test harness).
option(STONEWALL_UNITY "Compile the layers' sources in batches (CI turns it on)" OFF)
set(STONEWALL_UNITY_BATCH 24 CACHE STRING "Source files per batch")

function(stonewall_batch target)
  if(STONEWALL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STONEWALL_UNITY_BATCH})
    # A batch includes the sources, so GCC takes a class a source file defines for
    # one from a header and warns about its anonymous-namespace members.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
