# Makes the Windows zip: run with cmake -P and
#   -DZIP=out.zip -DSTAGE=folder -DTOP=name-in-zip -DFILES="src=dest;..." [-DSTRIP=strip]
# Each source is copied to STAGE/TOP/dest, and the folder is zipped as TOP/... . Text files
# (.txt) get Windows line breaks, as every Windows editor reads them; programs (.exe) go
# without their debugging information, which is most of their size.
file(REMOVE_RECURSE ${STAGE})
foreach(pair ${FILES})
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 src)
    list(GET parts 1 dest)
    set(to ${STAGE}/${TOP}/${dest})
    get_filename_component(folder ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    if(dest MATCHES "\\.txt$")
        file(READ ${src} text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${to} "${text}")
    else()
        file(COPY_FILE ${src} ${to})
        if(dest MATCHES "\\.exe$" AND STRIP)
            execute_process(COMMAND ${STRIP} --strip-debug ${to} RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "cannot strip ${to}")
            endif()
        endif()
    endif()
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${TOP}
    WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot write ${ZIP}")
endif()
