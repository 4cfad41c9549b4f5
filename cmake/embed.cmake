# Script behind embed_files(): wraps the text file INPUT in the C++ header OUTPUT.

cmake_path(GET INPUT FILENAME name)
string(MAKE_C_IDENTIFIER ${name} identifier)
file(READ ${INPUT} text)
file(SIZE ${INPUT} size)
file(WRITE ${OUTPUT} "#pragma once\n\n#include <string_view>\n\nnamespace cinder::embedded {\n"
     "inline constexpr std::string_view ${identifier}{R\"embedded(${text})embedded\", ${size}};\n}\n")
