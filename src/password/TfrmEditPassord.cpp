#include "password/TfrmEditPassord.h"

#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TRzPanel.h"
#include "controls/TxImageButton.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "msgbox/ShowMsg.h"
#include "password/tParseStr.h"
#include "skin/ApplyDialogSkin.h"
#include "skin/TxImagePanel.h"
#include "text/SecretConversion.h"
#include "text/StackWipe.h"
#include "toolkit/design/TDesignClasses.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The administrator's account must have a hint question and may not go back to the initial
// password.
bool IsAdministrator(const AnsiString& userCode) {
    return LowerCaseAscii(userCode) == "system";
}

void Inform(const AnsiString& message) {
    ShowMsg(0, message, 0);
}

constexpr TColor kWarningTextColor = RGB(176, 0, 0);
constexpr int kHintGap = 4;   // between a field and the Caps Lock hint beside it

}

void TfrmEditPassord::RegisterDesignClasses() {
    static const bool registered = [] {
        TfrmBase::RegisterDesignClasses();
        DesignClasses().Register<TfrmEditPassord, TfrmBase>("TfrmEditPassord");
        return true;
    }();
    (void)registered;
}

const TDesignBindings& TfrmEditPassord::Bindings() {
    static const TDesignBindings bindings = TDesignBindings()
        .Include(TfrmBase::Bindings())
        .Field("Panel1", &TfrmEditPassord::Panel1)
        .Field("RzPanel1", &TfrmEditPassord::RzPanel1)
        .Field("imgIco", &TfrmEditPassord::imgIco)
        .Field("imgTitle", &TfrmEditPassord::imgTitle)
        .Field("Label4", &TfrmEditPassord::Label4)
        .Field("Label3", &TfrmEditPassord::Label3)
        .Field("lbl5", &TfrmEditPassord::lbl5)
        .Field("edtNewPassword", &TfrmEditPassord::edtNewPassword)
        .Field("lbl4", &TfrmEditPassord::lbl4)
        .Field("edtReNewPassword", &TfrmEditPassord::edtReNewPassword)
        .Field("Label1", &TfrmEditPassord::Label1)
        .Field("cbb_WenTi", &TfrmEditPassord::cbb_WenTi)
        .Field("Label2", &TfrmEditPassord::Label2)
        .Field("edtDaAn", &TfrmEditPassord::edtDaAn)
        .Field("xImagePanel1", &TfrmEditPassord::xImagePanel1)
        .Field("xImgOk", &TfrmEditPassord::xImgOk)
        .Field("xImgNo", &TfrmEditPassord::xImgNo)
        .Handler("FormShow", &TfrmEditPassord::FormShow)
        .Handler("FormKeyDown", &TfrmEditPassord::FormKeyDown)
        .Handler("xImgOkClick", &TfrmEditPassord::xImgOkClick)
        .Handler("xImgNoClick", &TfrmEditPassord::xImgNoClick);
    return bindings;
}

void TfrmEditPassord::AfterConstruction() {
    lblCapsLock = new TLabel(this);
    lblCapsLock->SetParent(Panel1);
    lblCapsLock->SetVisible(false);
    lblCapsLock->SetAutoSize(false);
    lblCapsLock->SetWordWrap(true);
    lblCapsLock->SetTransparent(true);
    lblCapsLock->SetLayout(tlCenter);
    lblCapsLock->Font().SetColor(kWarningTextColor);
    lblCapsLock->SetCaption(GBK("大写锁定已打开"));
    for (TEdit* field : {edtNewPassword, edtReNewPassword})
        field->OnCapsLockWarning = [this](TComponent* sender) { CapsLockWarningChanged(sender); };
    TfrmBase::AfterConstruction();
}

// The hint stands in the free column right of the password fields, wrapped to its width, so
// that it covers no other control.
void TfrmEditPassord::CapsLockWarningChanged(TComponent* Sender) {
    const auto* field = static_cast<TEdit*>(Sender);
    if (!field->CapsLockWarning()) {
        if (!edtNewPassword->CapsLockWarning() && !edtReNewPassword->CapsLockWarning())
            lblCapsLock->SetVisible(false);
        return;
    }
    const int left = field->Left() + field->Width() + kHintGap;
    const int height = 2 * lblCapsLock->Font().TextHeight();
    lblCapsLock->SetBounds(left, field->Top() + (field->Height() - height) / 2,
                           std::max(Panel1->ClientWidth() - left - kHintGap, 0), height);
    lblCapsLock->SetVisible(true);
}

// The typed passwords went through vector registers while they were typed, compared and encoded;
// the registers, and the stack where they may have been saved, are cleared as the dialog goes.
TfrmEditPassord::~TfrmEditPassord() { WipeRegistersAndStack(); }

void TfrmEditPassord::FormShow(TComponent* Sender) {
    ApplyDialogSkin(xImagePanel1, imgIco, imgTitle);
}

// Enter in any field runs OK's handler and Escape runs Cancel's, as the keyboard user expects;
// the image buttons themselves take no keys.
void TfrmEditPassord::FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift) {
    if (Shift & (ssCtrl | ssAlt))
        return;
    if (Key == VK_RETURN) {
        Key = 0;
        xImgOkClick(xImgOk);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        xImgNoClick(xImgNo);
    }
}

// The checks run in this order, and the first refusal ends the handler with its message, the
// dialog open and the typed texts kept.
void TfrmEditPassord::xImgOkClick(TComponent* Sender) {
    const SecretText newPassword = Trim(edtNewPassword->Text());
    const SecretText confirmation = Trim(edtReNewPassword->Text());

    std::optional<THint> hint;
    if (cbb_WenTi->ItemIndex() > 0) {
        AnsiString answer = Trim(edtDaAn->Text().View());
        if (answer.empty()) {
            Inform(GBK("密码提示答案不能为空！"));
            return;
        }
        hint = THint{cbb_WenTi->Text(), answer};
    }
    if (IsAdministrator(m_userCode)) {
        if (!hint) {
            Inform(GBK("系统管理员必须设置密码提示问题以及答案！"));
            return;
        }
        if (newPassword == "739") {
            Inform(GBK("系统管理员密码不能再设置为【739】！"));
            return;
        }
    }
    if (newPassword.Empty()) {
        Inform(GBK("新密码不允许为空,请重新输入!"));
        return;
    }
    if (newPassword != confirmation) {
        Inform(GBK("两次输入的密码不一致,请重新输入!"));
        edtReNewPassword->SetFocus();
        return;
    }
    UpdateAccount(newPassword, hint ? &*hint : nullptr);
}

void TfrmEditPassord::WriteAccount(TConnection& connection, TAccountChange& change) {
    TQuery query(connection);
    // The code is bound, never spliced into the text: no server's quoting rules can make it
    // select another row.
    query.SetSQL("Select * from S014 where S014001=?");
    query.SetParameters({change.UserCode});
    query.Open();
    change.Found = !query.IsEmpty();
    if (!change.Found)
        return;
    query.Edit();
    query.FieldByName("S014002").SetAsString(change.Encoded.View());
    if (change.Hint) {
        query.FieldByName("S014008").SetAsString(change.Hint->Question);
        query.FieldByName("S014009").SetAsString(change.Hint->Answer);
    }
    query.Post();
}

void TfrmEditPassord::UpdateAccount(const SecretText& password, const THint* hint) {
    auto change = std::make_shared<TAccountChange>();
    TWaitOutcome outcome;
    try {
        if (!m_connection)
            throw Exception("no database connection");
        change->UserCode = m_userCode;
        change->Encoded = tParseStr().EncodePassword(password);
        if (hint)
            change->Hint = *hint;
        outcome = RunDatabaseWork(
            *m_connection, [change](TConnection& connection) { WriteAccount(connection, *change); },
            m_deadline);
    } catch (const std::exception&) {
        // The cause's own text is not shown: the user can only try again.
        Inform(GBK("密码修改错误,请重试!"));
        return;
    }
    if (outcome == TWaitOutcome::TimedOut) {
        Inform(GBK("密码修改错误,请重试!"));
        return;
    }
    if (outcome == TWaitOutcome::OutcomeUnknown) {
        // Writing the same password again is harmless, so the dialog stays open for that.
        Inform(GBK("数据库没有及时响应，无法确定新密码是否已保存，请再按一次确定。"));
        return;
    }
    // A code that no row holds changes nothing, and the user must not believe it did.
    Inform(change->Found ? GBK("密码修改成功!") : GBK("没有找到当前用户的账户，密码没有修改！"));
    Close();
}

void TfrmEditPassord::xImgNoClick(TComponent* Sender) {
    Close();
}
