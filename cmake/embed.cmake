# Turns a binary file into a C++ array: -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR size "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
    "#include <cstddef>\nnamespace kanokpad {\nextern const unsigned char ${SYMBOL}[] = {${bytes}};\n"
    "extern const std::size_t ${SYMBOL}_size = ${size};\n}\n")
