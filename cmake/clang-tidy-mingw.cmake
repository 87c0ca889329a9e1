# Read at the end of every project() call in the preset lint-windows. clang-tidy reads each source as clang
# would compile it; told the mingw-w64 target, clang finds the system's headers (windows.h) but not gcc's
# C++ library, so it is given the directories where the cross compiler itself finds that library, and the
# include directories on the command line rather than in a response file, which clang-tidy 14 does not
# read. Projects built inside ours (GoogleTest from its source) are not ours to check.
if(NOT PROJECT_NAME STREQUAL "plaudertor")
  set(CMAKE_CXX_CLANG_TIDY "")
  return()
endif()
list(APPEND CMAKE_CXX_CLANG_TIDY --extra-arg=--target=${MINGW_TRIPLE})
foreach(directory IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(directory MATCHES "/c\\+\\+")
    list(APPEND CMAKE_CXX_CLANG_TIDY --extra-arg=-isystem${directory})
  endif()
endforeach()
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
