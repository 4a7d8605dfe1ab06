# Installed on Linux (GNUInstallDirs): the two programs, the menu entry, the
# icon, the AppStream metadata, the man pages, bash completion and the
# documents (the README and the manual's pages), in the places Debian's policy names (the documents' folder
# under the package's name).

set(linux ${CMAKE_CURRENT_SOURCE_DIR}/linux)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/linux)
find_program(KOLVARI_HELP2MAN help2man REQUIRED)
find_program(KOLVARI_GZIP gzip REQUIRED)

configure_file(${linux}/${KOLVARI_APP_ID}.metainfo.xml.in ${generated}/${KOLVARI_APP_ID}.metainfo.xml @ONLY)
configure_file(${linux}/kolvari-dat-analyzer.1.in ${generated}/kolvari-dat-analyzer.1 @ONLY)
configure_file(${linux}/changelog.in ${generated}/changelog @ONLY)
configure_file(${linux}/copyright.in ${generated}/copyright @ONLY)

# kolvari-dat's man page is made from its own --help and --version, so that
# the two never tell different stories.
add_custom_command(OUTPUT ${generated}/kolvari-dat.1
  COMMAND ${KOLVARI_HELP2MAN} --no-info --section=1 --include=${linux}/kolvari-dat.h2m
          --output=${generated}/kolvari-dat.1 $<TARGET_FILE:kolvari-dat>
  DEPENDS kolvari-dat ${linux}/kolvari-dat.h2m VERBATIM)

# Man pages and the change log are installed compressed, without a time stamp.
set(compressed)
foreach(file kolvari-dat.1 kolvari-dat-analyzer.1 changelog)
  add_custom_command(OUTPUT ${generated}/${file}.gz
    COMMAND ${KOLVARI_GZIP} -9nf -k ${generated}/${file}
    DEPENDS ${generated}/${file} VERBATIM)
  list(APPEND compressed ${generated}/${file}.gz)
endforeach()

kolvari_render_icon(256 icon_png)
add_custom_target(kolvari_install_files ALL DEPENDS ${compressed} ${icon_png})

install(TARGETS kolvari-dat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kolvari-dat-analyzer)
  install(TARGETS kolvari-dat-analyzer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${linux}/${KOLVARI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${KOLVARI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${KOLVARI_APP_ID}.png)
install(FILES ${generated}/kolvari-dat.1.gz ${generated}/kolvari-dat-analyzer.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${linux}/kolvari-dat.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kolvari-dat)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${generated}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvari-dat-analyzer)
# The manual beside the README, so that its links to docs/ resolve there too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvari-dat-analyzer/docs)
