// Layout of the probe's form (resource TPROBEFORM): one picture button whose
// click throws, and a memo where each click leaves a line first.
object ProbeForm: TProbeForm
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSizeable
  Caption = 'Sonde de la bo'#238'te d'#39'erreur'
  ClientHeight = 200
  ClientWidth = 360
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = []
  Position = poDesktopCenter
  PixelsPerInch = 96
  TextHeight = 16
  object BoutonSonde: TSpeedButton
    Left = 8
    Top = 143
    Width = 161
    Height = 49
    Hint = 'Lever l'#39'erreur'
    Caption = '&Lever l'#39'erreur'
    Glyph = 'GLYPH_BOUTONTESTS'
    ShowHint = True
    OnClick = BoutonSondeClick
  end
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 344
    Height = 129
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 0
  end
end
