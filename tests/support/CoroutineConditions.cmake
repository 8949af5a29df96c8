# Fails when a coroutine awaits a temporary inside the condition of an if or a
# switch, as in `if (!co_await OpenPageView(name))`. GCC 12 lays such a frame
# out wrongly: the temporary task is never destroyed and the frame's own
# resumption point is overwritten, so the coroutine jumps into garbage the
# next time it is resumed. Name the awaited task first
# (`auto opening = OpenPageView(name); if (!co_await opening)`), or await
# into a local before the condition.
#
#   cmake -DROOT=<source folder> -P CoroutineConditions.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(folders api app camera composition controls core editor effects effects-core export foundation home import lumetra
            navigation platform resources retouch settingsarea shell shop social texts
            bench tests)
set(patterns)
foreach(folder IN LISTS folders)
  list(APPEND patterns "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
endforeach()
file(GLOB_RECURSE sources ${patterns})

# A condition with up to three levels of parentheses inside it.
set(inner "\\(([^()]|\\(([^()]|\\([^()]*\\))*\\))*\\)")
set(condition "(if|switch)[ \t\r\n]*${inner}")
# co_await followed by a call, a member access or a qualified name: the
# operand is a temporary. A plain name (a task the coroutine holds) is fine.
set(temporary "co_await[ \t\r\n]+[A-Za-z_][A-Za-z_0-9:]*[ \t\r\n]*(\\(|\\.|->)")

set(found "")
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  if(NOT text MATCHES "co_await")
    continue()
  endif()
  string(REGEX MATCHALL "${condition}" conditions "${text}")
  foreach(match IN LISTS conditions)
    if(match MATCHES "${temporary}")
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(REGEX REPLACE "[ \t\r\n]+" " " match "${match}")
      string(APPEND found "  ${shown}: ${match}\n")
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "a temporary awaited inside an if or switch condition (GCC 12 corrupts the coroutine's frame; "
                      "name the task first):\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files: no temporary awaited inside a condition")
