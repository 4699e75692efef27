# Run at every build: writes BuildVersion.h with the project's version and, when built from a git
# checkout of this project, `git describe` of it. The file is rewritten only when the text
# changes, so an unchanged checkout rebuilds nothing.
# Needs SOURCE_DIR, PROJECT_VERSION and OUTPUT.
set(version "${PROJECT_VERSION}")
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --show-toplevel
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE top_result)
# A source tree unpacked inside some other repository is not a checkout of its own.
if(top_result EQUAL 0 AND EXISTS "${top}" AND EXISTS "${SOURCE_DIR}")
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE_DIR}" source)
  if(top STREQUAL source)
    execute_process(COMMAND git -C "${SOURCE_DIR}" describe --tags --always --dirty
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE described_result)
    if(described_result EQUAL 0 AND described MATCHES "^[A-Za-z0-9._+-]+$")
      set(version "${version} (git ${described})")
    endif()
  endif()
endif()
set(text "#pragma once\n#define TOLVANE_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
