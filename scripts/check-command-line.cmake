# Runs the program's command-line answers with no display at all, as from a plain terminal or
# a script: --help and --version exit 0, an unknown option or a missing path exit 2 with one
# line on standard error, and none of them reaches for the window system.
# cmake -DKAVEL=build/kavel -P scripts/check-command-line.cmake

# run_kavel(ARGS...) sets status, out and err. No display, no Wayland and the X11 plugin asked
# for: any attempt to open a window fails the check.
function(run_kavel)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=XSCREENSAVER_WINDOW QT_QPA_PLATFORM=xcb ${EXTRA_ENV} ${KAVEL} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(FATAL_ERROR "${what}\nstatus: ${status}\nstdout: ${out}\nstderr: ${err}")
endfunction()

run_kavel(--help)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  fail("--help must exit 0 and say nothing on stderr")
endif()
if(NOT out MATCHES "Usage: [^\n]*kavel [^\n]*FOLDER \\| PICTURE" OR NOT out MATCHES "--version")
  fail("--help must print the usage and the options")
endif()

# Every key, the mouse and the edges, in a few lines.
foreach(word "Right, Down, Space, PageDown" "Left, Up, BackSpace, PageUp" "S: Starts"
    "Enter:" "F1:" "Home:" "C:" "I:" "Z:" "Escape, End, Q" "wheel" "Left edge" "--root"
    "--window-id <ID>" "--recursive" "--shuffle" "--screen <N>")
  string(FIND "${out}" "${word}" at)
  if(at EQUAL -1)
    fail("--help must name ${word}")
  endif()
endforeach()

run_kavel(--version)
if(NOT status EQUAL 0 OR NOT out MATCHES "^kavel [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  fail("--version must exit 0 and print the name and version")
endif()

# Refused: status 2, one line on stderr, nothing on stdout.
set(missing "${CMAKE_CURRENT_BINARY_DIR}/no such folder/05-valley.jpg")
foreach(args "--frobnicate" "-x" "${missing}")
  run_kavel("${args}")
  if(NOT status EQUAL 2 OR NOT err MATCHES "^kavel: [^\n]+\n$" OR NOT out STREQUAL "")
    fail("'${args}' must be refused with status 2 and one line on stderr")
  endif()
endforeach()

# The screen saver's options need X11: on a Wayland session they are refused, as are ids that
# are not numbers; without a display the show cannot start.
set(EXTRA_ENV WAYLAND_DISPLAY=wayland-0)
run_kavel(--root)
if(NOT status EQUAL 2 OR NOT err MATCHES "^kavel: [^\n]*X11[^\n]*\n$")
  fail("--root on Wayland must be refused with status 2")
endif()
set(EXTRA_ENV "")
run_kavel(--window-id 12ab)
if(NOT status EQUAL 2 OR NOT err MATCHES "^kavel: [^\n]+\n$")
  fail("a window id that is not a number must be refused with status 2")
endif()
run_kavel(-root)
if(NOT status EQUAL 1 OR NOT err MATCHES "^kavel: cannot open the X display")
  fail("-root without a display must say so and exit 1")
endif()
