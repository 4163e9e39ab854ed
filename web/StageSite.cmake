# Lays out what the page serves: the desktop build's assets split into the two data packages'
# folders (STAGE/base, STAGE/twice), the fonts beside them, and the page's own files in SITE.
# file(COPY) skips a file whose copy has the same time stamp, so a second run copies what changed.
foreach(var ASSETS STAGE SITE SOURCE DATA_FILES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "StageSite.cmake needs -D${var}=...")
    endif()
endforeach()
if(NOT EXISTS "${ASSETS}/Preload")
    message(FATAL_ERROR "${ASSETS} holds no built assets: build the desktop build first (cmake --build --preset default)")
endif()

# What the game reads, as the Debian package installs it; not the build system's own files.
set(kinds "")
foreach(pattern IN LISTS DATA_FILES)
    list(APPEND kinds PATTERN "${pattern}")
endforeach()
file(GLOB entries LIST_DIRECTORIES true "${ASSETS}/*")
foreach(entry IN LISTS entries)
    get_filename_component(name "${entry}" NAME)
    if(name STREQUAL "@2x")
        file(COPY "${entry}/" DESTINATION "${STAGE}/twice" FILES_MATCHING ${kinds} PATTERN "icons" EXCLUDE)
    elseif(name STREQUAL "CMakeFiles" OR name STREQUAL "icons")
        continue()
    else()
        file(COPY "${entry}" DESTINATION "${STAGE}/base" FILES_MATCHING ${kinds})
    endif()
endforeach()
foreach(font IN LISTS FONTS)
    file(COPY "${font}" DESTINATION "${STAGE}/base/fonts")
endforeach()

file(COPY "${SOURCE}/web/index.html" DESTINATION "${SITE}")
file(COPY "${ASSETS}/icons/hicolor/256x256/apps/org.velmora.Bride.png" DESTINATION "${SITE}")

# The privacy notice as a page of its own (its text as it is written, set in a readable column).
file(READ "${SOURCE}/docs/privacy.md" notice)
string(REPLACE "&" "&amp;" notice "${notice}")
string(REPLACE "<" "&lt;" notice "${notice}")
string(REPLACE ">" "&gt;" notice "${notice}")
file(WRITE "${SITE}/privacy.html.new" "<!doctype html>
<html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>Velmora Bride — privacy notice</title>
<style>body{margin:0;background:#fbf3f6;color:#3b1f33;font:16px/1.5 sans-serif}
pre{white-space:pre-wrap;font:inherit;max-width:42em;margin:2em auto;padding:0 1em}</style></head>
<body><pre>${notice}</pre></body></html>
")
file(COPY_FILE "${SITE}/privacy.html.new" "${SITE}/privacy.html" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE}/privacy.html.new")
