# Writes a C++ source defining `std::span<const unsigned char> FUNCTION()` over the bytes of INPUT.
# Usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DHEADER=header.h -DFUNCTION=name -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new" "// Generated from ${name} by cmake/embed.cmake.
#include \"${HEADER}\"

namespace {
const unsigned char bytes[] = {
    ${bytes}
};
} // namespace

std::span<const unsigned char> ${FUNCTION}() {
    return bytes;
}
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
