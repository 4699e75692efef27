# The map page's files: its own, in this folder, and what it loads from node_modules. Shared by
# MapPage.cmake (configure time) and CopyMapPage.cmake (build time).
set(MAP_PAGE_OWN_FILES maplibre-halvex.html halvex-map.js halvex-map.css halvex-geo.js halvex-cluster.js)
set(MAP_PAGE_LIBRARIES
    maplibre-gl/dist/maplibre-gl.js
    maplibre-gl/dist/maplibre-gl.css
    maplibre-gl/LICENSE.txt
    world-atlas/LICENSE)
# What make-world-tiles.mjs reads to build the offline base map (world-tiles.js); none of it ships.
set(MAP_PAGE_WORLD_INPUTS
    world-atlas/countries-50m.json
    world-atlas/countries-110m.json
    topojson-client/package.json
    @maplibre/geojson-vt/package.json
    @maplibre/vt-pbf/package.json)

# A library file keeps its name beside the page; a licence file is named after its package.
function(map_page_library_name file out)
  get_filename_component(name ${file} NAME)
  if(name MATCHES "^LICENSE")
    string(REGEX REPLACE "/.*" "" package ${file})
    set(name "${package}-LICENSE.txt")
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()
