object Root: TPanel
  Left = 0
  Width = 415
  Height = 350
  Caption = #23494#30721'修改' + '!'
  object Panel1: TRzPanel
    Left = 0
    Top = 0
    Width = 415
    Height = 350
    Align = alClient
    BorderOuter = fsNone
    Color = clWhite
    TabOrder = 0
    object lbl5: TLabel
      Left = 83
      Top = 104
      Width = 72
      Height = 12
      Caption = '输入新密码：'
      Transparent = True
    end
    object Label3: TLabel
      Left = 147
      Top = 30
      Width = 214
      Height = 13
      AutoSize = False
      Caption = '请编辑登录用户的密码信息'
      Font.Color = clWhite
      Font.Height = -14
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
    object edtNewPassword: TEdit
      Left = 168
      Top = 100
      Width = 173
      Height = 22
      MaxLength = 16
      PasswordChar = '*'
      TabOrder = 1
    end
    object cbb_WenTi: TComboBox
      Left = 168
      Top = 173
      Width = 173
      Height = 20
      ItemIndex = 1
      ItemHeight = 12
      Style = csDropDownList
      TabOrder = 0
      Items.Strings = (
        '--选择一个问题--'
        '出生地？')
    end
    object imgIco: TImage
      Left = 300
      Top = 0
      Width = 65
      Height = 65
      Anchors = [akTop, akRight]
      Stretch = True
    end
    object pnlBar: TPanel
      Left = 0
      Top = 300
      Width = 415
      Height = 50
      Align = alBottom
      BevelOuter = bvLowered
      Caption = 'bar'
    end
  end
  object ImageList1: TImageList
    Height = 16
    Width = 24
  end
end
