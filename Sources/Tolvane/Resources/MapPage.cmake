# The map page and everything it loads, gathered in ${CMAKE_BINARY_DIR}/maplibre/ beside the
# executable and installed into <prefix>/share/tolvane/. The libraries come from node_modules
# (pinned by package-lock.json); the offline base map is tiled here, once, by node
# (make-world-tiles.mjs), into a script the page loads from file:// without fetch.
include(${CMAKE_CURRENT_LIST_DIR}/MapPageFiles.cmake)
set(MAP_PAGE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MAP_PAGE_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules)
set(MAP_PAGE_DIR ${CMAKE_BINARY_DIR}/maplibre)
find_program(NODE_EXECUTABLE node REQUIRED)

set(map_page_inputs ${MAP_PAGE_SOURCE_DIR}/CopyMapPage.cmake ${MAP_PAGE_SOURCE_DIR}/MapPageFiles.cmake)
set(map_page_outputs)
foreach(file ${MAP_PAGE_OWN_FILES})
  list(APPEND map_page_inputs ${MAP_PAGE_SOURCE_DIR}/${file})
  list(APPEND map_page_outputs ${MAP_PAGE_DIR}/${file})
endforeach()
foreach(file ${MAP_PAGE_LIBRARIES})
  map_page_library_name(${file} name)
  list(APPEND map_page_inputs ${MAP_PAGE_NODE_MODULES}/${file})
  list(APPEND map_page_outputs ${MAP_PAGE_DIR}/${name})
endforeach()
set(world_inputs ${MAP_PAGE_SOURCE_DIR}/make-world-tiles.mjs ${MAP_PAGE_SOURCE_DIR}/halvex-geo.js)
foreach(file ${MAP_PAGE_WORLD_INPUTS})
  list(APPEND world_inputs ${MAP_PAGE_NODE_MODULES}/${file})
endforeach()

add_custom_command(
  OUTPUT ${map_page_outputs}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${MAP_PAGE_SOURCE_DIR} -DNODE_MODULES=${MAP_PAGE_NODE_MODULES}
          -DOUTPUT_DIR=${MAP_PAGE_DIR} -P ${MAP_PAGE_SOURCE_DIR}/CopyMapPage.cmake
  DEPENDS ${map_page_inputs}
  COMMENT "Gathering the map page in ${MAP_PAGE_DIR}"
  VERBATIM)
add_custom_command(
  OUTPUT ${MAP_PAGE_DIR}/world-tiles.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAP_PAGE_DIR}
  COMMAND ${NODE_EXECUTABLE} ${MAP_PAGE_SOURCE_DIR}/make-world-tiles.mjs ${MAP_PAGE_DIR}/world-tiles.js
  DEPENDS ${world_inputs}
  COMMENT "Tiling the offline base map into ${MAP_PAGE_DIR}/world-tiles.js"
  VERBATIM)
add_custom_target(tolvane_map_page ALL DEPENDS ${map_page_outputs} ${MAP_PAGE_DIR}/world-tiles.js)
add_dependencies(tolvane tolvane_map_page)

install(DIRECTORY ${MAP_PAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane)

# The canvas also looks for the page in the data folder this build installs into.
target_compile_definitions(TolvaneCore PRIVATE TOLVANE_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
