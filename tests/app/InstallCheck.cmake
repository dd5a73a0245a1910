# Installs the build into PREFIX, checks the laid-out files, then starts the installed program
# for a few seconds with a fresh user data folder and checks that it seeded it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(path
        bin/lumivox
        share/lumivox/resources/loading.bmp
        share/lumivox/resources/lumivox-defaults.ini
        share/lumivox/Engines/Marovin/Marovin
        share/applications/lumivox.desktop
        share/mime/packages/lumivox-project.xml
        share/icons/hicolor/48x48/apps/lumivox.png)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${PREFIX}/share/mime/packages/lumivox-project.xml mime)
if(NOT mime MATCHES "<glob pattern=\"\\*\\.vqp\"/>")
    message(FATAL_ERROR "the mime type does not claim *.vqp")
endif()

set(home ${PREFIX}/home)
file(REMOVE_RECURSE ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LUMIVOX_APP_FOLDER --unset=LUMIVOX_RESOURCES
                        QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
                        ${PREFIX}/bin/lumivox
                TIMEOUT 4 RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${home}/data/lumivox/Engines/Marovin/Marovin)
    message(FATAL_ERROR "the first start did not seed the user's engine folder (${ran})")
endif()
