# Writes the site's service worker from sw.js: its file list, and a version
# that is the hash of every file it caches, so that any change to the site
# gives a new worker.  cmake -DSITE_DIR=... -DTEMPLATE=... -DFILES="a;b" -P
set(digests "")
set(names "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${file} digest)
  string(APPEND digests "${digest}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
