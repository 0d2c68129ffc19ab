# cmake [-DBASE=<commit>] [-DCLANG_FORMAT=<program>] -P cmake/FormatChanged.cmake
# Formats, in place and by .clang-format, the C++ files of the source tree
# that differ from BASE (main, or HEAD where there is no main): changed,
# added or new and not yet added. Run from anywhere.
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
endif()
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "format: clang-format is not installed (tools/install-deps.sh installs it).")
endif()

function(git out)
  execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY ${source_dir}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    set(output "")
    set(result FALSE)
  else()
    set(result TRUE)
  endif()
  set(${out} "${output}" PARENT_SCOPE)
  set(${out}_ok ${result} PARENT_SCOPE)
endfunction()

if(NOT BASE)
  git(has_main rev-parse --verify --quiet main)
  if(has_main_ok)
    set(BASE main)
  else()
    set(BASE HEAD)
  endif()
endif()
# Against where this branch left BASE, so that BASE's own later changes stay out.
git(fork merge-base ${BASE} HEAD)
if(NOT fork_ok)
  message(FATAL_ERROR "format: no common commit with ${BASE}.")
endif()
git(changed diff --name-only --diff-filter=d ${fork} --)
git(untracked ls-files --others --exclude-standard)
string(REPLACE "\n" ";" files "${changed}\n${untracked}")

set(formatted 0)
foreach(file ${files})
  if(file MATCHES "\\.(cpp|h)$" AND EXISTS ${source_dir}/${file})
    execute_process(COMMAND ${CLANG_FORMAT} -i --style=file ${file}
                    WORKING_DIRECTORY ${source_dir} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "format: clang-format failed on ${file}.")
    endif()
    math(EXPR formatted "${formatted} + 1")
  endif()
endforeach()
message(STATUS "format: ${formatted} changed file(s) against ${BASE} formatted.")
