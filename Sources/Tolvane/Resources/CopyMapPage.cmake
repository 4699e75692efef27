# Run by MapPage.cmake at build time: copies the page and its libraries into OUTPUT_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/MapPageFiles.cmake)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(file ${MAP_PAGE_OWN_FILES})
  file(COPY_FILE ${SOURCE_DIR}/${file} ${OUTPUT_DIR}/${file})
endforeach()
foreach(file ${MAP_PAGE_LIBRARIES})
  if(NOT EXISTS ${NODE_MODULES}/${file})
    message(FATAL_ERROR "${NODE_MODULES}/${file} is missing: run scripts/install-deps.sh (npm ci)")
  endif()
  map_page_library_name(${file} name)
  file(COPY_FILE ${NODE_MODULES}/${file} ${OUTPUT_DIR}/${name})
endforeach()
# Files of an earlier build that the page no longer loads.
file(REMOVE ${OUTPUT_DIR}/world-atlas-50m.js ${OUTPUT_DIR}/topojson-client.min.js
     ${OUTPUT_DIR}/topojson-client-LICENSE.txt)
