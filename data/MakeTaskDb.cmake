# Makes the task database from task.sql, but only when it does not exist yet:
# the file holds the user's notes and settings, so a rebuild never replaces it.
# Called as: cmake -DSQLITE3=... -DSOURCE=task.sql -DOUTPUT=.../ZeltoTask.dll -P MakeTaskDb.cmake
if(EXISTS "${OUTPUT}")
  return()
endif()
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
execute_process(COMMAND "${SQLITE3}" -bail "${partial}" ".read ${SOURCE}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "could not make ${OUTPUT} from ${SOURCE}")
endif()
# Renamed into place whole, so an interrupted build leaves no half-made file.
file(RENAME "${partial}" "${OUTPUT}")
