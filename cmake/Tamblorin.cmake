# tamblorin_add_test(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test executable registered with CTest; it runs headless on the offscreen platform.
function(tamblorin_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # Tests that need the built interface pictures find them here.
  target_compile_definitions(${name} PRIVATE
    TAMBLORIN_TEST_RESOURCES="${TAMBLORIN_RESOURCES_DIR}")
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
