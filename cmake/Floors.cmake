# The floors of the house, one library each.
#
# A floor's sources are compiled seeing only the folders of their own floor and of the
# floors it stands on, not the repository root: each floor gets a tree of links in the build
# folder (build/.../floors/NAME/app -> the source's app/, ...) as its only include directory
# for the project's own headers. So an include that points up (the shell including a cart,
# a cart including another cart, the frame including a cart) finds no such file and fails
# the build, as a wrong link would.
#
#   fc_floor(NAME FOLDERS dir... [ON floor...] [LINK library...] [EXCLUDE regex] [SOURCES file...])
#
# NAME is the library made of every .cpp file under FOLDERS (paths from the repository
# root) but those whose path matches EXCLUDE; ON names the floors it stands on (linked, and their folders visible); LINK names
# other libraries it links; SOURCES adds files made by the build. A folder that does not exist yet
# is skipped.
#
#   fc_floor_program(TARGET ON floor...)
#
# gives an executable (a program, a test program) the include tree of the floors it stands
# on, for programs that are no floor themselves.

set(FC_FLOOR_TREES ${CMAKE_BINARY_DIR}/floors)

# Makes the tree of links for TARGET to FOLDERS and puts it on TARGET's include path.
function(fc_include_tree target)
  set(tree ${FC_FLOOR_TREES}/${target})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      continue()
    endif()
    # A folder inside another visible one (donut_shop/levels in donut_shop) is reached
    # through that folder's link.
    set(inside FALSE)
    foreach(other ${ARGN})
      string(FIND "${folder}" "${other}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(inside)
      continue()
    endif()
    get_filename_component(parent ${tree}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${tree}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${tree})
endfunction()

# The folders a target sees: its own and those of every floor below it.
function(fc_visible_folders out)
  set(folders)
  foreach(floor ${ARGN})
    get_target_property(below ${floor} FC_VISIBLE_FOLDERS)
    if(below)
      list(APPEND folders ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(fc_floor name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "FOLDERS;ON;LINK;SOURCES" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE AND sources)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(APPEND sources ${ARG_SOURCES})
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/platform/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_ON} ${ARG_LINK})
  fc_visible_folders(below ${ARG_ON})
  set(visible ${ARG_FOLDERS} ${below})
  list(REMOVE_DUPLICATES visible)
  set_target_properties(${name} PROPERTIES FC_VISIBLE_FOLDERS "${visible}")
  fc_include_tree(${name} ${visible})
endfunction()

function(fc_floor_program target)
  cmake_parse_arguments(ARG "" "" "ON" ${ARGN})
  fc_visible_folders(visible ${ARG_ON})
  fc_include_tree(${target} ${visible})
endfunction()
