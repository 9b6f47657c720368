set(GRAPHICS_CORE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BitmapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaledCanvasTest.cpp)
