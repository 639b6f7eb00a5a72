target_sources(platform_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextBox.cpp ${CMAKE_CURRENT_LIST_DIR}/VScrollBar.cpp)
