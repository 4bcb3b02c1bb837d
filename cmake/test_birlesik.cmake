# Writes one translation unit of several test files (run at build time by kalemto_testleri):
#   cmake -DCIKTI=<unit.cpp> -DDOSYALAR=<a.cpp|b.cpp|...> -P test_birlesik.cmake
# Each file's includes come first, outside any namespace (quoted ones that lie beside the file
# made absolute); then each file, its includes now no-ops, inside a namespace of its own, so
# the helpers and test classes of two files never meet; that namespace lies in an anonymous one,
# as everything of a test file is the file's own. The unit is rewritten only when it
# changes.
string(REPLACE "|" ";" _dosyalar "${DOSYALAR}")
set(_ust "// Kalemto test unit, generated from: ${DOSYALAR}\n")
set(_govde "")
foreach(_d ${_dosyalar})
  get_filename_component(_klasor "${_d}" DIRECTORY)
  get_filename_component(_ad "${_d}" NAME_WE)
  file(STRINGS "${_d}" _satirlar REGEX "^[ \t]*#[ \t]*include")
  foreach(_s ${_satirlar})
    if(_s MATCHES "\\.moc[\">]")
      continue()
    endif()
    if(_s MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      if(EXISTS "${_klasor}/${CMAKE_MATCH_1}")
        set(_s "#include \"${_klasor}/${CMAKE_MATCH_1}\"")
      endif()
    endif()
    string(APPEND _ust "${_s}\n")
  endforeach()
  string(APPEND _govde "namespace {\nnamespace kalemto_birim_${_ad} {\n#include \"${_d}\"\n}  // namespace kalemto_birim_${_ad}\n}  // namespace\n")
endforeach()
file(WRITE "${CIKTI}.yeni" "${_ust}\n${_govde}")
file(COPY_FILE "${CIKTI}.yeni" "${CIKTI}" ONLY_IF_DIFFERENT)
file(REMOVE "${CIKTI}.yeni")
