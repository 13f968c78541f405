# Writes the desktop entry, whose Exec names the installed program.
# Used when configuring (for the validation test) and again when installing, since the prefix
# can change then: cmake --install --prefix, or /usr when CPack builds the Debian package.

set(valdora_desktop_template "${CMAKE_CURRENT_LIST_DIR}/desktop-entry.desktop.in")

# valdora_write_desktop_entry(<file> <prefix> <bindir>), with the folder as GNUInstallDirs gives
# it: relative to the prefix, or absolute. The program finds its data folder by itself.
function(valdora_write_desktop_entry file prefix bindir)
  cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY "${prefix}" NORMALIZE
             OUTPUT_VARIABLE program_dir)
  set(VALDORA_PROGRAM "${program_dir}/valdora1")
  configure_file("${valdora_desktop_template}" "${file}" @ONLY)
endfunction()

# valdora_install_desktop_entry(<app id> <bindir> <datadir>), run by the install script: writes
# <datadir>/applications/<app id>.desktop for that install's prefix, below its DESTDIR.
function(valdora_install_desktop_entry app_id bindir datadir)
  cmake_path(ABSOLUTE_PATH datadir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
             OUTPUT_VARIABLE data_root)
  set(entry "$ENV{DESTDIR}${data_root}/applications/${app_id}.desktop")
  message(STATUS "Installing: ${entry}")
  valdora_write_desktop_entry("${entry}" "${CMAKE_INSTALL_PREFIX}" "${bindir}")
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${entry}" PARENT_SCOPE)
endfunction()
