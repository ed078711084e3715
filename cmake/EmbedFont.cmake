# Writes a C++ source holding the bytes of FS_FONT_FILE as engine::embeddedFontData().
# Run as a script: cmake -DINPUT=<ttf> -DOUTPUT=<cpp> -P EmbedFont.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} at build time; do not edit.\n"
"#include <cstddef>\n#include <cstdint>\n#include <span>\n\n"
"namespace engine {\nnamespace {\nconst std::uint8_t kFontBytes[${byte_count}] = {\n${bytes}\n};\n}  // namespace\n\n"
"std::span<const std::uint8_t> embeddedFontData() { return {kFontBytes, sizeof kFontBytes}; }\n\n"
"}  // namespace engine\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
