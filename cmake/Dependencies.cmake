# The libraries the framework's own libraries link, found once for the main build and the fuzz build.
find_package(PkgConfig REQUIRED)
# Lua built as C++: a Lua error unwinds C++ frames with their destructors.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
# Used header-only (src/core): the settings file is read once, and its shared library would be one
# more to load at every start.
pkg_check_modules(TOMLPP REQUIRED tomlplusplus)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(Freetype REQUIRED)
find_package(glm REQUIRED)
