#pragma once
#include "toolkit/TCustomForm.h"
#include "toolkit/design/TDesignBindings.h"

class TImage;
class TLabel;
class TRzPanel;
class TxImageButton;

// The plug-in's message dialog: a picture background, an icon for the kind of message, the
// message in bold, and one to three image buttons. It sizes itself to the message, breaking
// over-long lines, and ends with the modal result of the button that closed it.
//
//   kind  title       icon            buttons, left to right   results
//   0     信息提示    imgInformation  btnOK "确  定(&Y)"       1
//   1     错误提示    imgError        btnOK "确  定(&Y)"       1
//   2     询问提示    imgQuestion     btnOK "是(&Y)", btnNo    6, 7
//   3     询问提示    imgQuestion     btnOK, btnNo, btnCancel  6, 7, 2
// The close box gives 2 in every kind. The default-button code (0 btnOK, 1 btnNo, 2 btnCancel)
// shows that button pressed when it is shown in the kind, and Enter or Space run its click
// handler whatever the kind.
//
// Made by CreateForm<TfrmMsg>(kind, text, defaultButton) from the design TfrmMsg.dfm and
// arranged for the message; `text` is GBK.
class TfrmMsg : public TForm {
public:
    const char* ClassName() const override { return "TfrmMsg"; }

    // An alert that reads the message as its description.
    void DescribeAccessible(TAccessibleInfo& info) const override;

    static const TDesignBindings& Bindings();
    static void RegisterDesignClasses();

    TImage* RzBackground1 = nullptr;
    TRzPanel* pRight = nullptr;
    TLabel* RzLabel1 = nullptr;
    TImage* imgInformation = nullptr;
    TImage* imgQuestion = nullptr;
    TImage* imgError = nullptr;
    TxImageButton* btnOK = nullptr;
    TxImageButton* btnCancel = nullptr;
    TxImageButton* btnNo = nullptr;

    void FormShow(TComponent* Sender);
    void FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
    void btnOKClick(TComponent* Sender);
    void btnNoClick(TComponent* Sender);
    void btnCancelClick(TComponent* Sender);

protected:
    TfrmMsg(TComponent* owner, unsigned char kind, const AnsiString& text, int defaultButton);
    // Sizes the label to the message and the dialog to the label.
    void AfterConstruction() override;

private:
    // The longest line's bytes times `fontSize`, at most two thirds of the work area.
    static int MeasureTextWidth(const AnsiString& text, int fontSize);
    // The wrapped text cut to the lines that a dialog inside the work area can show, the last
    // one ending in "…"; as it is when it fits.
    AnsiString FitToWorkArea(const AnsiString& wrapped);
    // Frames the label's text with empty lines, sizes the dialog to it and dresses it for the kind.
    void ArrangeDialog();
    int ButtonCount() const;
    bool IsQuestion() const { return m_kind == 2 || m_kind == 3; }

    unsigned char m_kind;
    AnsiString m_text;
    int m_defaultButton;
    int m_textWidth = 0;   // the estimated width of the message
};
