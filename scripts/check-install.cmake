# Installs into a scratch prefix and checks that every file lands where the desktop looks:
# the program in bin/, the entry in share/applications/, the icons in the hicolor theme, the
# man page, the AppStream metadata and the screen savers' files.
# cmake -DBUILD_DIR=build -DSOURCE_DIR=. -P scripts/check-install.cmake
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected bin/kavel share/applications/kavel.desktop share/icons/hicolor/scalable/apps/kavel.svg
  share/man/man1/kavel.1.gz share/metainfo/io.github.kavel.Kavel.metainfo.xml
  share/doc/kavel/copyright share/doc/kavel/changelog.gz share/xscreensaver/config/kavel.xml
  libexec/xsecurelock/saver_kavel)
foreach(size 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256)
  list(APPEND expected share/icons/hicolor/${size}/apps/kavel.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()
# Nothing but those: the program needs no file of its own beside it.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(LENGTH installed count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "installed ${count} files, expected ${wanted}: ${installed}")
endif()
# The program and the entry agree on the command and the icon name.
file(READ ${prefix}/share/applications/kavel.desktop entry)
if(NOT entry MATCHES "\nExec=kavel %f\n" OR NOT entry MATCHES "\nIcon=kavel\n")
  message(FATAL_ERROR "the entry does not run kavel with its icon")
endif()
# The picture kinds the program shows, and no folder: claiming inode/directory makes Kavel the
# folder opener of a desktop without a file manager, so opening any folder starts a show.
string(REGEX MATCH "\nMimeType=([^\n]*)\n" mime_line "${entry}")
set(mime_wanted "image/jpeg;image/bmp;image/gif;image/png;image/webp;image/tiff;image/heic;image/heif;image/avif;image/jxl;")
if(NOT CMAKE_MATCH_1 STREQUAL mime_wanted)
  message(FATAL_ERROR "the entry's MIME types are '${CMAKE_MATCH_1}', not '${mime_wanted}'")
endif()
file(REMOVE_RECURSE ${prefix})
