# Runs the generator into a scratch folder and fails when a committed text or project file of
# the starter engine folder differs from what the generator writes now. The pictures are left
# out: their bytes depend on the image library's version, not on our drawing.
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
file(GLOB_RECURSE generated RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(FILTER generated EXCLUDE REGEX "\\.(jpg|tga)$")
if(NOT generated)
    message(FATAL_ERROR "the generator wrote nothing to compare")
endif()
foreach(name IN LISTS generated)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${COMMITTED}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${name} differs from the generator's output: run the generator and commit")
    endif()
endforeach()
