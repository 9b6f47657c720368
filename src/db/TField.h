#pragma once
#include "text/AnsiString.h"
#include "text/SecretText.h"

#include <memory>
#include <optional>
#include <string>

// One field of a query's current row, handed out by TQuery::FieldByName. A TField is a handle:
// copies share one value, which stays valid after the query is closed or reopened; a field of
// a closed query can still be read but no longer written. Its value changes only while the
// query is in edit mode, and only for a column of the edited table. Its texts are secrets, since
// a value may be a password's stored form.
class TField {
public:
    const AnsiString& FieldName() const;
    bool IsNull() const;
    // A copy of the value as text; empty for NULL.
    AnsiString AsString() const;
    // Throws EDatabaseError when the query is not in edit mode or the field cannot be written.
    void SetAsString(std::string_view value);

private:
    friend class TQuery;
    struct TData;

    TField(AnsiString name, std::string baseName, std::optional<SecretText> value);

    // The engine's column to write; empty when the field is not a column of the edited table.
    const std::string& BaseName() const;
    bool IsModified() const;
    const std::optional<SecretText>& Value() const;
    // The value as read or last posted, which the engine may use to find the row again.
    const std::optional<SecretText>& SavedValue() const;
    void SetEditing(bool editing);
    // After a post: the current value becomes the saved one.
    void Accept();
    // After a cancel: the saved value comes back.
    void Revert();

    std::shared_ptr<TData> m_data;
};
