/*
 * Implements the database engine over an ODBC connection: it opens a data source, reads the first
 * row of a query along with the names and table of its columns, and writes changes back to that
 * row. The constructor connects without prompting and records whether transactions are possible,
 * the read-only mode, the identifier quote and the query time-out. FetchFirstRow runs its text
 * inside a transaction when the driver has them, and otherwise accepts only a plain single-table
 * select. UpdateRow reads the table's catalog information, builds the UPDATE with
 * RowUpdateStatement, runs it in a transaction, requires exactly one changed row, and commits only
 * when the gate agrees.
 */
#include "db/odbc/TOdbcEngine.h"

#include "db/EDatabaseError.h"
#include "db/odbc/OdbcData.h"
#include "db/odbc/OdbcLibrary.h"
#include "db/odbc/OdbcTableInfo.h"
#include "db/odbc/RowUpdateStatement.h"
#include "db/odbc/SingleTableSelect.h"
#include "db/odbc/TOdbcTransaction.h"
#include "text/SecretConversion.h"

#include <algorithm>
#include <optional>

namespace {

const AnsiString& OpenContext = GBK("无法打开 ODBC 数据源");

SQLRETURN SetConnectionAttribute(const TOdbcHandle& connection, SQLINTEGER attribute,
                                 SQLULEN value) {
    // ODBC takes an integer attribute value in the pointer argument itself. The result is
    // returned, and the time-out and read-only callers below ignore it.
    return Odbc().SQLSetConnectAttrW(connection.Get(), attribute, reinterpret_cast<SQLPOINTER>(value),
                                     SQL_IS_UINTEGER);
}

// Asks the environment for ODBC 3 behaviour, which a connection needs before it is allocated.
SQLHANDLE Odbc3(const TOdbcHandle& environment) {
    environment.Check(Odbc().SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                           reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                      OpenContext);
    return environment.Get();
}

// The table that every column with a base table comes from; an empty location when there is
// none, or more than one.
TRowLocation CommonTable(const std::vector<TRowLocation>& tables) {
    // Columns without a base table, such as expressions, are ignored. For example, {t, "", t}
    // gives t, and {t, u} gives an empty location; catalog and schema must match as well.
    TRowLocation common;
    for (const TRowLocation& table : tables) {
        if (table.Table.empty())
            continue;
        if (common.Table.empty())
            common = table;
        else if (table.Catalog != common.Catalog || table.Schema != common.Schema ||
                 table.Table != common.Table)
            return {};
    }
    return common;
}

}  // namespace

TOdbcEngine::TOdbcEngine(const AnsiString& connectionString, bool readOnly, int busyTimeout)
    : m_environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE, OpenContext),
      m_connection(SQL_HANDLE_DBC, Odbc3(m_environment), OpenContext),
      m_readOnly(readOnly) {
    SetConnectionAttribute(m_connection, SQL_ATTR_LOGIN_TIMEOUT, LoginTimeoutSeconds);
    SetConnectionAttribute(m_connection, SQL_ATTR_CONNECTION_TIMEOUT, LoginTimeoutSeconds);
    const SecretUtf16 text = GbkToUtf16(SecretText(connectionString));   // it may hold a password
    // The length is passed explicitly instead of SQL_NTS. A failure throws here, before the
    // connection is marked as connected.
    m_connection.Check(Odbc().SQLDriverConnectW(m_connection.Get(), nullptr, OdbcText(text),
                                                static_cast<SQLSMALLINT>(text.Size()), nullptr, 0,
                                                nullptr, SQL_DRIVER_NOPROMPT),
                       OpenContext);
    m_connection.SetConnected();
    m_transactions = TOdbcTransaction::Possible(m_connection);
    // Read-only mode is set after connecting and its result is ignored. UpdateRow refuses writes
    // through m_readOnly on its own.
    if (readOnly)
        SetConnectionAttribute(m_connection, SQL_ATTR_ACCESS_MODE, SQL_MODE_READ_ONLY);
    // A driver without identifier quoting reports a space, which Trim turns into an empty quote,
    // so names are written bare.
    m_identifierQuote = Trim(OdbcInfo(m_connection, SQL_IDENTIFIER_QUOTE_CHAR));
    SetBusyTimeout(busyTimeout);
}

void TOdbcEngine::SetBusyTimeout(int milliseconds) {
    // Milliseconds are rounded up to whole seconds with a minimum of 1: 1500 gives 2, and 0 or a
    // negative value gives 1. The minimum of 1 matters because a query time-out of 0 would mean no
    // limit.
    m_queryTimeoutSeconds = static_cast<SQLULEN>(std::max(1, (milliseconds + 999) / 1000));
}

void TOdbcEngine::SetQueryTimeout(const TOdbcHandle& statement) const {
    // A driver without query time-outs says so and runs the statement all the same.
    Odbc().SQLSetStmtAttrW(statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(m_queryTimeoutSeconds), SQL_IS_UINTEGER);
}

bool TOdbcEngine::IsConnectionDead() const {
    SQLUINTEGER dead = SQL_CD_FALSE;
    // Reports a dead connection only when the driver answers and says so; a failed query of the
    // attribute counts as alive.
    return SQL_SUCCEEDED(Odbc().SQLGetConnectAttrW(m_connection.Get(), SQL_ATTR_CONNECTION_DEAD, &dead,
                                                   SQL_IS_UINTEGER, nullptr)) &&
           dead == SQL_CD_TRUE;
}

TFetchedRow TOdbcEngine::FetchFirstRow(const AnsiString& sql,
                                       const std::vector<AnsiString>& parameters) {
    const AnsiString& context = GBK("无法执行查询");
    // Without a transaction nothing that the text writes could be undone: then only a plain
    // select of one table runs.
    const std::string singleTable = SingleTableOf(sql);
    std::optional<TOdbcTransaction> transaction;
    // This transaction is never committed in this method.
    if (m_transactions)
        transaction.emplace(m_connection, context);
    else if (singleTable.empty())
        throw EDatabaseError(context + GBK("：ODBC 驱动程序不支持事务，只能执行“Select * from 表”形式的单表查询"));
    TOdbcHandle statement(SQL_HANDLE_STMT, m_connection.Get(), context);
    SetQueryTimeout(statement);
    std::u16string text = GbkToUtf16(sql);
    statement.Check(Odbc().SQLPrepareW(statement.Get(), OdbcText(text), static_cast<SQLINTEGER>(text.size())),
                    context);
    // The bound texts stay in place until the statement has run.
    std::vector<std::u16string> values;
    values.reserve(parameters.size());
    std::vector<SQLLEN> lengths(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        std::u16string& value = values.emplace_back(GbkToUtf16(parameters[i]));
        lengths[i] = static_cast<SQLLEN>(value.size() * sizeof(char16_t));
        statement.Check(Odbc().SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(i + 1),
                                                SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                                std::max<SQLULEN>(value.size(), 1), 0, OdbcText(value),
                                                lengths[i], &lengths[i]),
                        context);
    }
    statement.Check(Odbc().SQLExecute(statement.Get()), context);
    SQLSMALLINT count = 0;
    statement.Check(Odbc().SQLNumResultCols(statement.Get(), &count), context);
    // At this point the text has already run; when transactions are possible, what it wrote lies
    // in the transaction that is not committed.
    if (count <= 0)
        throw EDatabaseError(context + GBK("：只能打开返回记录的查询语句"));

    TFetchedRow row;
    std::vector<TRowLocation> tables;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        row.Columns.push_back({OdbcColumnAttribute(statement, i, SQL_DESC_NAME),
                               OdbcColumnAttribute(statement, i, SQL_DESC_BASE_COLUMN_NAME)});
        tables.push_back({OdbcColumnAttribute(statement, i, SQL_DESC_CATALOG_NAME),
                          OdbcColumnAttribute(statement, i, SQL_DESC_SCHEMA_NAME),
                          OdbcColumnAttribute(statement, i, SQL_DESC_BASE_TABLE_NAME), 0});
    }
    TRowLocation table = CommonTable(tables);
    const bool describesNoTable = std::all_of(
        tables.begin(), tables.end(), [](const TRowLocation& column) { return column.Table.empty(); });
    // For "SELECT * FROM Orders" on a driver that names no base tables, the location becomes
    // Orders and each column's base name becomes its result name. Otherwise, base names are
    // cleared for every column when there is no common table, and for each column that has no base
    // table of its own.
    if (!singleTable.empty() && (describesNoTable || table.Table == singleTable)) {
        // The text reads every column of one table, each under its own name: what a driver
        // does not describe (a desktop driver does not have to) is taken from the text.
        if (table.Table.empty())
            table.Table = singleTable;
        for (TColumnInfo& column : row.Columns) {
            if (column.BaseName.empty())
                column.BaseName = column.Name;
        }
    } else {
        for (std::size_t i = 0; i < row.Columns.size(); ++i) {
            if (table.Table.empty() || tables[i].Table.empty())
                row.Columns[i].BaseName.clear();
        }
    }

    SQLRETURN fetched = Odbc().SQLFetch(statement.Get());
    statement.Check(fetched, context);
    // When there is no row, Found stays false, Values stays empty and Location is not set.
    if (fetched == SQL_NO_DATA)
        return row;
    row.Found = true;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i)
        row.Values.push_back(ReadOdbcText(statement, i, context));
    // The location can have an empty table when the columns came from no single common table.
    row.Location = std::move(table);
    return row;
}

AnsiString TOdbcEngine::QuotedTable(const TRowLocation& row) const {
    AnsiString table = QuoteIdentifier(row.Table, m_identifierQuote);
    // The table is qualified by its schema when one is known; the catalog is never written.
    return row.Schema.empty() ? table : QuoteIdentifier(row.Schema, m_identifierQuote) + "." + table;
}

void TOdbcEngine::UpdateRow(const TRowLocation& row, const std::vector<TOriginalValue>& original,
                            const std::vector<TFieldChange>& changes, const TCommitGate& gate) {
    const AnsiString& context = GBK("无法更新记录");
    if (m_readOnly)
        throw EDatabaseError(context + GBK("：数据库连接是只读的（Mode=Read）"));
    if (!m_transactions)
        throw EDatabaseError(context + GBK("：ODBC 驱动程序不支持事务，无法保证记录完整写入，未作任何修改"));
    // The catalog is read before the transaction below begins, so these queries run outside it.
    TOdbcTableInfo table = ReadOdbcTableInfo(m_connection, row, context);
    TRowUpdateStatement update = RowUpdateStatement(
        QuotedTable(row), m_identifierQuote, table.KeyColumns,
        [&table](const std::string& column) { return table.ComparesExactly(column); }, original,
        changes);

    // The bound texts stay in place until the statement has run: a text's buffer does not move
    // with the text.
    std::vector<SecretUtf16> values;
    std::vector<SQLLEN> lengths(update.Parameters.size());
    TOdbcTransaction transaction(m_connection, context);
    TOdbcHandle statement(SQL_HANDLE_STMT, m_connection.Get(), context);
    SetQueryTimeout(statement);
    std::u16string sql = GbkToUtf16(update.Sql);
    statement.Check(Odbc().SQLPrepareW(statement.Get(), OdbcText(sql), static_cast<SQLINTEGER>(sql.size())),
                    context);
    for (std::size_t i = 0; i < update.Parameters.size(); ++i) {
        const SecretUtf16& value = values.emplace_back(GbkToUtf16(*update.Parameters[i].Value));
        TOdbcColumnType type = table.TypeOf(update.Parameters[i].Column);
        lengths[i] = static_cast<SQLLEN>(value.Size() * sizeof(char16_t));
        statement.Check(
            Odbc().SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                    SQL_C_WCHAR, type.SqlType,
                                    std::max<SQLULEN>({type.Size, value.Size(), 1}), type.DecimalDigits,
                                    OdbcText(value), lengths[i], &lengths[i]),
            context);
    }
    statement.Check(Odbc().SQLExecute(statement.Get()), context);
    SQLLEN changed = 0;
    statement.Check(Odbc().SQLRowCount(statement.Get(), &changed), context);
    // Because the WHERE clause matches the values as they were read, 0 rows means the row was
    // changed or deleted, and more than 1 means the originals match several rows. Both cases throw
    // before Commit.
    if (changed == 0)
        throw EDatabaseError(context + GBK("：记录读出之后已被他人修改或删除"));
    if (changed != 1)
        throw EDatabaseError(context + GBK("：记录的原值与多条记录相符"));
    // The gate is asked only after exactly one row has changed. Refusing throws, so the change is
    // not committed.
    if (!gate())
        throw EDatabaseError(context + GBK("：修改已放弃"));
    transaction.Commit(context);
}
