# cmake -DRGBA=file -DTEMPLATE=file -DOUTPUT=file -P programm_symbol.cmake
# Writes the bytes of RGBA into TEMPLATE's array, sixteen to a line; the compiler checks their number.
file(READ ${RGBA} hex HEX)
string(LENGTH "${hex}" length)
set(PIXEL "")
set(at 0)
while(at LESS length)
  string(SUBSTRING "${hex}" ${at} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
  string(STRIP "${line}" line)
  string(APPEND PIXEL "    ${line}\n")
  math(EXPR at "${at} + 32")
endwhile()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
