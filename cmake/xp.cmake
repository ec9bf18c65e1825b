# Each layer is one object library made of every source file in its folders. Components register
# themselves from static initialisers, so executables link every object of the layers they use.
function(xp_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# Links the objects of each layer named (objects do not pass on to dependents, so name them all).
function(xp_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# All layers that exist in this tree, lowest first.
function(xp_all_layers out)
  set(result)
  foreach(lib xp_engine xp_sdk xp_game xp_ads)
    if(TARGET ${lib})
      list(APPEND result ${lib})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
