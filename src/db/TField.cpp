/*
 * Every copy of a field shares one TData, so a handle given out by TQuery sees the same value as
 * the query's own. TQuery turns Editing on and off for all fields together. SetAsString changes
 * Value and marks it Modified. Accept and Revert then bring Value and SavedValue back into step:
 * the new value is kept after a post, and the saved one comes back after a cancel.
 */
#include "db/TField.h"

#include "db/EDatabaseError.h"

struct TField::TData {
    // Value starts as CopyOf the value read and SavedValue keeps the value itself, so edits to
    // Value leave the value as read untouched.
    TData(AnsiString name, std::string baseName, std::optional<SecretText> value)
        : Name(std::move(name)), BaseName(std::move(baseName)), Value(CopyOf(value)),
          SavedValue(std::move(value)) {}

    AnsiString Name;
    std::string BaseName;
    std::optional<SecretText> Value;
    std::optional<SecretText> SavedValue;
    bool Modified = false;
    bool Editing = false;
};

TField::TField(AnsiString name, std::string baseName, std::optional<SecretText> value)
    : m_data(std::make_shared<TData>(std::move(name), std::move(baseName), std::move(value))) {}

const AnsiString& TField::FieldName() const {
    return m_data->Name;
}

bool TField::IsNull() const {
    return !m_data->Value.has_value();
}

AnsiString TField::AsString() const {
    return m_data->Value ? AnsiString(m_data->Value->View()) : AnsiString();
}

void TField::SetAsString(std::string_view value) {
    if (!m_data->Editing)
        throw EDatabaseError(GBK("无法设置字段“") + m_data->Name + GBK("”：查询不在编辑状态"));
    // An empty base name means the field is not a column of the row's table, so there would be no
    // column to write.
    if (m_data->BaseName.empty())
        throw EDatabaseError(GBK("字段“") + m_data->Name + GBK("”不能修改"));
    // Once set, the field is never NULL again until Revert: setting "" gives an empty text, not
    // NULL.
    m_data->Value.emplace(value);
    m_data->Modified = true;
}

const std::string& TField::BaseName() const {
    return m_data->BaseName;
}

bool TField::IsModified() const {
    return m_data->Modified;
}

const std::optional<SecretText>& TField::Value() const {
    return m_data->Value;
}

const std::optional<SecretText>& TField::SavedValue() const {
    return m_data->SavedValue;
}

void TField::SetEditing(bool editing) {
    m_data->Editing = editing;
}

void TField::Accept() {
    // The posted value becomes what the engine is given to find the row at the next post.
    m_data->SavedValue = CopyOf(m_data->Value);
    m_data->Modified = false;
}

void TField::Revert() {
    m_data->Value = CopyOf(m_data->SavedValue);
    m_data->Modified = false;
}
