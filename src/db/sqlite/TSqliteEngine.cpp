#include "db/sqlite/TSqliteEngine.h"

#include "db/DatabaseFile.h"
#include "db/EDatabaseError.h"
#include "db/sqlite/RegularFileVfs.h"
#include "text/AnsiString.h"
#include "text/SecretConversion.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

struct TStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool StartsWithWord(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[pos + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return pos + word.size() == text.size() || !IsIdentifierChar(text[pos + word.size()]);
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 32)
        ++pos;
    return pos;
}

// "SELECT [ALL] x ..." becomes "SELECT [ALL] rowid, x ...". DISTINCT is left alone, since an
// extra column would change which rows it returns.
std::optional<std::string> WithRowIdColumn(std::string_view sql) {
    std::size_t pos = SkipBlanks(sql, 0);
    if (!StartsWithWord(sql, pos, "select"))
        return std::nullopt;
    std::size_t insertAt = pos + 6;
    std::size_t next = SkipBlanks(sql, insertAt);
    if (StartsWithWord(sql, next, "distinct"))
        return std::nullopt;
    if (StartsWithWord(sql, next, "all"))
        insertAt = next + 3;
    std::string rewritten(sql.substr(0, insertAt));
    return rewritten + " rowid," + std::string(sql.substr(insertAt));
}

std::string QuoteIdentifier(std::string_view name) { return QuotedText(name, '"'); }

std::string Text(const char* text) {
    return text ? text : "";
}

[[noreturn]] void Fail(sqlite3* db, const AnsiString& context) {
    throw EDatabaseError(context + GBK("：") + Utf8ToGbk(sqlite3_errmsg(db)));
}

int Prepare(sqlite3* db, std::string_view sql, TStatement& statement, const char** tail) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, tail);
    statement.reset(raw);
    return result;
}

// Steps a prepared select once and copies its column names and first row out. The columns are
// read after the step: a schema changed by another connection makes the step prepare the
// statement again, and only then do its columns match the table as it is now. With `hasRowId`,
// column 0 is the row id, and the row can be written back through the columns that come from
// its table.
TFetchedRow ReadFirstRow(sqlite3* db, sqlite3_stmt* statement, bool hasRowId,
                         const AnsiString& context) {
    int result = sqlite3_step(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        Fail(db, context);

    const int first = hasRowId ? 1 : 0;
    const int count = sqlite3_column_count(statement);
    TFetchedRow row;
    TRowLocation location;
    if (hasRowId) {
        location.Schema = Text(sqlite3_column_database_name(statement, 0));
        location.Table = Text(sqlite3_column_table_name(statement, 0));
    }
    for (int i = first; i < count; ++i) {
        TColumnInfo column{Utf8ToGbk(Text(sqlite3_column_name(statement, i))), {}};
        if (hasRowId && !location.Table.empty() &&
            Text(sqlite3_column_database_name(statement, i)) == location.Schema &&
            Text(sqlite3_column_table_name(statement, i)) == location.Table)
            column.BaseName = Text(sqlite3_column_origin_name(statement, i));
        row.Columns.push_back(std::move(column));
    }
    if (result == SQLITE_DONE)
        return row;

    row.Found = true;
    for (int i = first; i < count; ++i) {
        if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
            row.Values.emplace_back();
            continue;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
        row.Values.push_back(Utf8ToGbk(SecretText(std::string_view(text, bytes))));
    }
    // A result with no column of the table (an aggregate, a constant) is not a table row.
    bool hasTableColumn = std::any_of(row.Columns.begin(), row.Columns.end(),
                                      [](const TColumnInfo& c) { return !c.BaseName.empty(); });
    if (hasRowId && hasTableColumn && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        location.RowId = sqlite3_column_int64(statement, 0);
        row.Location = std::move(location);
    }
    return row;
}

// Binds each value to the "?" of its position. The engine copies the texts.
void BindTexts(sqlite3* db, sqlite3_stmt* statement, const std::vector<AnsiString>& values,
               const AnsiString& context) {
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size()))
        throw EDatabaseError(context + GBK("：语句有 ") +
                             std::to_string(sqlite3_bind_parameter_count(statement)) +
                             GBK(" 个参数，给出的值却有 ") + std::to_string(values.size()) + GBK(" 个"));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string utf8 = GbkToUtf8(values[i]);
        if (sqlite3_bind_text(statement, static_cast<int>(i + 1), utf8.data(),
                              static_cast<int>(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            Fail(db, context);
    }
}

}  // namespace

TSqliteEngine::TSqliteEngine(const AnsiString& fileName, bool readOnly, int busyTimeout) {
    std::string utf8Name = GbkToUtf8(fileName);
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int result = sqlite3_open_v2(utf8Name.c_str(), &m_db, flags, RegularFileVfsName());
    if (result != SQLITE_OK) {
        AnsiString reason = Utf8ToGbk(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDatabaseError(GBK("无法打开数据库 ") + QuotedFileName(fileName) + GBK("：") + reason);
    }
    try {
        SetBusyTimeout(busyTimeout);
        // Reading the schema proves that the file is a database.
        Execute("SELECT count(*) FROM sqlite_master", GBK("无法打开数据库 ") + QuotedFileName(fileName));
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

TSqliteEngine::~TSqliteEngine() {
    sqlite3_close_v2(m_db);
}

void TSqliteEngine::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(m_db, milliseconds);
}

void TSqliteEngine::Execute(const char* sql, const AnsiString& context) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(m_db, context);
}

TFetchedRow TSqliteEngine::FetchFirstRow(const AnsiString& sql,
                                         const std::vector<AnsiString>& parameters) {
    const AnsiString& context = GBK("无法执行查询");
    std::string utf8Sql = GbkToUtf8(sql);

    TStatement statement;
    const char* tail = nullptr;
    if (Prepare(m_db, utf8Sql, statement, &tail) != SQLITE_OK)
        Fail(m_db, context);
    if (!statement)
        throw EDatabaseError(context + GBK("：文本中没有语句"));
    TStatement next;
    if (Prepare(m_db, tail, next, nullptr) != SQLITE_OK || next)
        throw EDatabaseError(context + GBK("：文本中有不止一条语句"));
    if (sqlite3_column_count(statement.get()) == 0 || !sqlite3_stmt_readonly(statement.get()))
        throw EDatabaseError(context + GBK("：只能打开返回记录的查询语句"));

    // Prefer the form with the row id; the engine refuses it for a join that makes "rowid"
    // ambiguous, a compound select or a view, which are then read as they stand.
    bool hasRowId = false;
    if (auto withRowId = WithRowIdColumn(utf8Sql)) {
        TStatement editable;
        if (Prepare(m_db, *withRowId, editable, nullptr) == SQLITE_OK && editable) {
            statement = std::move(editable);
            hasRowId = true;
        }
    }
    BindTexts(m_db, statement.get(), parameters, context);
    return ReadFirstRow(m_db, statement.get(), hasRowId, context);
}

void TSqliteEngine::UpdateRow(const TRowLocation& row, const std::vector<TOriginalValue>& original,
                              const std::vector<TFieldChange>& changes, const TCommitGate& gate) {
    const AnsiString& context = GBK("无法更新记录");
    // Each "?" in order: the new values, the row id, then the values as read of the changed
    // columns, compared as the text they were read as (NULL with IS).
    std::vector<const std::optional<SecretText>*> compared;
    std::string sql = "UPDATE " + QuoteIdentifier(row.Schema) + "." + QuoteIdentifier(row.Table) +
                      " SET ";
    for (std::size_t i = 0; i < changes.size(); ++i)
        sql += (i == 0 ? "" : ", ") + QuoteIdentifier(changes[i].BaseName) + " = ?";
    sql += " WHERE rowid = ?";
    for (const TFieldChange& change : changes) {
        auto read = std::find_if(original.begin(), original.end(), [&](const TOriginalValue& value) {
            return value.BaseName == change.BaseName;
        });
        if (read == original.end())
            continue;
        sql += " AND CAST(" + QuoteIdentifier(change.BaseName) + " AS TEXT) IS ?";
        compared.push_back(&read->Value);
    }

    // The bound texts stay in place until the statement has run: a text's buffer does not move
    // with the text.
    std::vector<SecretText> values;
    auto bindText = [&](sqlite3_stmt* statement, int index, const SecretText& gbk) {
        const SecretText& value = values.emplace_back(GbkToUtf8(gbk));
        sqlite3_bind_text(statement, index, value.Data(), static_cast<int>(value.Size()),
                          SQLITE_STATIC);
    };
    Execute("BEGIN IMMEDIATE", context);
    try {
        TStatement statement;
        if (Prepare(m_db, sql, statement, nullptr) != SQLITE_OK)
            Fail(m_db, context);
        int index = 0;
        for (const TFieldChange& change : changes)
            bindText(statement.get(), ++index, change.Value);
        sqlite3_bind_int64(statement.get(), ++index, row.RowId);
        for (const std::optional<SecretText>* value : compared) {
            ++index;
            if (*value)
                bindText(statement.get(), index, **value);
        }
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            Fail(m_db, context);
        int changed = sqlite3_changes(m_db);
        if (changed != 1)
            throw EDatabaseError(context + (changed == 0 ? GBK("：记录读出之后已被他人修改或删除")
                                                         : GBK("：记录的行号不唯一")));
        statement.reset();
        if (!gate())
            throw EDatabaseError(context + GBK("：修改已放弃"));
        Execute("COMMIT", context);
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
