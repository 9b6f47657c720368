/*
 * A query moves between Inactive, Browsing and Editing. Open fetches the first row through the
 * connection's engine into TField handles and records where the row lives and the connection's
 * generation. Edit puts the fields into edit mode. Post collects the modified fields and the saved
 * values of the table's columns, hands them to the engine's UpdateRow, and then accepts the
 * fields. Cancel reverts them instead.
 */
#include "db/TQuery.h"

#include "db/EDatabaseError.h"
#include "db/TConnection.h"

TQuery::TQuery(TConnection& connection) : m_connection(connection) {}

void TQuery::SetSQL(const AnsiString& sql) {
    Close();
    m_sql = sql;
    m_parameters.clear();
}

void TQuery::Open() {
    // Closing first means a fetch that throws leaves the query Inactive with no fields.
    Close();
    if (Trim(m_sql).empty())
        throw EDatabaseError(GBK("无法打开查询：没有 SQL 语句"));
    TFetchedRow row = m_connection.Engine().FetchFirstRow(m_sql, m_parameters);
    for (std::size_t i = 0; i < row.Columns.size(); ++i) {
        // Values holds one entry per column only when a row was found, so with no row each field
        // starts as NULL instead of reading past Values.
        std::optional<SecretText> value = row.Found ? std::move(row.Values[i]) : std::nullopt;
        m_fields.push_back(TField(std::move(row.Columns[i].Name),
                                  std::move(row.Columns[i].BaseName), std::move(value)));
    }
    m_hasRow = row.Found;
    m_location = std::move(row.Location);
    m_connectionGeneration = m_connection.Generation();
    m_state = TState::Browsing;
}

void TQuery::Close() {
    // Editing is turned off before the fields are dropped, so handles that callers still hold can
    // no longer be written.
    SetEditing(false);
    m_state = TState::Inactive;
    m_hasRow = false;
    m_location = {};
    m_fields.clear();
}

bool TQuery::IsEmpty() const {
    CheckActive(GBK("判断查询是否为空"));
    return !m_hasRow;
}

void TQuery::Edit() {
    CheckActive(GBK("编辑"));
    if (!m_hasRow)
        throw EDatabaseError(GBK("无法编辑：查询结果没有记录"));
    if (m_location.Table.empty())
        throw EDatabaseError(GBK("无法编辑：此查询的结果不能写回数据库"));
    m_state = TState::Editing;
    SetEditing(true);
}

void TQuery::Post() {
    CheckActive(GBK("提交"));
    if (m_state != TState::Editing)
        throw EDatabaseError(GBK("无法提交：查询不在编辑状态"));
    std::vector<TFieldChange> changes;
    for (const TField& field : m_fields) {
        if (field.IsModified())
            changes.emplace_back(field.BaseName(), field.Value() ? field.Value()->View() : std::string_view());
    }
    // With nothing changed, no engine call and no connection check is made, yet the fields are
    // still accepted and edit mode is left.
    if (!changes.empty()) {
        // A generation other than the one recorded at Open means the connection changed since the
        // row was read. The post throws before anything is written, and the query stays in Editing
        // with its changes.
        if (!m_connection.IsOpen() || m_connection.Generation() != m_connectionGeneration)
            throw EDatabaseError(GBK("无法提交：查询打开后数据库连接已关闭"));
        std::vector<TOriginalValue> original;
        for (const TField& field : m_fields) {
            // Only columns of the row's table are sent, with their saved values, so after an
            // earlier post the row is looked up by what was posted.
            if (!field.BaseName().empty())
                original.emplace_back(field.BaseName(), ViewOf(field.SavedValue()));
        }
        m_connection.Engine().UpdateRow(m_location, original, changes, m_connection.CommitGate());
    }
    // Reached only when UpdateRow returns, so a failed write leaves every field modified for
    // another Post or Cancel.
    for (TField& field : m_fields)
        field.Accept();
    m_state = TState::Browsing;
    SetEditing(false);
}

void TQuery::Cancel() {
    // Outside edit mode, including on a closed query, Cancel does nothing and does not throw.
    if (m_state != TState::Editing)
        return;
    for (TField& field : m_fields)
        field.Revert();
    m_state = TState::Browsing;
    SetEditing(false);
}

TField TQuery::FieldByName(std::string_view name) {
    CheckActive(GBK("查找字段"));
    AnsiString wanted = LowerCaseAscii(name);
    for (const TField& field : m_fields) {
        // When two columns differ only in ASCII case, the first one wins.
        if (LowerCaseAscii(field.FieldName()) == wanted)
            return field;
    }
    throw EDatabaseError(GBK("找不到字段“") + AnsiString(name) + GBK("”"));
}

void TQuery::CheckActive(std::string_view operation) const {
    if (m_state == TState::Inactive)
        throw EDatabaseError(GBK("无法") + AnsiString(operation) + GBK("：查询没有打开"));
}

void TQuery::SetEditing(bool editing) {
    for (TField& field : m_fields)
        field.SetEditing(editing);
}
