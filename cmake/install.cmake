# What `cmake --install` puts under the prefix, and the Debian package that `cpack -G DEB`
# makes of the same files. Included at the end, once every target that installs is known; the
# Thai dictionary's rule stands beside the rule that makes it.
include(GNUInstallDirs)

# What is shipped is built with the hardening that Debian builds its packages with (the
# sanitizers have checks of their own).
if(NOT KANOKPAD_SANITIZE AND NOT KANOKPAD_FUZZ)
    foreach(target kanokpad_core kanokpad_shell kanokpad)
        target_compile_options(${target} PRIVATE -fstack-protector-strong
                               $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endforeach()
    target_link_options(kanokpad PRIVATE -Wl,-z,relro,-z,now)
endif()

install(TARGETS kanokpad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/app/kanokpad.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The manual page, with the version filled in, compressed as Debian wants.
configure_file(${CMAKE_SOURCE_DIR}/app/kanokpad.1.in ${CMAKE_BINARY_DIR}/kanokpad.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kanokpad.1.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/kanokpad.1
    DEPENDS ${CMAKE_BINARY_DIR}/kanokpad.1)
add_custom_target(manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/kanokpad.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/kanokpad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The program icon, in each size that is drawn (app/icon<size>.png) and as a drawing that
# scales (app/icon.svg), where the desktop's icon theme looks for it.
set(kanokpad_icondir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_SOURCE_DIR}/app/icon${size}.png)
    if(EXISTS ${png})
        install(FILES ${png} DESTINATION ${kanokpad_icondir}/${size}x${size}/apps
                RENAME kanokpad.png)
    endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/app/icon.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/app/icon.svg DESTINATION ${kanokpad_icondir}/scalable/apps
            RENAME kanokpad.svg)
endif()

# Who answers for the package: its Maintainer field and its changelog's signature.
set(KANOKPAD_MAINTAINER "KANOKPAD developers <maintainers@users.noreply.c-seed-aba44a9a.example>"
    CACHE STRING "The package maintainer, as: Name <address>")

# The licences of the program and of the works it carries (the glyphs, the word list), and the
# changelog of the versions, where Debian looks for them.
set(kanokpad_docdir ${CMAKE_INSTALL_DATADIR}/doc/kanokpad)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(packagechangelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${kanokpad_docdir})

# The package: the libraries' packages found by dpkg-shlibdeps from the program itself, and
# the fonts that stand in for the window fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanokpad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KANOKPAD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Thai text that draws its own Thai glyphs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KANOKPAD edits plain Thai text files, in the TIS-620 code page or in\n"
    "UTF-8. It draws every Thai character from a built-in one-bit glyph sheet\n"
    "and stacks the vowel and tone marks onto their consonant's cell itself, so\n"
    "Thai reads the same whatever fonts are installed. Thai is typed with a\n"
    "built-in keyboard layout, the desktop's own layouts and input methods, or\n"
    "with the mouse from a letter palette.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

foreach(part files icons lintian)
    add_test(NAME install.${part} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/test_install.sh
                                          ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${part})
    # Each makes the package in the build tree's own CPack folder.
    set_tests_properties(install.${part} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
                         RESOURCE_LOCK cpack)
endforeach()
