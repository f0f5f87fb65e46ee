# The pictures, the about picture and the icon come from the project's
# generator, a native program. A build that has made them already names its
# folder in LUKOMORYE_HOST_BUILD; else a native build of the project's own
# makes them in ${CMAKE_BINARY_DIR}/host. Either way LUKOMORYE_HOST_DIR is
# that folder.
set(LUKOMORYE_HOST_BUILD "" CACHE PATH "A native build of this project whose pictures to use")
if(LUKOMORYE_HOST_BUILD)
  set(LUKOMORYE_HOST_DIR ${LUKOMORYE_HOST_BUILD})
else()
  set(LUKOMORYE_HOST_DIR ${CMAKE_BINARY_DIR}/host)
endif()

# The target host_pictures: it builds the named targets of the native build
# (unless that build is given), whose outputs are BYPRODUCTS.
#   lukomorye_host_targets(TARGETS target... BYPRODUCTS file...)
function(lukomorye_host_targets)
  cmake_parse_arguments(ARG "" "" "TARGETS;BYPRODUCTS" ${ARGN})
  if(LUKOMORYE_HOST_BUILD)
    add_custom_target(host_pictures)
    return()
  endif()
  include(ExternalProject)
  ExternalProject_Add(host_pictures
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${LUKOMORYE_HOST_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DLUKOMORYE_TESTS=OFF
    # A make of its own: the outer make's job slots do not reach it.
    BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS
      ${CMAKE_COMMAND} --build ${LUKOMORYE_HOST_DIR} --target ${ARG_TARGETS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ARG_BYPRODUCTS})
endfunction()
