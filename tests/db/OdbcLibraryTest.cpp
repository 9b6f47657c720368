/*
 * Loads a driver manager library under a name no system has. It checks that the failure is an
 * EDatabaseError whose message starts with a fixed prefix and names that library.
 */
#include "db/EDatabaseError.h"
#include "db/odbc/OdbcLibrary.h"
#include "text/AnsiString.h"

#include <gtest/gtest.h>

TEST(OdbcLibrary, AMissingDriverManagerIsNamedInTheMessage) {
#ifdef _WIN32
    const char* missing = "pe-no-such-odbc.dll";
#else
    const char* missing = "libpe-no-such-odbc.so.2";
#endif
    try {
        TOdbcLibrary::Load(missing);
        ADD_FAILURE() << "loaded " << missing;
    } catch (const EDatabaseError& error) {
        const std::string message = GbkToUtf8(error.Message());
        // Passing position 0 to rfind makes this a starts-with test.
        EXPECT_EQ(message.rfind("没有安装 ODBC 驱动程序管理器（", 0), 0u) << message;
        EXPECT_NE(message.find(missing), std::string::npos) << message;
    }
}
