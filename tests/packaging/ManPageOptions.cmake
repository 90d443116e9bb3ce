# The man page and the game's --help name the same options: one added to the game without a
# line in the page, or one left in the page after it went, fails here.
#   cmake -DGAME=path/to/quorvel -DPAGE=path/to/quorvel.6 -P ManPageOptions.cmake
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
file(READ ${PAGE} page)

string(REGEX MATCHALL "\n  --[a-z-]+" help_options "${help}")
string(REGEX MATCHALL "\\\\-\\\\-[a-z\\\\-]+" page_options "${page}")
list(TRANSFORM help_options STRIP)
list(TRANSFORM page_options REPLACE "\\\\-" "-")
list(REMOVE_DUPLICATES page_options)
if(NOT help_options OR NOT page_options)
  message(FATAL_ERROR "no options found in the output of ${GAME} --help or in ${PAGE}")
endif()

set(missing ${help_options})
list(REMOVE_ITEM missing ${page_options})
set(stale ${page_options})
list(REMOVE_ITEM stale ${help_options})
if(missing OR stale)
  message(FATAL_ERROR "the man page lacks: ${missing}; it names what --help does not: ${stale}")
endif()
list(LENGTH help_options count)
message(STATUS "the man page describes all ${count} options")
