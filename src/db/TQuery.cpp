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
    Close();
    if (Trim(m_sql).empty())
        throw EDatabaseError("Cannot open the query: it has no SQL text");
    TFetchedRow row = m_connection.Engine().FetchFirstRow(m_sql, m_parameters);
    for (std::size_t i = 0; i < row.Columns.size(); ++i) {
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
    SetEditing(false);
    m_state = TState::Inactive;
    m_hasRow = false;
    m_location = {};
    m_fields.clear();
}

bool TQuery::IsEmpty() const {
    CheckActive("tell whether the query is empty");
    return !m_hasRow;
}

void TQuery::Edit() {
    CheckActive("edit");
    if (!m_hasRow)
        throw EDatabaseError("Cannot edit: the query has no row");
    if (m_location.Table.empty())
        throw EDatabaseError("Cannot edit: the result of this query cannot be written back");
    m_state = TState::Editing;
    SetEditing(true);
}

void TQuery::Post() {
    CheckActive("post");
    if (m_state != TState::Editing)
        throw EDatabaseError("Cannot post: the query is not in edit mode");
    std::vector<TFieldChange> changes;
    for (const TField& field : m_fields) {
        if (field.IsModified())
            changes.emplace_back(field.BaseName(), field.Value() ? field.Value()->View() : std::string_view());
    }
    if (!changes.empty()) {
        if (!m_connection.IsOpen() || m_connection.Generation() != m_connectionGeneration)
            throw EDatabaseError("Cannot post: the connection was closed after the query opened");
        std::vector<TOriginalValue> original;
        for (const TField& field : m_fields) {
            if (!field.BaseName().empty())
                original.emplace_back(field.BaseName(), ViewOf(field.SavedValue()));
        }
        m_connection.Engine().UpdateRow(m_location, original, changes);
    }
    for (TField& field : m_fields)
        field.Accept();
    m_state = TState::Browsing;
    SetEditing(false);
}

void TQuery::Cancel() {
    if (m_state != TState::Editing)
        return;
    for (TField& field : m_fields)
        field.Revert();
    m_state = TState::Browsing;
    SetEditing(false);
}

TField TQuery::FieldByName(std::string_view name) {
    CheckActive("find a field");
    AnsiString wanted = LowerCaseAscii(name);
    for (const TField& field : m_fields) {
        if (LowerCaseAscii(field.FieldName()) == wanted)
            return field;
    }
    throw EDatabaseError("Field '" + AnsiString(name) + "' not found");
}

void TQuery::CheckActive(std::string_view operation) const {
    if (m_state == TState::Inactive)
        throw EDatabaseError("Cannot " + AnsiString(operation) + ": the query is not open");
}

void TQuery::SetEditing(bool editing) {
    for (TField& field : m_fields)
        field.SetEditing(editing);
}
