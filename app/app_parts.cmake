# The parts of the main window built as their own library, so that tests link them without main().
add_library(app_parts STATIC ${CMAKE_CURRENT_LIST_DIR}/ucDateDescription.cpp)
target_link_libraries(app_parts PUBLIC calendar platform_controls)
