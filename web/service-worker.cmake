# Writes the site's service worker: the template (TEMPLATE) with its version, a hash of the
# files it keeps, and the list of those files (FILES, paths within SITE) filled in, as OUTPUT.
#
#   cmake -DSITE=... -DTEMPLATE=... -DOUTPUT=... -DFILES=a;b;... -P service-worker.cmake
set(sums "")
set(quoted "")
foreach(f IN LISTS FILES)
  file(SHA256 "${SITE}/${f}" sum)
  string(APPEND sums "${f} ${sum}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 VERSION "${sums}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
list(JOIN quoted ", " FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
