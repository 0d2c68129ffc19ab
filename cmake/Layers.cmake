# The program's layers, lowest first. The targets of a folder may link the
# targets of their own folder and of the folders before it; a link to a folder
# that stands later stops the configure step.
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

# tamblorin_add_layers()
# Adds the folder of every layer that has a CMakeLists.txt, lowest first.
macro(tamblorin_add_layers)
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
# own or its interface link libraries, a target of a later layer.
function(tamblorin_check_layers)
  set(index 0)
  set(checked)
  foreach(layer_dir ${TAMBLORIN_LAYERS})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer_dir}/CMakeLists.txt)
      _tamblorin_targets_below(${CMAKE_CURRENT_SOURCE_DIR}/${layer_dir} targets)
      foreach(target ${targets})
        set(layer_index_${target} ${index})
        set(layer_dir_${target} ${layer_dir})
      endforeach()
      list(APPEND checked ${targets})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()

  foreach(target ${checked})
    get_target_property(own ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    # Only the targets of the layers count; Qt's, the markers of a link made in
    # another folder and generator expressions stand outside them.
    foreach(item ${own} ${interface})
      if(NOT TARGET "${item}")
        continue()
      endif()
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      if(DEFINED layer_index_${item} AND layer_index_${item} GREATER layer_index_${target})
        message(FATAL_ERROR
          "Layer check: target '${target}' (folder ${layer_dir_${target}}) links target "
          "'${item}' (folder ${layer_dir_${item}}), which stands in a later layer. A folder "
          "may link only its own targets and those of the folders before it in "
          "TAMBLORIN_LAYERS (cmake/Layers.cmake).")
      endif()
    endforeach()
  endforeach()
endfunction()
