# Each Windows program carries the icon, a manifest (common controls version 6,
# the DPI setting) and its version information; the zip holds the two
# programs, the README with the manual's pages (docs/) and the licence.

find_program(KOLVARI_ICOTOOL icotool REQUIRED)
set(windows ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/windows)

# The icon holds the sizes Explorer and the title bar use; the largest one
# PNG-compressed, as Windows expects it.
set(sizes 16 24 32 48 64)
set(pngs)
foreach(size ${sizes} 256)
  kolvari_render_icon(${size} png)
  list(APPEND pngs ${png})
endforeach()
set(ico ${generated}/${KOLVARI_APP_ID}.ico)
list(TRANSFORM sizes REPLACE "(.+)" "${icons}/\\1.png" OUTPUT_VARIABLE small_pngs)
add_custom_command(OUTPUT ${ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND ${KOLVARI_ICOTOOL} --create --output=${ico} ${small_pngs} --raw=${icons}/256.png
  DEPENDS ${pngs} VERBATIM)
add_custom_target(kolvari_windows_icon DEPENDS ${ico})

# The DPI setting of the manifest: the window scales its 96-dpi layout and
# fonts to the screen's setting (src/ui/win32/main_form.cpp), so it declares
# itself aware of it; the system then neither stretches nor blurs it.
set(KOLVARI_WINDOWS_DPI_AWARE true)
set(KOLVARI_WINDOWS_ICON ${ico} CACHE INTERNAL "The programs' icon")
set(KOLVARI_WINDOWS_GENERATED ${generated} CACHE INTERNAL "Where the resource scripts are written")

# kolvari_windows_resources(TARGET DESCRIPTION): TARGET.exe gets the icon,
# the manifest and the version information with that file description.
function(kolvari_windows_resources target description)
  set(KOLVARI_RC_PROGRAM ${target})
  set(KOLVARI_RC_DESCRIPTION ${description})
  set(KOLVARI_RC_DPI_AWARE ${KOLVARI_WINDOWS_DPI_AWARE})
  set(KOLVARI_RC_ICON ${KOLVARI_WINDOWS_ICON})
  set(KOLVARI_RC_MANIFEST ${KOLVARI_WINDOWS_GENERATED}/${target}.manifest)
  set(version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(KOLVARI_RC_VERSION_DOTS ${version})
  string(REPLACE "." "," KOLVARI_RC_VERSION_COMMAS ${version})
  set(rc ${KOLVARI_WINDOWS_GENERATED}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/kolvari.manifest.in ${KOLVARI_RC_MANIFEST} @ONLY)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${KOLVARI_WINDOWS_ICON};${KOLVARI_RC_MANIFEST}")
  add_dependencies(${target} kolvari_windows_icon)
endfunction()

kolvari_windows_resources(kolvari-dat "Kolvari DAT Analyzer command-line tool")
kolvari_windows_resources(kolvari-dat-analyzer "Kolvari DAT Analyzer")

install(TARGETS kolvari-dat kolvari-dat-analyzer RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
# The manual beside the README, so that its links to docs/ resolve there too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
