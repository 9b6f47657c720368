find_package(Freetype REQUIRED)
set(GRAPHICS_FONT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HalfWidthSpacing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AcceleratorText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasText.cpp)
if(WIN32)
  # Faces chosen and read through GDI; no fontconfig.
  list(APPEND GRAPHICS_FONT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/win32/GdiFont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/GdiFontConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/GdiFontStream.cpp)
  find_package(ZLIB REQUIRED)
  set(GRAPHICS_FONT_LIBS Freetype::Freetype ZLIB::ZLIB gdi32)
else()
  find_package(Fontconfig REQUIRED)
  list(APPEND GRAPHICS_FONT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FontConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontFileStream.cpp)
  set(GRAPHICS_FONT_LIBS Freetype::Freetype Fontconfig::Fontconfig)
endif()
