# Assembles the web page into PAGE: the files listed in SOURCES, the program's zentavo.js and
# zentavo.wasm and Qt's loader from the folder PROGRAM, and the service worker from WORKER,
# naming its cache by a hash of every other file's name and content, so that a new build, and
# only a new build, gets a new cache.
file(REMOVE_RECURSE "${PAGE}")
file(MAKE_DIRECTORY "${PAGE}")
set(files ${SOURCES} "${PROGRAM}/zentavo.js" "${PROGRAM}/zentavo.wasm" "${PROGRAM}/qtloader.js")
set(names "")
set(digests "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${PAGE}/${name}")
  file(SHA256 "${file}" digest)
  list(APPEND names "${name}")
  string(APPEND digests "${digest}  ${name}\n")
endforeach()
list(SORT names)
string(SHA256 PAGE_HASH "${digests}")
string(SUBSTRING "${PAGE_HASH}" 0 16 PAGE_HASH)
# The page is asked for as "./" as well as by its name.
set(PAGE_FILES "\"./\"")
foreach(name IN LISTS names)
  string(APPEND PAGE_FILES ", \"${name}\"")
endforeach()
configure_file("${WORKER}" "${PAGE}/sw.js" @ONLY)
