find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
set(GRAPHICS_FONT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AcceleratorText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasText.cpp)
set(GRAPHICS_FONT_LIBS Freetype::Freetype Fontconfig::Fontconfig)
