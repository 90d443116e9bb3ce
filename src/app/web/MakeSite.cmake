# Makes the web page around the module that the build left in SITE: the page's files from
# SOURCE, the icons drawn from ICON with RSVG, and the service worker, whose list of files to
# cache and cache name (a digest of all of them) are filled in here.
#   cmake -DSOURCE=... -DSITE=... -DICON=... -DRSVG=... -P MakeSite.cmake
foreach(name SOURCE SITE ICON RSVG)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "MakeSite.cmake needs -D${name}=...")
  endif()
endforeach()

foreach(file index.html page.js manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()

get_filename_component(icon ${ICON} NAME_WE)
file(MAKE_DIRECTORY ${SITE}/icons)
configure_file(${ICON} ${SITE}/icons/${icon}.svg COPYONLY)
foreach(size 180 192 512)
  set(png ${SITE}/icons/${icon}-${size}.png)
  if(NOT EXISTS ${png} OR ${ICON} IS_NEWER_THAN ${png})
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${png} ${ICON}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "rsvg-convert could not draw ${png}")
    endif()
  endif()
endforeach()

set(files index.html page.js manifest.webmanifest quorvel.js quorvel.wasm quorvel.data
          icons/${icon}.svg icons/${icon}-180.png icons/${icon}-192.png icons/${icon}-512.png)
set(digests "")
set(list "\"./\"")
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the web page lacks ${file}")
  endif()
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE}/sw.js.in worker)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
string(REPLACE "@FILES@" "[${list}]" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
# Written only when it changed, so an unchanged page keeps its worker and its cache.
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
