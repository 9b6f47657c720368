inherited frmEditPassord: TfrmEditPassord
  Caption = '密码修改'
  ClientHeight = 350
  ClientWidth = 415
  OnShow = FormShow
  inherited xImgFrmTop: TxImagePanel
    Width = 415
    inherited lbFormCaption: TLabel
      Width = 48
      Caption = '密码修改'
    end
    inherited xImgClose: TxImageButton
      Left = 385
    end
    inherited xImgMax: TxImageButton
      Left = 351
    end
    inherited xImgMin: TxImageButton
      Left = 321
    end
  end
  inherited xImgFrmLeft: TxImagePanel
    Height = 319
  end
  inherited xImgFrmRight: TxImagePanel
    Left = 413
    Height = 319
  end
  inherited xImgFrmButton: TxImagePanel
    Top = 348
    Width = 415
  end
  object Panel1: TPanel
    Left = 2
    Top = 29
    Width = 411
    Height = 319
    Align = alClient
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 4
    object RzPanel1: TRzPanel
      Left = 0
      Top = 0
      Width = 411
      Height = 65
      Align = alTop
      BorderOuter = fsNone
      Color = clWhite
      TabOrder = 2
      object imgIco: TImage
        Left = 0
        Top = 0
        Width = 65
        Height = 65
        Align = alLeft
        Stretch = True
      end
      object imgTitle: TImage
        Left = 65
        Top = 0
        Width = 346
        Height = 65
        Align = alClient
        Stretch = True
      end
      object Label4: TLabel
        Left = 70
        Top = 27
        Width = 72
        Height = 16
        Caption = '操作提示:'
        Font.Charset = GB2312_CHARSET
        Font.Color = clWhite
        Font.Height = -16
        Font.Name = '宋体'
        Font.Style = []
        ParentFont = False
        Transparent = True
      end
      object Label3: TLabel
        Left = 147
        Top = 30
        Width = 414
        Height = 13
        AutoSize = False
        Caption = '请编辑登录用户的密码信息'
        Font.Charset = GB2312_CHARSET
        Font.Color = clWhite
        Font.Height = -12
        Font.Name = '宋体'
        Font.Style = []
        ParentFont = False
        Transparent = True
        WordWrap = True
      end
    end
    object lbl5: TLabel
      Left = 83
      Top = 104
      Width = 72
      Height = 12
      Caption = '输入新密码：'
      Transparent = True
    end
    object edtNewPassword: TEdit
      Left = 168
      Top = 100
      Width = 173
      Height = 22
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      MaxLength = 16
      ParentFont = False
      PasswordChar = '*'
      TabOrder = 0
    end
    object lbl4: TLabel
      Left = 83
      Top = 141
      Width = 72
      Height = 12
      Caption = '确认新密码：'
      Transparent = True
    end
    object edtReNewPassword: TEdit
      Left = 168
      Top = 134
      Width = 173
      Height = 22
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      MaxLength = 16
      ParentFont = False
      PasswordChar = '*'
      TabOrder = 1
    end
    object Label1: TLabel
      Left = 71
      Top = 178
      Width = 84
      Height = 12
      Caption = '密码提示问题：'
      Transparent = True
    end
    object cbb_WenTi: TComboBox
      Left = 168
      Top = 173
      Width = 173
      Height = 20
      Style = csDropDownList
      ItemHeight = 12
      ItemIndex = 0
      TabOrder = 4
      Items.Strings = (
        '--选择一个问题--'
        '身份证号码的最后4位？'
        '您的第一所学校的名称？'
        '您最喜欢读的书？'
        '出生地？')
    end
    object Label2: TLabel
      Left = 71
      Top = 216
      Width = 84
      Height = 12
      Caption = '密码提示答案：'
      Transparent = True
    end
    object edtDaAn: TEdit
      Left = 168
      Top = 210
      Width = 173
      Height = 22
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -14
      Font.Name = '宋体'
      Font.Style = []
      MaxLength = 16
      ParentFont = False
      TabOrder = 3
    end
    object xImagePanel1: TxImagePanel
      Left = 0
      Top = 274
      Width = 411
      Height = 45
      Align = alBottom
      BorderOuter = fsNone
      TabOrder = 5
      Caption = ''
      ImageStyle = isStretch
      ShowImage = True
      ShowCaption = False
      BevelInner = bvNone
      BevelOuter = bvNone
      object xImgOk: TxImageButton
        Left = 251
        Top = 0
        Width = 75
        Height = 45
        Cursor = crHandPoint
        LaveAllControlFocuOnClick = True
        Down = False
        Caption = '确定'
        CaptionAligment = taCenter
        ShowCaption = True
        UsingPictureGroup2 = False
        OnClick = xImgOkClick
        Font.Charset = GB2312_CHARSET
        Font.Color = clWhite
        Font.Height = -12
        Font.Name = '宋体'
        Font.Style = []
        ParentFont = False
        NormalButtonStyle = False
        ModalResult = 0
        FontHot.Charset = GB2312_CHARSET
        FontHot.Color = clWhite
        FontHot.Height = -12
        FontHot.Name = '宋体'
        FontHot.Style = []
        FontDown.Charset = GB2312_CHARSET
        FontDown.Color = clWhite
        FontDown.Height = -12
        FontDown.Name = '宋体'
        FontDown.Style = []
        FontDisable.Charset = GB2312_CHARSET
        FontDisable.Color = clWhite
        FontDisable.Height = -12
        FontDisable.Name = '宋体'
        FontDisable.Style = []
      end
      object xImgNo: TxImageButton
        Left = 332
        Top = 0
        Width = 75
        Height = 45
        Cursor = crHandPoint
        LaveAllControlFocuOnClick = True
        Down = False
        Caption = '取消'
        CaptionAligment = taCenter
        ShowCaption = True
        UsingPictureGroup2 = False
        OnClick = xImgNoClick
        Font.Charset = GB2312_CHARSET
        Font.Color = clWhite
        Font.Height = -12
        Font.Name = '宋体'
        Font.Style = []
        ParentFont = False
        NormalButtonStyle = False
        ModalResult = 0
        FontHot.Charset = GB2312_CHARSET
        FontHot.Color = clWhite
        FontHot.Height = -12
        FontHot.Name = '宋体'
        FontHot.Style = []
        FontDown.Charset = GB2312_CHARSET
        FontDown.Color = clWhite
        FontDown.Height = -12
        FontDown.Name = '宋体'
        FontDown.Style = []
        FontDisable.Charset = GB2312_CHARSET
        FontDisable.Color = clWhite
        FontDisable.Height = -12
        FontDisable.Name = '宋体'
        FontDisable.Style = []
      end
    end
  end
end
