# `cmake --install` the Linux desktop way: the game in bin/, its menu entry in
# share/applications, its icon in the hicolor theme. Nothing else is read at
# run time: pictures, meshes and sounds are made in code, the font is the
# system's (fonts-wqy-microhei), the profile lives in the XDG data folder.
include(GNUInstallDirs)

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/app_icon ${PROJECT_BINARY_DIR}/tools/app_icon)
set(GAME_ICON_SIZES 16 32 48 64 128 256)
set(GAME_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(game_icons)
foreach(size ${GAME_ICON_SIZES})
  list(APPEND game_icons ${GAME_ICON_DIR}/patrolcity-${size}.png)
endforeach()
add_custom_command(OUTPUT ${game_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_ICON_DIR}
  COMMAND app_icon ${GAME_ICON_DIR} ${GAME_ICON_SIZES}
  DEPENDS app_icon
  COMMENT "Drawing the desktop icon")
add_custom_target(app_icons ALL DEPENDS ${game_icons})

install(TARGETS patrolcity RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/patrolcity.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${GAME_ICON_SIZES})
  install(FILES ${GAME_ICON_DIR}/patrolcity-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME patrolcity.png)
endforeach()

if(GAME_TESTS)
  # Installs into a scratch prefix and starts the installed game there, away from the trees.
  add_test(NAME install.RunsFromItsPrefix
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/install-check
            -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
  set_tests_properties(install.RunsFromItsPrefix PROPERTIES LABELS install TIMEOUT 300)
endif()
