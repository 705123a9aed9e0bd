# Build speed: ccache when installed, and precompiled library headers.
# Almost all compile time goes into the gtkmm, GLib, libsoup, nlohmann-json and
# GoogleTest headers, so each group is parsed once per build instead of per file.

find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Paths under the source tree are hashed relative to it, and the build folder is
  # left out of the hash, so a fresh clone elsewhere on the machine hits the cache.
  # The sloppiness makes precompiled headers cacheable; depend mode reads the
  # compiler's own dependency list instead of running the preprocessor on a miss.
  set(_velmora_launcher env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VELMORA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_velmora_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_velmora_launcher})
endif()

set(VELMORA_PCH_STD
  <algorithm> <chrono> <coroutine> <functional> <map> <memory> <optional> <stdexcept>
  <string> <string_view> <utility> <vector>)
set(VELMORA_PCH_DATA ${VELMORA_PCH_STD} <glib.h> <gio/gio.h> <libsoup/soup.h> <nlohmann/json.hpp>)
set(VELMORA_PCH_UI ${VELMORA_PCH_DATA} <gtkmm.h>)

# g++ 12 reports its own std::string concatenation as out of bounds (known
# false positive) once the library headers come from a precompiled header.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>)

# Gives `target` a precompiled header made of `headers`.
function(velmora_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
