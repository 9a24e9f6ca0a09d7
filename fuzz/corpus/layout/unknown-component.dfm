object Form1: TForm1
  Left = 222
  Top = 197
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSizeable
  Caption = 'Tests r'#233'seau logiciels KVT Krovan'
  ClientHeight = 410
  ClientWidth = 723
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = []
  Position = poDesktopCenter
  PixelsPerInch = 96
  TextHeight = 16
  object BoutonTests: TSpeedButton
    Left = 8
    Top = 353
    Width = 161
    Height = 49
    Hint = 'D'#233'marrer les tests'
    Caption = 'D'#233'marrer les &tests'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    Glyph = 'GLYPH_BOUTONTESTS'
    ParentFont = False
    ShowHint = True
    OnClick = BoutonTestsClick
  end
  object BoutonFermer: TSpeedButton
    Left = 554
    Top = 353
    Width = 161
    Height = 49
    Hint = 'Quitter l'#39'application'
    Caption = '&Quitter'
    Glyph = 'GLYPH_BOUTONFERMER'
    ShowHint = True
    OnClick = BoutonFermerClick
  end
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 707
    Height = 339
    Color = clWindow
    ReadOnly = True
    ScrollBars = ssVertical
    WordWrap = True
    TabOrder = 0
  end
  object IBDatabase1: TIBDatabase
    LoginPrompt = False
    DefaultTransaction = IBTransaction1
  end
  object Bouton3: TSpeedButton
  end
  object IBTransaction1: TIBTransaction
    DefaultDatabase = IBDatabase1
  end
end
