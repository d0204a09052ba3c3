# Writes the page's one script (OUTPUT): the scripts SCRIPTS one after another, in the order
# given (each sets up what the ones after it use), inside a function of their own so that
# the names they share with no other script can be shortened, minified by ESBUILD. The
# joined sources are left in WORK.
#
#   cmake -DESBUILD=... -DWORK=... -DOUTPUT=... -DSCRIPTS=a;b;... -P page-bundle.cmake
set(joined "${WORK}/page-scripts.js")
file(WRITE "${joined}" "(() => {\n")
foreach(f IN LISTS SCRIPTS)
  file(READ "${f}" text)
  file(APPEND "${joined}" "${text}\n")
endforeach()
file(APPEND "${joined}" "})();\n")
# The scripts stay as they are written, plain scripts (not modules), in the ES2018 that the
# browsers the page is played in all read.
execute_process(COMMAND "${ESBUILD}" "${joined}" --minify --target=es2018
                        --log-level=warning "--outfile=${OUTPUT}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "esbuild could not make ${OUTPUT}")
endif()
