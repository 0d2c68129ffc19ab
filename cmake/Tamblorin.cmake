# tamblorin_add_test(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test executable registered with CTest; it runs headless on the offscreen platform.
function(tamblorin_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # Tests that need the built interface pictures find them here.
  target_compile_definitions(${name} PRIVATE
    TAMBLORIN_TEST_RESOURCES="${TAMBLORIN_RESOURCES_DIR}")
  if(TARGET interface_pictures)
    add_dependencies(${name} interface_pictures)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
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
# A static library of every source in the calling folder (no subfolders).
function(tamblorin_add_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
