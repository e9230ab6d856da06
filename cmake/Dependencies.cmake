# The libraries the framework's own libraries link, found once for the main build and the fuzz build.
find_package(PkgConfig REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/LinkArchive.cmake)
# Lua built as C++: a Lua error unwinds C++ frames with their destructors.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
qo_link_archive(PkgConfig::LUA lua5.4-c++ m ${CMAKE_DL_LIBS})
# Used header-only (src/core): the settings file is read once, and its shared library would be one
# more to load at every start.
pkg_check_modules(TOMLPP REQUIRED tomlplusplus)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
find_package(LibLZMA REQUIRED)
qo_link_archive(LibLZMA::LibLZMA lzma Threads::Threads)
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# FreeType and the libpng it draws with come from their archives; zlib and brotli's decoder are
# loaded for libcurl anyway.
find_package(Freetype REQUIRED)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
qo_link_archive(PkgConfig::LIBPNG png16 ZLIB::ZLIB m)
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)
qo_link_archive(Freetype::Freetype freetype PkgConfig::LIBPNG ZLIB::ZLIB PkgConfig::BROTLIDEC)
find_package(glm REQUIRED)
