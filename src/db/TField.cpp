#include "db/TField.h"

#include "db/EDatabaseError.h"
#include "text/SecureWipe.h"

namespace {

// Replaces `target` with a copy of `source`, wiping what `target` held first.
void Replace(std::optional<AnsiString>& target, const std::optional<AnsiString>& source) {
    SecureWipe(target);
    target = source;
}

}  // namespace

struct TField::TData {
    TData(AnsiString name, std::string baseName, std::optional<AnsiString> value)
        : Name(std::move(name)), BaseName(std::move(baseName)), Value(value),
          SavedValue(std::move(value)) {}
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;
    ~TData() {
        SecureWipe(Value);
        SecureWipe(SavedValue);
    }

    AnsiString Name;
    std::string BaseName;
    std::optional<AnsiString> Value;
    std::optional<AnsiString> SavedValue;
    bool Modified = false;
    bool Editing = false;
};

TField::TField(AnsiString name, std::string baseName, std::optional<AnsiString> value)
    : m_data(std::make_shared<TData>(std::move(name), std::move(baseName), std::move(value))) {}

const AnsiString& TField::FieldName() const {
    return m_data->Name;
}

bool TField::IsNull() const {
    return !m_data->Value.has_value();
}

AnsiString TField::AsString() const {
    return m_data->Value.value_or(AnsiString());
}

void TField::SetAsString(const AnsiString& value) {
    if (!m_data->Editing)
        throw EDatabaseError("Cannot set field '" + m_data->Name +
                             "': the query is not in edit mode");
    if (m_data->BaseName.empty())
        throw EDatabaseError("Field '" + m_data->Name + "' cannot be modified");
    Replace(m_data->Value, value);
    m_data->Modified = true;
}

const std::string& TField::BaseName() const {
    return m_data->BaseName;
}

bool TField::IsModified() const {
    return m_data->Modified;
}

const std::optional<AnsiString>& TField::Value() const {
    return m_data->Value;
}

const std::optional<AnsiString>& TField::SavedValue() const {
    return m_data->SavedValue;
}

void TField::SetEditing(bool editing) {
    m_data->Editing = editing;
}

void TField::Accept() {
    Replace(m_data->SavedValue, m_data->Value);
    m_data->Modified = false;
}

void TField::Revert() {
    Replace(m_data->Value, m_data->SavedValue);
    m_data->Modified = false;
}
