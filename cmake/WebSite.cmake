# Copies the page into the site folder beside the script and wasm the link wrote, and writes the
# service worker with its cache name and the list of what it caches.
# Run as a script: cmake -DPAGE=<folder> -DSITE=<folder> -DVERSION=<x.y.z> -P WebSite.cmake
set(page_files index.html manifest.webmanifest icon.svg sw.js.in)
set(cached index.html manifest.webmanifest icon.svg firecracker.js firecracker.wasm)

# The build is named after everything that goes into it, so a new build is a new cache.
set(hashes "")
foreach(file IN LISTS page_files)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
foreach(file firecracker.js firecracker.wasm)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 BUILD_ID "${hashes}")
string(SUBSTRING "${BUILD_ID}" 0 16 BUILD_ID)
# The page shows the download's progress against this, also where the server compresses the
# wasm and so hides its length.
file(SIZE ${SITE}/firecracker.wasm WASM_BYTES)

set(CACHED_FILES "")
foreach(file IN LISTS cached)
  string(APPEND CACHED_FILES "  \"./${file}\",\n")
endforeach()
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
configure_file(${PAGE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
configure_file(${PAGE}/icon.svg ${SITE}/icon.svg COPYONLY)
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
