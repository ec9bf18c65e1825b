# Each layer is one static library made of every source file in its folders (and the files
# named), linked to the layers and libraries it includes. Component types are registered by
# each layer's registration list, called from main, so no object needs to be linked whole.
function(xp_layer name)
  cmake_parse_arguments(L "" "" "DIRS;FILES;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${L_FILES})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()
