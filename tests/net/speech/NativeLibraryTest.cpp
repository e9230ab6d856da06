/*
 * Checks that a library name becomes a file name, opens from a folder and resolves an entry point,
 * and that both kinds of failure throw an error naming what was sought.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/native/NativeLibrary.h"

namespace {

using engine::NativeLibrary;
using engine::NativeLibraryException;

TEST(NativeLibraryTest, ANameOpensItsSharedLibraryAndMissingPiecesThrowTheLoadersText) {
    EXPECT_EQ(NativeLibrary::FileName("msc_x64"), "libmsc_x64.so");
    const NativeLibrary library("msc_x64", QO_MSC_FOLDER);
    using Logout = int (*)();
    // Only the address is checked; the entry point is never called, so its signature is not
    // exercised here.
    EXPECT_NE(library.Function<Logout>("MSPLogout"), nullptr);
    try {
        library.Symbol("MSPNoSuchEntry");
        FAIL() << "a missing entry point resolved";
    } catch (const NativeLibraryException& error) {
        EXPECT_NE(std::string(error.what()).find("MSPNoSuchEntry"), std::string::npos) << error.what();
    }
    try {
        NativeLibrary missing("qo_no_such_library", "/nonexistent");
        FAIL() << "a missing library opened";
    } catch (const NativeLibraryException& error) {
        EXPECT_NE(std::string(error.what()).find("libqo_no_such_library.so"), std::string::npos) << error.what();
    }
}

}  // namespace
