# What every program of the sanitizer build carries: see sanitizer_hooks.cpp.in.

set(suppressions_file ${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions_file})
file(READ ${suppressions_file} suppressions)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_hooks.cpp.in ${PROJECT_BINARY_DIR}/sanitizer_hooks.cpp @ONLY)

# Every target below `folder` that is a program.
function(programs_below folder variable)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  set(programs)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  foreach(below ${folders})
    programs_below(${below} more)
    list(APPEND programs ${more})
  endforeach()
  set(${variable} ${programs} PARENT_SCOPE)
endfunction()

# Called once every program is defined.
function(add_sanitizer_hooks)
  programs_below(${PROJECT_SOURCE_DIR} programs)
  foreach(program ${programs})
    target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/sanitizer_hooks.cpp)
    # The libraries, and the sanitizer's own, look for them by name when the program runs.
    target_link_options(${program} PRIVATE -Wl,--export-dynamic-symbol=dlclose
                        -Wl,--export-dynamic-symbol=__lsan_default_suppressions)
  endforeach()
endfunction()
