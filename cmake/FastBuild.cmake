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

# The layers' sources compiled in batches of a few files each (one parse of the
# shared headers per batch). Helpers in a source file's anonymous namespace then
# share a batch with the neighbouring files' helpers: give them distinct names.
option(STONEWALL_UNITY "Compile the layers' sources in batches (CI turns it on)" OFF)

function(stonewall_batch target)
  if(STONEWALL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A batch includes the sources, so GCC takes a class a source file defines for
    # one from a header and warns about its anonymous-namespace members.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
