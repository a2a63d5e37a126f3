# The layers the build keeps. The core (wf_core) is the part that must match the intro's player bit
# for bit, so it stays plain C++: no file in its folders may include a Qt, OpenGL, EGL, SDL or
# libopenmpt header, nor a header of the layers above it (render, audio, video, the editor, the
# CLI, the intro's runtime). Inside the core, the workspace model sits below the pack formats and
# the pack formats below the file workflow. The renderer draws through OpenGL alone: no Qt, no SDL.
# Run as: cmake -DSOURCE_DIR=<src> -P core_include_rule.cmake
set(offenders "")

# check(<folders> <pattern>): every file of the folders whose include lines match the pattern.
function(check folders pattern)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp"
         "${SOURCE_DIR}/${folder}/*.inl")
    foreach(path IN LISTS files)
      file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*${pattern}")
      if(lines)
        list(APPEND offenders "${path}: ${lines}")
      endif()
    endforeach()
  endforeach()
  set(offenders "${offenders}" PARENT_SCOPE)
endfunction()

set(core base texgen geometry timeline samplegen model music pack workspace)
check("${core}" "[<\"](Q[A-Za-z]|qt|GL/|GLES|EGL/|KHR/|SDL|libopenmpt)")
check("${core}" "\"(render|audio|video|app|cli|intro)/")
check("base;texgen;geometry;timeline;samplegen;model;music" "\"(pack|workspace)/")
check("pack" "\"workspace/")
check("render" "[<\"](Q[A-Za-z]|qt|SDL)")

if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "files include across the layers:\n${text}")
endif()
