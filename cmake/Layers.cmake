# The program's layers, lowest first. The targets of a folder may link the
# targets of their own folder and of the folders before it, and include their
# headers; a link to a folder that stands later stops the configure step, and
# an include of its headers does not compile.
set(TAMBLORIN_LAYERS
  platform      # the framework's facilities on Qt: pictures, windows, the updater
  tools         # the build-time generators of pictures and user guides
  localisation  # the texts in three languages and the language routine
  appstate      # the application's state, the hooks between the subsystems,
                # the interface pictures and the version number of a class
  engine        # the image engine: the editing state and every pixel operation;
                # in blend/, the blend of two colours that the effects use too
  controls      # the self-drawn slider controls
  zazizirud     # the quick-help tour
  recents       # the recent-files list and its window
  app/shell     # the application object, its preferences, menu bar and dialogs
  effects       # the effect dialogs and, in pixels/, their pixel work
  mainwindow    # the editing window
  update        # the update check
  app           # the program put together and its executable
)

# The sub-layers of a layer, lowest first: its subfolders, and "." for the
# files of its own folder. They follow the same rule among themselves; every
# target of such a layer stands in one of them. The layer's own CMakeLists.txt
# adds its subfolders.
set(TAMBLORIN_SUBLAYERS_platform
  core          # pictures, drawing, readers, the interfaces the engine calls
  helper        # what every helper program does around its work
  importer      # the picture importer's decoder, a program of its own
  pdfpage       # the PDF page drawer, a program of its own
  widgets       # the window facilities
  updater)      # the update framework: host side, texts and plug-in
set(TAMBLORIN_SUBLAYERS_engine blend .)
set(TAMBLORIN_SUBLAYERS_zazizirud core tour)
set(TAMBLORIN_SUBLAYERS_effects pixels .)

# The folders that stand above every layer and may include everything.
set(TAMBLORIN_ABOVE_LAYERS tests bench)

# Each layer's targets compile against an include root of its own in the
# build tree: links to the folders of that layer and of the layers before it,
# under their paths in the source tree, so that "engine/PicList.h" is found
# from the engine up and from nowhere below it.
set(TAMBLORIN_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/layer-includes)

# The layers and their sub-layers, lowest first, as folders of the source tree
# (_tamblorin_units) beside the layer each stands in (_tamblorin_unit_layers).
function(_tamblorin_units folders_out layers_out)
  set(folders)
  set(layers)
  foreach(layer ${TAMBLORIN_LAYERS})
    if(DEFINED TAMBLORIN_SUBLAYERS_${layer})
      foreach(sub ${TAMBLORIN_SUBLAYERS_${layer}})
        if(sub STREQUAL ".")
          list(APPEND folders ${layer})
        else()
          list(APPEND folders ${layer}/${sub})
        endif()
        list(APPEND layers ${layer})
      endforeach()
    else()
      list(APPEND folders ${layer})
      list(APPEND layers ${layer})
    endif()
  endforeach()
  set(${folders_out} ${folders} PARENT_SCOPE)
  set(${layers_out} ${layers} PARENT_SCOPE)
endfunction()

# The index of the layer or sub-layer that the folder (relative to the source
# root) stands in: the deepest one that holds it; -1 when it stands in none.
# A folder of a layer with sub-layers that is in none of them stops the
# configure step, as it could include and link anything of its layer.
function(_tamblorin_unit_of folder out)
  _tamblorin_units(folders layers)
  set(found -1)
  set(found_length -1)
  set(index 0)
  foreach(unit ${folders})
    string(LENGTH "${unit}" length)
    if((folder STREQUAL unit OR folder MATCHES "^${unit}/") AND length GREATER found_length)
      set(found ${index})
      set(found_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  # The layer itself, when the folder stands in it but in none of its sub-layers.
  foreach(layer ${TAMBLORIN_LAYERS})
    string(LENGTH "${layer}" length)
    if((folder STREQUAL layer OR folder MATCHES "^${layer}/") AND length GREATER found_length)
      message(FATAL_ERROR
        "Layer check: folder ${folder} stands in the layer ${layer} but in none of its "
        "sub-layers; list it in TAMBLORIN_SUBLAYERS_${layer} (cmake/Layers.cmake).")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Makes the include root of every layer and sub-layer afresh.
function(_tamblorin_make_include_roots)
  _tamblorin_units(folders layers)
  file(REMOVE_RECURSE ${TAMBLORIN_INCLUDE_ROOTS})
  set(below)
  foreach(unit ${folders})
    list(APPEND below ${unit})
    string(REPLACE "/" "-" root_name ${unit})
    set(root ${TAMBLORIN_INCLUDE_ROOTS}/${root_name})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${below})
      # A folder whose parent is linked already is seen through it.
      set(covered FALSE)
      foreach(other ${below})
        if(folder MATCHES "^${other}/")
          set(covered TRUE)
        endif()
      endforeach()
      if(NOT covered AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# tamblorin_layer_includes(<target> <PUBLIC|PRIVATE|INTERFACE>)
# Gives the target the include root of the layer its folder stands in; a
# folder above the layers gets the whole source tree.
function(tamblorin_layer_includes target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${folder}")
  if(top IN_LIST TAMBLORIN_ABOVE_LAYERS)
    target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
    return()
  endif()
  _tamblorin_unit_of("${folder}" index)
  if(index LESS 0)
    message(FATAL_ERROR
      "Layer check: folder ${folder} stands in no layer; list it in TAMBLORIN_LAYERS "
      "(cmake/Layers.cmake) or make it a folder of one.")
  endif()
  _tamblorin_units(folders layers)
  list(GET folders ${index} unit)
  string(REPLACE "/" "-" root_name ${unit})
  target_include_directories(${target} ${scope} ${TAMBLORIN_INCLUDE_ROOTS}/${root_name})
  # An include that climbs out of the file's folder would pass by the root.
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${path} AND NOT IS_DIRECTORY ${path})
      file(STRINGS ${path} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
      if(climbing)
        list(GET climbing 0 line)
        string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*).*" "\\1" header "${line}")
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${path})
        message(FATAL_ERROR
          "Layer check: ${shown} includes ${header}, a path out of its folder. Write the "
          "include from the root of the tree, as \"engine/PicList.h\".")
      endif()
    endif()
  endforeach()
endfunction()

# tamblorin_add_layers()
# Makes the include roots, then adds the folder of every layer that has a
# CMakeLists.txt, lowest first.
macro(tamblorin_add_layers)
  _tamblorin_make_include_roots()
  foreach(layer_dir ${TAMBLORIN_LAYERS})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer_dir}/CMakeLists.txt)
      add_subdirectory(${layer_dir})
    endif()
  endforeach()
endmacro()

# The targets defined in a folder and in the folders it adds.
function(_tamblorin_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _tamblorin_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# tamblorin_check_layers()
# Stops the configure step at the first target of a layer that links, in its
# own or its interface link libraries, a target of a later layer or sub-layer,
# or a target of the layers through a generator expression, which the check
# cannot follow.
function(tamblorin_check_layers)
  _tamblorin_units(unit_folders unit_layers)
  set(checked)
  foreach(layer_dir ${TAMBLORIN_LAYERS})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer_dir}/CMakeLists.txt)
      _tamblorin_targets_below(${CMAKE_CURRENT_SOURCE_DIR}/${layer_dir} targets)
      foreach(target ${targets})
        get_target_property(target_dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${target_dir})
        _tamblorin_unit_of("${folder}" index)
        set(unit_index_${target} ${index})
        list(GET unit_folders ${index} unit_folder_${target})
        list(GET unit_layers ${index} layer_dir_${target})
      endforeach()
      list(APPEND checked ${targets})
    endif()
  endforeach()

  foreach(target ${checked})
    get_target_property(own ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    # Only the targets of the layers count; Qt's and the markers of a link
    # made in another folder stand outside them.
    foreach(item ${own} ${interface})
      # A private link of a static library, as CMake passes it on.
      if(item MATCHES "^\\$<LINK_ONLY:([^$<>;]+)>$")
        set(item ${CMAKE_MATCH_1})
      endif()
      if(item MATCHES "[$<>]")
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
        foreach(name ${names})
          if(TARGET "${name}")
            get_target_property(aliased ${name} ALIASED_TARGET)
            if(aliased)
              set(name ${aliased})
            endif()
            if(DEFINED unit_index_${name})
              message(FATAL_ERROR
                "Layer check: target '${target}' (folder ${layer_dir_${target}}) links target "
                "'${name}' through a generator expression (${item}), which the check cannot "
                "follow. Link the targets of the layers plainly.")
            endif()
          endif()
        endforeach()
        continue()
      endif()
      if(NOT TARGET "${item}")
        continue()
      endif()
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      if(NOT DEFINED unit_index_${item} OR NOT unit_index_${item} GREATER unit_index_${target})
        continue()
      endif()
      if(layer_dir_${item} STREQUAL layer_dir_${target})
        message(FATAL_ERROR
          "Layer check: target '${target}' (folder ${unit_folder_${target}}) links target "
          "'${item}' (folder ${unit_folder_${item}}), which stands in a later sub-layer of "
          "${layer_dir_${target}}. A sub-layer may link only its own targets and those of the "
          "sub-layers before it in TAMBLORIN_SUBLAYERS_${layer_dir_${target}} (cmake/Layers.cmake).")
      endif()
      message(FATAL_ERROR
        "Layer check: target '${target}' (folder ${layer_dir_${target}}) links target "
        "'${item}' (folder ${layer_dir_${item}}), which stands in a later layer. A folder "
        "may link only its own targets and those of the folders before it in "
        "TAMBLORIN_LAYERS (cmake/Layers.cmake).")
    endforeach()
  endforeach()
endfunction()
