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
#include "toolkit/design/TDesignClasses.h"
#include "toolkit/TScreen.h"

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

void TfrmEditPassord::UpdateAccount(const SecretText& password, const THint* hint) {
    bool written = false;
    try {
        // A locked database keeps the post waiting up to its busy time-out: show that we work.
        TScreenCursor wait(crHourGlass);
        if (!m_connection)
            throw Exception("no database connection");
        const SecretText encoded = tParseStr().EncodePassword(password);
        TQuery query(*m_connection);
        query.SetSQL("Select * from S014 where S014001=" + QuotedText(m_userCode, '\''));
        query.Open();
        if (!query.IsEmpty()) {
            query.Edit();
            query.FieldByName("S014002").SetAsString(encoded.View());
            if (hint) {
                query.FieldByName("S014008").SetAsString(hint->Question);
                query.FieldByName("S014009").SetAsString(hint->Answer);
            }
            query.Post();
            written = true;
        }
    } catch (const std::exception&) {
        // The cause's own text is not shown: the user can only try again.
        Inform(GBK("密码修改错误,请重试!"));
        return;
    }
    if (written)
        Inform(GBK("密码修改成功!"));
    Close();
}

void TfrmEditPassord::xImgNoClick(TComponent* Sender) {
    Close();
}
