# The core (wf_core) is the part that must match the intro's player bit for bit, so it stays plain
# C++: no file in its folders may include a Qt, OpenGL, EGL, SDL or libopenmpt header.
# Run as: cmake -DSOURCE_DIR=<src> -P core_include_rule.cmake
set(core_folders base workspace texgen geometry timeline samplegen pack)
set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt|GL/|GLES|EGL/|KHR/|SDL|libopenmpt)")
set(offenders "")
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp"
       "${SOURCE_DIR}/${folder}/*.inl")
  foreach(path IN LISTS files)
    file(STRINGS "${path}" lines REGEX "${forbidden}")
    if(lines)
      list(APPEND offenders "${path}: ${lines}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "core files include platform headers:\n${text}")
endif()
