# Compiles the files of a folder into a C++ source as a lookup function:
#   std::string <function>(const std::string& relativePath)
# giving each file's exact bytes by its path relative to the folder, with "/" separators ("" for
# a path that is not there). The source is made anew when a file changes.
function(tamberlode_embed_files output function folder)
  file(GLOB_RECURSE files RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*)
  list(SORT files)
  set(entries "")
  foreach(relative IN LISTS files)
    file(READ ${folder}/${relative} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(APPEND entries "      {\"${relative}\", std::string(\"${escaped}\", ")
    file(SIZE ${folder}/${relative} size)
    string(APPEND entries "${size})},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by cmake/embed_files.cmake; not edited.
#include <map>
#include <string>

std::string ${function}(const std::string& relativePath) {
  static const std::map<std::string, std::string> files = {
${entries}  };
  auto it = files.find(relativePath);
  return it == files.end() ? std::string() : it->second;
}
" @ONLY)
endfunction()
