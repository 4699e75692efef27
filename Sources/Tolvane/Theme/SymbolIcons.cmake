# Bundles the icons named in symbol-icons.tsv from the npm package lucide-static as the Qt
# resource file symbols.qrc, each under its platform symbol name (":/symbols/<symbol>.svg").
set(SYMBOL_TABLE ${CMAKE_CURRENT_LIST_DIR}/symbol-icons.tsv)
set(LUCIDE_ICONS ${PROJECT_SOURCE_DIR}/node_modules/lucide-static/icons)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SYMBOL_TABLE})
file(STRINGS ${SYMBOL_TABLE} symbol_lines REGEX "^[^#]")
set(symbol_qrc "<RCC>\n  <qresource prefix=\"/symbols\">\n")
foreach(line ${symbol_lines})
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 symbol)
  list(GET fields 1 icon)
  if(NOT EXISTS ${LUCIDE_ICONS}/${icon}.svg)
    message(FATAL_ERROR "Icon ${icon}.svg for symbol ${symbol} is missing: run npm ci (scripts/install-deps.sh)")
  endif()
  string(APPEND symbol_qrc "    <file alias=\"${symbol}.svg\">${LUCIDE_ICONS}/${icon}.svg</file>\n")
endforeach()
string(APPEND symbol_qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/symbols.qrc CONTENT "${symbol_qrc}")
# Its own object library, whose objects every program linking TolvaneCore takes in directly: a
# resource inside the static library would be dropped by the linker wherever nothing names it.
add_library(TolvaneSymbols OBJECT ${CMAKE_CURRENT_BINARY_DIR}/symbols.qrc)
set_target_properties(TolvaneSymbols PROPERTIES AUTORCC ON)
target_link_libraries(TolvaneSymbols PRIVATE Qt6::Core)
target_sources(TolvaneCore INTERFACE $<TARGET_OBJECTS:TolvaneSymbols>)
