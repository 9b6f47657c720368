#include "db/TField.h"

#include "db/EDatabaseError.h"
#include "db/TQuery.h"

TField::TField(TQuery& query, AnsiString name, std::string baseName,
               std::optional<AnsiString> value)
    : m_query(&query),
      m_name(std::move(name)),
      m_baseName(std::move(baseName)),
      m_value(value),
      m_savedValue(std::move(value)) {}

void TField::SetAsString(const AnsiString& value) {
    if (!m_query->IsEditing())
        throw EDatabaseError("Cannot set field '" + m_name + "': the query is not in edit mode");
    if (m_baseName.empty())
        throw EDatabaseError("Field '" + m_name + "' cannot be modified");
    m_value = value;
    m_modified = true;
}
