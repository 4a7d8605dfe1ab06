# Header-only libraries from Debian packages. The Windows cross build must not
# search /usr/include (it holds the Linux system's headers), so there the
# library's headers are copied into the build folder and taken from there.
if(CMAKE_CROSSCOMPILING)
  set(KOLVARI_COPIED_HEADERS ${CMAKE_BINARY_DIR}/third_party/include)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp is missing: install nlohmann-json3-dev (scripts/packages.sh)")
  endif()
  file(COPY /usr/include/nlohmann DESTINATION ${KOLVARI_COPIED_HEADERS})
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${KOLVARI_COPIED_HEADERS})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
endif()

# xxHash (libxxhash-dev), taken header-only everywhere (XXH_INLINE_ALL): the
# same code on both systems and no library to ship. The cross build takes a
# copy of the one header, as above.
if(NOT EXISTS /usr/include/xxhash.h)
  message(FATAL_ERROR "xxhash.h is missing: install libxxhash-dev (scripts/packages.sh)")
endif()
add_library(kolvari_xxhash INTERFACE)
target_compile_definitions(kolvari_xxhash INTERFACE XXH_INLINE_ALL)
if(CMAKE_CROSSCOMPILING)
  file(COPY /usr/include/xxhash.h DESTINATION ${KOLVARI_COPIED_HEADERS})
  target_include_directories(kolvari_xxhash INTERFACE ${KOLVARI_COPIED_HEADERS})
endif()
