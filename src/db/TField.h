#pragma once
#include "text/AnsiString.h"

#include <optional>
#include <string>

class TQuery;

// One field of a query's current row. Its value changes only while the query is in edit mode,
// and only for a column of the edited table.
class TField {
public:
    const AnsiString& FieldName() const { return m_name; }
    bool IsNull() const { return !m_value.has_value(); }
    // The value as text; empty for NULL.
    AnsiString AsString() const { return m_value.value_or(AnsiString()); }
    // Throws EDatabaseError when the query is not in edit mode or the field cannot be written.
    void SetAsString(const AnsiString& value);

private:
    friend class TQuery;
    TField(TQuery& query, AnsiString name, std::string baseName, std::optional<AnsiString> value);

    TQuery* m_query;
    AnsiString m_name;
    std::string m_baseName;   // the engine's column to write; empty when not writable
    std::optional<AnsiString> m_value;
    std::optional<AnsiString> m_savedValue;   // the value as read or last posted
    bool m_modified = false;
};
