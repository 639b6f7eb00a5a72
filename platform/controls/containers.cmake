# Picture box, frame, directory list, the drawn message box and tool tips.
target_sources(platform_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DirListBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolTips.cpp
)
