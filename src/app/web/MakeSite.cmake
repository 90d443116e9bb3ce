# Makes the web page in SITE around the module that the build left in MODULE: the page's files
# from SOURCE with their JavaScript minified by TERSER, the module's JavaScript minified too, the
# icons drawn from ICON (and the maskable one from SOURCE) with RSVG, the service worker, whose
# list of files to cache and cache name (a digest of all of them) are filled in here, and
# beside each file that compresses a brotli (.br) and a gzip (.gz) copy, for a server that
# sends them as they are.
#   cmake -DSOURCE=... -DMODULE=... -DSITE=... -DICON=... -DRSVG=... -DTERSER=... -DBROTLI=...
#         -DGZIP=... -P MakeSite.cmake
foreach(name SOURCE MODULE SITE ICON RSVG TERSER BROTLI GZIP)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "MakeSite.cmake needs -D${name}=...")
  endif()
endforeach()

# Runs a command that writes OUTPUT from INPUT unless OUTPUT is newer; FATAL_ERROR on failure.
function(make_from input output what)
  if(EXISTS ${output} AND NOT ${input} IS_NEWER_THAN ${output})
    return()
  endif()
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed ERROR_VARIABLE problem)
  if(failed)
    file(REMOVE ${output})
    message(FATAL_ERROR "could not ${what} ${output}: ${problem}")
  endif()
endfunction()

# Debian's terser finds its own modules only through NODE_PATH.
function(minify input output)
  make_from(${input} ${output} minify
            ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${input}
            --compress --mangle --output ${output})
endfunction()

file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/screenshots)
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
file(GLOB screenshots RELATIVE ${SOURCE} ${SOURCE}/screenshots/*.png)
foreach(file ${screenshots})
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
foreach(file quorvel.wasm quorvel.data)
  file(COPY_FILE ${MODULE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
minify(${SOURCE}/page.js ${SITE}/page.js)
minify(${MODULE}/quorvel.js ${SITE}/quorvel.js)

get_filename_component(icon ${ICON} NAME_WE)
configure_file(${ICON} ${SITE}/icons/${icon}.svg COPYONLY)
foreach(size 180 192 512)
  make_from(${ICON} ${SITE}/icons/${icon}-${size}.png draw
            ${RSVG} -w ${size} -h ${size} -o ${SITE}/icons/${icon}-${size}.png ${ICON})
endforeach()
# The launcher's mask may cut its outer fifth away: the maskable icon keeps the die inside.
make_from(${SOURCE}/${icon}-maskable.svg ${SITE}/icons/${icon}-maskable-512.png draw
          ${RSVG} -w 512 -h 512 -o ${SITE}/icons/${icon}-maskable-512.png
          ${SOURCE}/${icon}-maskable.svg)

# What the worker caches for playing offline (the screenshots are only for installing).
set(files index.html page.js manifest.webmanifest quorvel.js quorvel.wasm quorvel.data
          icons/${icon}.svg icons/${icon}-180.png icons/${icon}-192.png icons/${icon}-512.png
          icons/${icon}-maskable-512.png)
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
file(WRITE ${MODULE}/sw.js.new "${worker}")
# Written only when it changed, so an unchanged page keeps its worker and its cache.
file(COPY_FILE ${MODULE}/sw.js.new ${MODULE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${MODULE}/sw.js.new)
minify(${MODULE}/sw.js ${SITE}/sw.js)

# Pictures are compressed already; everything else goes out compressed.
foreach(file index.html page.js manifest.webmanifest quorvel.js quorvel.wasm quorvel.data sw.js
             icons/${icon}.svg)
  set(path ${SITE}/${file})
  make_from(${path} ${path}.br compress ${BROTLI} --best --force --keep ${path})
  make_from(${path} ${path}.gz compress ${GZIP} -9 --no-name --force --keep ${path})
endforeach()
