# Each layer sees only its own headers and those of the layers below it: the include
# roots are folders holding one link each, so a wrong include fails to build.
function(citybus_layer_include target layer)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  if(NOT EXISTS "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# One static library per folder, its sources found in the folder itself.
function(citybus_module target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  citybus_library(${target} ${sources})
endfunction()

# A static library, or an interface one while a folder has no sources yet.
function(citybus_library target)
  if(ARGN)
    add_library(${target} STATIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
  endif()
endfunction()

# Adds link libraries whatever kind of library the target turned out to be.
function(citybus_link target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# Behaviour classes register themselves from static objects: link every object file of the
# libraries that hold them, or the linker drops the registrations. Each library is taken whole
# once, ahead of the libraries; CMake may repeat a static library later on the line to satisfy
# dependencies, and a whole archive that appears twice would define everything twice.
function(citybus_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(lib IN LISTS ARGN)
    get_target_property(kind ${lib} TYPE)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      target_link_options(${target} PRIVATE
                          "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    endif()
  endforeach()
endfunction()
