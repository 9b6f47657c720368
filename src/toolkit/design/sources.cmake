# Stored form designs: parser, class registry, reader, embedded files. Included by the toolkit's
# CMakeLists.txt.
set(TOOLKIT_DESIGN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DesignFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesignNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesignParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesignReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EDesignError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StandardClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDesignBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDesignClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDesignClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDesignObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TDesignValue.cpp
)
