# tamblorin_add_test(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test executable registered with CTest; it runs headless on the offscreen platform.
function(tamblorin_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  if(TARGET test_shared)
    target_link_libraries(${name} PRIVATE test_shared)
  endif()
  # Tests that need the built interface pictures find them here.
  target_compile_definitions(${name} PRIVATE
    TAMBLORIN_TEST_RESOURCES="${TAMBLORIN_RESOURCES_DIR}")
  if(TARGET interface_pictures)
    add_dependencies(${name} interface_pictures)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # A hang costs two minutes, not the whole run.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# tamblorin_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(tamblorin_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# tamblorin_add_test_folder(<prefix> LIBS <targets...>)
# Every tst_<name>.cpp of the calling folder becomes the test <prefix>_<name>.
function(tamblorin_add_test_folder prefix)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "^tst_" "" name ${stem})
    tamblorin_add_test(${prefix}_${name} SOURCES ${source} ${helpers} LIBS ${F_LIBS})
    target_include_directories(${prefix}_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endforeach()
endfunction()

# tamblorin_add_library(<name> <Qt libs and targets...>)
# A static library of every source in the calling folder (no subfolders); it
# and whoever links it include from the include root of its layer.
function(tamblorin_add_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # With Ninja, moc reruns only when a header it already knows changes. A
  # generated header that lists the folder's files makes a new file such a change.
  list(JOIN sources "\n// " listing)
  set(listing_header ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.h)
  file(CONFIGURE OUTPUT ${listing_header} CONTENT "// ${listing}\n")
  add_library(${name} STATIC ${sources} ${listing_header})
  # The headers of its layer and of those below it (cmake/Layers.cmake).
  tamblorin_layer_includes(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# tamblorin_add_resource_generator(<target> SOURCES <files...> [ARGS <more...>] COMMENT <text>)
# A small program, built from SOURCES, that writes files into Resources/ (its
# first argument, then ARGS) at build time; <target> runs it (offscreen, so it
# may draw text) whenever it changes.
function(tamblorin_add_resource_generator target)
  cmake_parse_arguments(G "" "COMMENT" "SOURCES;ARGS" ${ARGN})
  add_executable(${target}_generator ${G_SOURCES})
  target_link_libraries(${target}_generator PRIVATE Qt6::Gui)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:${target}_generator> ${TAMBLORIN_RESOURCES_DIR} ${G_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target}_generator
    COMMENT "${G_COMMENT} into ${TAMBLORIN_RESOURCES_DIR}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
