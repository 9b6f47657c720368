#pragma once
#include "password/DatabaseWait.h"
#include "skin/TfrmBase.h"
#include "text/SecretText.h"

#include <chrono>
#include <optional>

class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TPanel;
class TRzPanel;
class TxImageButton;
class TxImagePanel;

// The password change dialog. The user types the new password twice and may pick a hint question
// and type its answer; OK checks the input in a fixed order, encodes the password and writes it,
// with the question and answer when one was picked, into the user's row of S014. Every refusal
// and outcome is a message; a refusal keeps the dialog open with what was typed. Cancel and the
// title bar's close button close it without writing. Made by CreateForm<TfrmEditPassord> from the
// design TfrmEditPassord.dfm, which inherits the base form's.
class TfrmEditPassord : public TfrmBase {
public:
    const char* ClassName() const override { return "TfrmEditPassord"; }

    static const TDesignBindings& Bindings();
    static void RegisterDesignClasses();

    // The connection S014 is read and written through; the caller keeps it.
    void SetConnection(TConnection* connection) { m_connection = connection; }
    TConnection* Connection() const { return m_connection; }
    // The logged-in user's code, the S014001 of the row; used exactly as given.
    void SetUserCode(const AnsiString& code) { m_userCode = code; }
    const AnsiString& UserCode() const { return m_userCode; }
    // A second code of the host's, kept for it; nothing here reads it.
    void SetSecondCode(const AnsiString& code) { m_secondCode = code; }
    const AnsiString& SecondCode() const { return m_secondCode; }
    // How long one change may wait for the database before the user is told; kDatabaseDeadline
    // unless set.
    void SetDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    TPanel* Panel1 = nullptr;
    TRzPanel* RzPanel1 = nullptr;
    TImage* imgIco = nullptr;
    TImage* imgTitle = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* lbl5 = nullptr;
    TEdit* edtNewPassword = nullptr;
    TLabel* lbl4 = nullptr;
    TEdit* edtReNewPassword = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* cbb_WenTi = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* edtDaAn = nullptr;
    TxImagePanel* xImagePanel1 = nullptr;
    TxImageButton* xImgOk = nullptr;
    TxImageButton* xImgNo = nullptr;
    // "大写锁定已打开", beside the password field that shows the Caps Lock warning.
    TLabel* lblCapsLock = nullptr;

    ~TfrmEditPassord() override;

    void FormShow(TComponent* Sender);
    void FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
    void xImgOkClick(TComponent* Sender);
    void xImgNoClick(TComponent* Sender);

protected:
    explicit TfrmEditPassord(TComponent* owner) : TfrmBase(owner) {}
    void AfterConstruction() override;

private:
    struct THint {
        AnsiString Question;
        AnsiString Answer;
    };
    // What one OK writes, held apart from the dialog for the database's worker thread, which
    // may outlive it.
    struct TAccountChange {
        AnsiString UserCode;
        SecretText Encoded;
        std::optional<THint> Hint;
        bool Found = false;   // set by the worker: the select found the user's row
    };
    // Runs on the worker: selects the user's row and writes the change into it.
    static void WriteAccount(TConnection& connection, TAccountChange& change);

    // Writes the encoded password (and the hint) into the user's row and closes the dialog; on
    // any failure shows the failure message, writes nothing and stays open.
    void UpdateAccount(const SecretText& password, const THint* hint);
    void CapsLockWarningChanged(TComponent* Sender);

    TConnection* m_connection = nullptr;
    AnsiString m_userCode;
    AnsiString m_secondCode;
    std::chrono::milliseconds m_deadline = kDatabaseDeadline;
};
