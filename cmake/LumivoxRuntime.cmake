# Every program of the build lands in one folder, laid out as the installed program is: the
# picture resources and the engine folder beside the executables, where AppFolders looks for
# them by default. Tests and a program run from the build tree then need no environment.
set(LUMIVOX_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LUMIVOX_RUNTIME_DIR})

# Built with every build; each copied folder adds itself to it, and test programs depend on it.
add_custom_target(lumivox_runtime_files ALL)

# Copies the source folder `source` to `destination` inside the runtime folder, and copies it
# again whenever a file in it changes, is added or is removed (the copy is replaced whole, so a
# renamed file leaves no stale one behind). Sub-folders named after LEAVE_OUT are not copied:
# they have runtime folders of their own.
function(lumivox_runtime_folder target source destination)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LEAVE_OUT")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${source}/*")
    set(remove_left_out)
    foreach(name IN LISTS arg_LEAVE_OUT)
        list(FILTER files EXCLUDE REGEX "^${source}/${name}/")
        list(APPEND remove_left_out
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMIVOX_RUNTIME_DIR}/${destination}/${name})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMIVOX_RUNTIME_DIR}/${destination}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${LUMIVOX_RUNTIME_DIR}/${destination}
        ${remove_left_out}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files}
        COMMENT "Copying ${destination} beside the programs"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
    add_dependencies(lumivox_runtime_files ${target})
endfunction()
