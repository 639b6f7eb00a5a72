# The drop-down list control and its popup list window.
target_sources(platform_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ComboBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComboList.cpp
)
