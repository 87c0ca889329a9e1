# plaudertor_public_headers(TARGET PATTERN...)
#
# Lets TARGET, and whatever links it, include the headers that match the patterns (file globs relative to
# the calling folder) under their names from the top of the source tree, such as "chat/kollege.h", and no
# other header of the project. So each library states what it offers, and an include from a library a
# target does not link fails to build. Every header is reached through a forwarding header in the build
# tree (include/TARGET/...), which works on every platform without links, and leaves compiler messages and
# editors pointing at the real file.
function(plaudertor_public_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(made "")
  foreach(pattern IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(NOT headers)
      message(FATAL_ERROR "plaudertor_public_headers(${target}): no header matches ${pattern}")
    endif()
    foreach(header IN LISTS headers)
      cmake_path(NORMAL_PATH header)
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE name)
      file(CONFIGURE OUTPUT ${root}/${name} CONTENT "#pragma once\n#include \"${header}\"\n" @ONLY)
      list(APPEND made ${root}/${name})
    endforeach()
  endforeach()
  # A header renamed or removed since the last run must not stay reachable under its old name.
  file(GLOB_RECURSE old ${root}/*)
  list(REMOVE_ITEM old ${made})
  if(old)
    file(REMOVE ${old})
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
