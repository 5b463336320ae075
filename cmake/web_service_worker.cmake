# Writes the site's service worker from web/service_worker.js: the build's hash (over every file the site
# serves, so any change to the site makes a new worker and a new cache) and the list of files it caches.
# Usage: cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js> -DOUTPUT=<service-worker.js> -DFILES=a;b;...
#        -P web_service_worker.cmake
set(hashes "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 build)
list(JOIN quoted ", " files)
file(READ "${TEMPLATE}" text)
string(REPLACE "@RINGFIRE_BUILD@" "${build}" text "${text}")
string(REPLACE "@RINGFIRE_FILES@" "${files}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
