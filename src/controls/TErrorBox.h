#pragma once
#include "toolkit/TCustomForm.h"

class TButton;
class TLabel;

// The standard error box: the application's title as caption, an error icon, the message and
// an OK button. Enter, Space and Escape close it too.
class TErrorBox : public TForm {
public:
    explicit TErrorBox(const AnsiString& message);
    const char* ClassName() const override { return "TErrorBox"; }
    void DescribeAccessible(TAccessibleInfo& info) const override;

protected:
    void Paint(TCanvas& canvas) override;

private:
    TLabel* m_text = nullptr;
    TButton* m_ok = nullptr;
};

// Shows the message in a TErrorBox, modal until it is closed.
void ShowErrorBox(const AnsiString& message);
