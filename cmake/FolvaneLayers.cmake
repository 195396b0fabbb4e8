# The player's layers: one static library per source folder, each allowed to use only the
# layers it names. The table is written to folvane_layers.txt in the build directory, where the
# layer check (tests/check_layers.py) reads it; a folder may include headers only from itself
# and from the folders its layer depends on.
#
# folvane_layer(<name> DIR <folder> [DEPENDS <layer>...] [QT <component>...] [AUTOMOC]
#               [EXCLUDE <file>...])
#
# Every .cpp file directly inside <folder> belongs to the library folvane_<name>; a folder
# without sources yet is an interface library, so that its first file just works. DEPENDS names
# layers declared before; they are linked PUBLIC. QT names the Qt components the layer uses
# directly (Core, Gui, Widgets).

set(FOLVANE_LAYER_TABLE ${CMAKE_BINARY_DIR}/folvane_layers.txt)
file(WRITE ${FOLVANE_LAYER_TABLE}.in
  "# layer table: folder, then 'uses' and the folders it may include, then 'qt' and the Qt\n"
  "# modules it may include; written by cmake/FolvaneLayers.cmake\n"
  "qt-headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}\n")

function(folvane_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "AUTOMOC" "DIR" "DEPENDS;QT;EXCLUDE")
  if(NOT L_DIR)
    message(FATAL_ERROR "folvane_layer(${name}): DIR is missing")
  endif()
  set(target folvane_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_DIR}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${L_DIR}/${excluded})
  endforeach()

  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
    target_compile_options(${target} PRIVATE ${FOLVANE_WARNINGS})
    if(L_AUTOMOC)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})

  set(dep_dirs)
  foreach(dep ${L_DEPENDS})
    if(NOT TARGET folvane_${dep})
      message(FATAL_ERROR "folvane_layer(${name}): layer '${dep}' is not declared before it")
    endif()
    target_link_libraries(${target} ${scope} folvane_${dep})
    get_property(dep_dir GLOBAL PROPERTY FOLVANE_LAYER_DIR_${dep})
    list(APPEND dep_dirs ${dep_dir})
  endforeach()
  foreach(component ${L_QT})
    target_link_libraries(${target} ${scope} Qt6::${component})
  endforeach()

  set_property(GLOBAL APPEND PROPERTY FOLVANE_LAYERS ${name})
  set_property(GLOBAL PROPERTY FOLVANE_LAYER_DIR_${name} ${L_DIR})
  set_property(GLOBAL PROPERTY FOLVANE_LAYER_QT_${name} ${L_QT})
  string(MAKE_C_IDENTIFIER ${L_DIR} dir_id)
  set_property(GLOBAL PROPERTY FOLVANE_LAYER_OF_${dir_id} ${name})
  list(JOIN dep_dirs " " uses)
  list(JOIN L_QT " " qt)
  file(APPEND ${FOLVANE_LAYER_TABLE}.in "layer ${L_DIR} uses ${uses} qt ${qt}\n")
endfunction()

# Called after the last layer: the table only changes on disk when its contents do.
function(folvane_write_layer_table)
  configure_file(${FOLVANE_LAYER_TABLE}.in ${FOLVANE_LAYER_TABLE} COPYONLY)
endfunction()

# The library of the layer whose folder is <folder> ("platform/qt" gives folvane_platform_qt),
# in <out>; empty when the folder is no layer.
function(folvane_layer_library out folder)
  string(MAKE_C_IDENTIFIER ${folder} dir_id)
  get_property(name GLOBAL PROPERTY FOLVANE_LAYER_OF_${dir_id})
  if(name)
    set(${out} folvane_${name} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Links <target> with the layers whose headers <source> includes: small programs (fuzz targets)
# get what they use and nothing more.
function(folvane_link_included_layers target source)
  file(STRINGS ${source} lines REGEX "^#include \"[a-z_/]+/[^/\"]+\"")
  set(libraries)
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([a-z_/]+)/[^/\"]+\".*" "\\1" folder "${line}")
    folvane_layer_library(library ${folder})
    if(library)
      list(APPEND libraries ${library})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  target_link_libraries(${target} PRIVATE ${libraries})
endfunction()
