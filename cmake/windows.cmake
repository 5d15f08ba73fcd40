# The Windows build (cmake/mingw-w64.cmake): the core with its text/win32/ and platform/win32/
# files in place of the POSIX and ICU ones, GoogleTest built from Debian's sources with the
# cross compiler, and the engine's tests as one program that ctest runs under Wine.

# The POSIX files, the ICU collation and the clipboard's page store (the Linux shell's) give
# way to the Windows counterparts in text/win32/ and platform/win32/.
set(native_only_sources text/readfile_posix.cpp text/savefile.cpp text/filestamp_posix.cpp
    text/journal_posix.cpp text/statefolder.cpp platform/collate_icu.cpp platform/cliptext.cpp
    platform/paths.cpp)
set(win32_core_sources text/win32/readfile.cpp text/win32/savefile.cpp text/win32/wintext.cpp
    text/win32/filestamp.cpp text/win32/journal.cpp text/win32/statefolder.cpp
    text/win32/winfiles.cpp platform/win32/collate.cpp platform/win32/paths.cpp)
# Tests of the POSIX and ICU files, and of pipes and of files replaced while open;
# tests/engine/win32/ has those of their Windows counterparts.
set(native_only_tests tests/engine/test_readfile.cpp tests/engine/test_savefile.cpp
    tests/engine/test_collate_icu.cpp tests/engine/test_cliptext.cpp
    tests/engine/test_journal_posix.cpp tests/engine/test_openfile.cpp)
file(GLOB win32_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/win32/*.cpp)

# The collation brings text to its canonical form before it compares (NormalizeString); the
# state folder is found through the shell and checked through the security API.
set(win32_core_libraries normaliz shell32 ole32 uuid advapi32)

# kanokpad_swap_sources(LIST REMOVE ADD): LIST without the files REMOVE and with those of ADD.
function(kanokpad_swap_sources list remove add)
    set(files ${${list}})
    foreach(f ${${remove}})
        list(REMOVE_ITEM files ${CMAKE_SOURCE_DIR}/${f})
    endforeach()
    foreach(f ${${add}})
        cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
        list(APPEND files ${f})
    endforeach()
    set(${list} ${files} PARENT_SCOPE)
endfunction()

set(KANOKPAD_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main, as find_package does.
add_subdirectory(${KANOKPAD_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The program's resources (platform/win32/resources): the icon, made here from app/icon*.png
# with ImageMagick, the manifest and the version information, as objects that the programs link.
enable_language(RC)
function(kanokpad_windows_resources)
    find_program(KANOKPAD_CONVERT convert REQUIRED)
    set(out ${CMAKE_BINARY_DIR}/generated)
    set(pngs)
    foreach(size 16 24 32 48 64 128 256)
        list(APPEND pngs ${CMAKE_SOURCE_DIR}/app/icon${size}.png)
    endforeach()
    set(KANOKPAD_ICO ${out}/kanokpad.ico)
    add_custom_command(OUTPUT ${KANOKPAD_ICO} COMMAND ${KANOKPAD_CONVERT} ${pngs} ${KANOKPAD_ICO}
        DEPENDS ${pngs})
    set(patch ${PROJECT_VERSION_PATCH})
    if(NOT patch)
        set(patch 0)
    endif()
    set(KANOKPAD_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch}.0)
    set(KANOKPAD_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${patch},0)
    set(KANOKPAD_MANIFEST ${out}/kanokpad.manifest)
    set(dir ${CMAKE_SOURCE_DIR}/platform/win32/resources)
    configure_file(${dir}/kanokpad.manifest.in ${KANOKPAD_MANIFEST} @ONLY)
    configure_file(${dir}/kanokpad.rc.in ${out}/kanokpad.rc @ONLY)
    set_source_files_properties(${out}/kanokpad.rc PROPERTIES
        OBJECT_DEPENDS "${KANOKPAD_ICO};${KANOKPAD_MANIFEST}")
    add_library(kanokpad_resources OBJECT ${out}/kanokpad.rc ${KANOKPAD_ICO})
endfunction()

# The Find and Replace window and the About box on Windows.
set(win32_dialog_sources app/Uabout.cpp app/Ufind.cpp app/queryfield.cpp app/win32/dialogkit.cpp
    app/win32/aboutbox.cpp app/win32/findwindow.cpp app/win32/queryfield.cpp)
list(TRANSFORM win32_dialog_sources PREPEND ${CMAKE_SOURCE_DIR}/)

# The Windows side of the services (platform/win32/ beside the core's files there), and their
# tests, which need a display: tests/win32/run.sh gives them an X server for Wine.
function(kanokpad_windows_services)
    set(dir ${CMAKE_SOURCE_DIR}/platform/win32)
    add_library(kanokpad_win32 STATIC ${dir}/surface.cpp ${dir}/clipboard.cpp ${dir}/fonts.cpp
        ${dir}/keymap.cpp ${dir}/dialogs.cpp ${dir}/printer.cpp ${dir}/menu.cpp ${dir}/window.cpp
        ${dir}/timer.cpp ${dir}/registry.cpp)
    target_link_libraries(kanokpad_win32 PUBLIC kanokpad_core user32 gdi32 comdlg32 comctl32
        winspool shell32 advapi32)
    # Windows 10's interfaces, such as a window's own resolution.
    target_compile_definitions(kanokpad_win32 PUBLIC _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
    # The Find and Replace window and the About box: their logic in app/, their Win32 controls
    # in app/win32/; the program links them as the tests do.
    add_library(kanokpad_win32_dialogs STATIC ${win32_dialog_sources})
    target_link_libraries(kanokpad_win32_dialogs PUBLIC kanokpad_win32)
    target_compile_definitions(kanokpad_win32_dialogs PRIVATE KANOKPAD_VERSION="${PROJECT_VERSION}")
    # The mouse palette: its logic and its Windows windows, for the program and the tests.
    file(GLOB palette_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/palette/*.cpp
        ${CMAKE_SOURCE_DIR}/palette/win32/*.cpp)
    add_library(kanokpad_palette STATIC ${palette_sources})
    target_link_libraries(kanokpad_palette PUBLIC kanokpad_win32)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/test_*.cpp)
    add_executable(win32_tests ${sources})
    # With the program's resources, whose manifest the tests then run under.
    kanokpad_windows_resources()
    target_link_libraries(win32_tests PRIVATE kanokpad_win32_dialogs kanokpad_palette
        kanokpad_resources GTest::gtest_main version)
    set(run bash ${CMAKE_SOURCE_DIR}/tests/win32/run.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
    add_test(NAME win32_tests COMMAND ${run} $<TARGET_FILE:win32_tests>)
    # The surface, the mouse on it, the palette and the places of the dialogs' controls again
    # on a screen of twice the resolution.
    add_test(NAME win32_tests.hidpi COMMAND ${run} $<TARGET_FILE:win32_tests>
        --gtest_filter=WindowsSurface.*:WindowsWindow.TheMouse*:WindowsPalette.F4*:WindowsPalette.Point*:WindowsAbout.Shows*:WindowsFind.Finds*)
    # The clipboard from the X side, through a probe that drives the service.
    add_executable(clipprobe ${CMAKE_SOURCE_DIR}/tests/win32/clipprobe.cpp)
    target_link_libraries(clipprobe PRIVATE kanokpad_win32)
    add_test(NAME win32_xclipboard COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/test_xclipboard.sh
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:clipprobe>)
    # Printing through a real driver, read back from the job's file.
    add_executable(printprobe ${CMAKE_SOURCE_DIR}/tests/win32/printprobe.cpp)
    target_link_libraries(printprobe PRIVATE kanokpad_win32)
    add_test(NAME win32_print COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/test_print.sh
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:printprobe>)
    # The frame window under real keys from the X side.
    add_executable(windowprobe ${CMAKE_SOURCE_DIR}/tests/win32/windowprobe.cpp)
    target_link_libraries(windowprobe PRIVATE kanokpad_win32)
    add_test(NAME win32_windowinput COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/test_windowinput.sh
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:windowprobe>)
    # The mouse palette under the real pointer and keys from the X side.
    add_executable(paletteprobe ${CMAKE_SOURCE_DIR}/tests/win32/paletteprobe.cpp)
    target_link_libraries(paletteprobe PRIVATE kanokpad_palette)
    add_test(NAME win32_palette COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/test_palette.sh
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:paletteprobe>)
    set_tests_properties(win32_tests win32_tests.hidpi win32_xclipboard win32_print win32_windowinput
        win32_palette PROPERTIES
        TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
    set_tests_properties(win32_tests.hidpi PROPERTIES
        ENVIRONMENT "KANOKPAD_WINE_DPI=192;KANOKPAD_TEST_SCALE=2")
endfunction()

# The program, kanokpad.exe: the main window's logic (app/, the files that know no toolkit) with
# its Windows window (app/win32/), the palette and the dialogs from their libraries, the
# recovery journal's keeper, the resources, and no console.
function(kanokpad_windows_program)
    set(app ${CMAKE_SOURCE_DIR}/app)
    file(GLOB sources CONFIGURE_DEPENDS ${app}/Deviroru*.cpp ${app}/win32/*.cpp)
    list(REMOVE_ITEM sources ${win32_dialog_sources})
    add_executable(kanokpad WIN32 ${sources} ${app}/Ufind_main.cpp ${app}/errortext.cpp
        ${app}/commandline.cpp ${app}/recovery.cpp)
    target_link_libraries(kanokpad PRIVATE kanokpad_win32_dialogs kanokpad_palette kanokpad_win32
        kanokpad_resources)
    target_compile_definitions(kanokpad PRIVATE KANOKPAD_VERSION="${PROJECT_VERSION}")
    # wWinMain: the command line as UTF-16.
    target_link_options(kanokpad PRIVATE -municode)
    set_target_properties(kanokpad PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    # The real program under Wine, driven from the X side; printing goes through the system's
    # print dialog to Wine's PostScript driver.
    kanokpad_program_test(windows_program test_program.sh)
    kanokpad_program_test(windows_program_print test_programprint.sh $<TARGET_FILE:printprobe>)
    # Its Find and Replace window, About box and palette.
    kanokpad_program_test(windows_programwindows test_programwindows.sh)
    # A Thai word typed with its mouse palette alone.
    kanokpad_program_test(windows_program_palette test_programpalette.sh)
    # Its recovery journal, written while it is typed into and offered after it is killed.
    kanokpad_program_test(windows_recovery test_recovery.sh)
endfunction()

# kanokpad_program_test(NAME SCRIPT [ARGS...]): tests/win32/SCRIPT run on kanokpad.exe under
# Wine. It waits on the program with the Linux build's helper, beside the dictionary it gives.
function(kanokpad_program_test name script)
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/${script}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kanokpad> ${ARGN})
    get_filename_component(linuxbuild "${KANOKPAD_ICU_DIC}" DIRECTORY)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77
        ENVIRONMENT "E2E_CAUGHTUP=${linuxbuild}/e2e_caughtup")
endfunction()

# The dictionary in ICU's order, from a Linux build, for the tests to set beside this one's.
set(KANOKPAD_ICU_DIC "" CACHE FILEPATH "thai.dic made by the Linux build")

# One Wine process for all the tests: starting one per test would cost more than the tests.
function(kanokpad_windows_tests target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 900
        ENVIRONMENT "KANOKPAD_ICU_DIC=${KANOKPAD_ICU_DIC};KANOKPAD_THAI_DIC=${thai_dic}")
endfunction()

# The zip that Windows users get (./test --windows makes it): the program, the dictionary in
# the Windows collation's order beside it, the program's licence, and the licences of what is
# linked into it (the compiler's runtime, the mingw-w64 runtime, zlib) and of the word list.
# The texts come from the Debian packages that the build uses.
function(kanokpad_windows_zip)
    set(top kanokpad-${PROJECT_VERSION}-windows-x64)
    set(zip ${CMAKE_BINARY_DIR}/${top}.zip)
    set(doc /usr/share/doc)
    set(files
        ${CMAKE_SOURCE_DIR}/LICENSE=LICENSE.txt
        ${CMAKE_SOURCE_DIR}/packaging/copyright=copyright.txt
        /usr/share/common-licenses/LGPL-2.1=licences/LGPL-2.1.txt
        /usr/share/common-licenses/GPL-3=licences/GPL-3.txt
        ${doc}/gcc-mingw-w64-base/copyright=licences/gcc-runtime.txt
        ${doc}/mingw-w64-x86-64-dev/copyright=licences/mingw-w64.txt
        ${doc}/libz-mingw-w64-dev/copyright=licences/zlib.txt)
    set(depends)
    foreach(pair ${files})
        string(REGEX REPLACE "=.*" "" src ${pair})
        list(APPEND depends ${src})
    endforeach()
    if(TARGET thaidic)
        list(APPEND files ${thai_dic}=thai.dic)
        list(APPEND depends thaidic ${thai_dic})
    endif()
    if(TARGET kanokpad)
        list(APPEND files $<TARGET_FILE:kanokpad>=kanokpad.exe)
        list(APPEND depends kanokpad)
    endif()
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -DZIP=${zip} -DSTAGE=${CMAKE_BINARY_DIR}/zip -DTOP=${top}
                "-DFILES=${files}" -DSTRIP=${CMAKE_STRIP} -P ${CMAKE_SOURCE_DIR}/cmake/windowszip.cmake
        DEPENDS ${depends} ${CMAKE_SOURCE_DIR}/cmake/windowszip.cmake VERBATIM)
    add_custom_target(windows-zip ALL DEPENDS ${zip})
    add_test(NAME windows_zip COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/test_zip.sh ${zip}
        ${thai_dic} $<TARGET_FILE:win32_tests>)
endfunction()

