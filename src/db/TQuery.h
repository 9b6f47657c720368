#pragma once
#include "db/TDatabaseEngine.h"
#include "db/TField.h"
#include "text/AnsiString.h"

#include <string_view>
#include <vector>

class TConnection;

// A select bound to a connection. Open reads the first row of the result and keeps no statement
// open; Edit, FieldByName(...).SetAsString and Post change that row, and Post writes it at
// once: all changed fields in one statement, or nothing. Misuse (an operation in the wrong
// state, an unknown field) throws EDatabaseError before anything is written.
class TQuery {
public:
    explicit TQuery(TConnection& connection);
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    const AnsiString& SQL() const { return m_sql; }
    // Closes the query first and forgets the parameters.
    void SetSQL(const AnsiString& sql);
    // The values of the text's "?" placeholders, in order, bound as text when the query opens.
    void SetParameters(std::vector<AnsiString> values) { m_parameters = std::move(values); }

    void Open();
    // Drops the result and any change not posted.
    void Close();
    bool IsActive() const { return m_state != TState::Inactive; }
    bool IsEditing() const { return m_state == TState::Editing; }
    bool IsEmpty() const;

    // Puts the current row, the first of the result, into edit mode.
    void Edit();
    // Writes the changed fields of the row being edited and leaves edit mode. On failure the
    // query stays in edit mode with the changes, and the database is unchanged.
    void Post();
    // Restores the fields as read and leaves edit mode; nothing is written.
    void Cancel();

    // Field names compare without regard to ASCII case.
    TField FieldByName(std::string_view name);

private:
    enum class TState { Inactive, Browsing, Editing };

    void CheckActive(std::string_view operation) const;
    void SetEditing(bool editing);

    TConnection& m_connection;
    AnsiString m_sql;
    std::vector<AnsiString> m_parameters;
    TState m_state = TState::Inactive;
    unsigned m_connectionGeneration = 0;
    bool m_hasRow = false;
    TRowLocation m_location;
    std::vector<TField> m_fields;
};
