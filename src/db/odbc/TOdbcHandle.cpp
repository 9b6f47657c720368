#include "db/odbc/TOdbcHandle.h"

#include "db/EDatabaseError.h"
#include "db/odbc/OdbcLibrary.h"

#include <algorithm>

TOdbcHandle::TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent, const AnsiString& context)
    : m_type(type) {
    // The first handle is the environment, which loads the driver manager.
    if (parent == SQL_NULL_HANDLE) {
        try {
            Odbc();
        } catch (const EDatabaseError& error) {
            throw EDatabaseError(context + GBK("：") + error.Message());
        }
    }
    SQLRETURN result = Odbc().SQLAllocHandle(type, parent, &m_handle);
    if (!SQL_SUCCEEDED(result)) {
        m_handle = SQL_NULL_HANDLE;
        if (parent == SQL_NULL_HANDLE)
            throw EDatabaseError(context + GBK("：ODBC 驱动程序管理器不可用"));
        throw EDatabaseError(context + GBK("：无法分配 ODBC 句柄"));
    }
}

TOdbcHandle::~TOdbcHandle() {
    if (m_connected)
        Odbc().SQLDisconnect(m_handle);
    Odbc().SQLFreeHandle(m_type, m_handle);
}

void TOdbcHandle::Check(SQLRETURN result, const AnsiString& context) const {
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA)
        Fail(context);
}

// "context: [SQLSTATE] text" for every diagnostic record, joined by "; ". A state of class 08
// (communication link failure) means the connection is lost, and so do the states a server
// gives when it ended the session itself (57P01, 57P02: shut down or terminated by an operator).
void TOdbcHandle::Fail(const AnsiString& context) const {
    AnsiString message = context;
    bool connectionLost = false;
    for (SQLSMALLINT record = 1;; ++record) {
        std::u16string state(6, u'\0');
        std::u16string text(1024, u'\0');
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        SQLRETURN result = Odbc().SQLGetDiagRecW(m_type, m_handle, record, OdbcText(state), &nativeError,
                                                 OdbcText(text), static_cast<SQLSMALLINT>(text.size()),
                                                 &length);
        if (!SQL_SUCCEEDED(result))
            break;
        state.resize(5);
        connectionLost = connectionLost || state.starts_with(u"08") || state == u"57P01" ||
                         state == u"57P02";
        text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), text.size() - 1));
        message += (record == 1 ? GBK("：[") : GBK("；[")) + Utf16ToGbk(state) + "] " + Utf16ToGbk(text);
    }
    throw EDatabaseError(message, connectionLost);
}
